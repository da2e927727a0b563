// The toolkit's interfaces by name, each with its base and its own operations in slot
// order, from the one list each interface is declared by (the Itf_OPS lists): for
// tools that tell which operations a run reached. The local debug interfaces and the
// factories' debug interfaces, which nothing traces, are not among them.
#pragma once

#include <cstddef>
#include <span>

struct ZELInterfaceOperations {
    const char* name;                    // "ZELIDOMElement"
    const char* base;                    // "ZELIDOMNode"; "ZELBaseUnknown" for a root
    std::span<const char* const> operations;  // its own, not its base's: "GetTagName", ...
};

// Every toolkit interface: DOM, XPath, document builder, SAX, XSLT, pull parser.
std::span<const ZELInterfaceOperations> ZELToolkitInterfaceOperations();
