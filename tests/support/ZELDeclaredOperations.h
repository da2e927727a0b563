// The operations interfaces declare themselves, each interface's own in slot order
// (ZEL_DECLARE_INTERFACE's ZELOperationNames), one interface after the other: what a
// table of test rows is checked against, so that it names every operation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

template <class... Itfs>
std::vector<std::string> ZELDeclaredOperations()
{
    std::vector<std::string> names;
    const auto add = [&names](auto operations) {
        for (std::string_view name : operations) names.emplace_back(name);
    };
    (add(Itfs::ZELOperationNames()), ...);
    return names;
}
