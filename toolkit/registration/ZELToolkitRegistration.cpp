// The toolkit's load-time dictionary entries and class registrations, made from its registration table.
#include <concepts>
#include <string_view>

#include "ZELClassRegistry.h"
#include "ZELDictionary.h"
#include "ZELTie.h"
#include "ZELToolkitRegistrationTable.h"

namespace {

// ---- the checks of the table

struct ZELRowNames {
    std::string_view implementation;  // or the class identifier of a CLASS row
    std::string_view interface;       // empty for a CLASS row
};
#define ZEL_ROW_NAMES(Impl, Itf) {#Impl, #Itf},
#define ZEL_CLASS_NAMES(Clsid, Create) {#Clsid, ""},
constexpr ZELRowNames kRowNames[] = {ZEL_TOOLKIT_REGISTRATION_TABLE(ZEL_ROW_NAMES, ZEL_ROW_NAMES, ZEL_CLASS_NAMES)};

// Whether the row of these names is the only one, and an implementation's rows follow
// each other (its class's registration aside).
constexpr bool ListedOnceTogether(std::string_view implementation, std::string_view interface)
{
    int same = 0;
    std::size_t first = 0, last = 0, rows = 0;
    for (std::size_t i = 0; i < std::size(kRowNames); ++i) {
        const ZELRowNames& row = kRowNames[i];
        if (row.implementation == implementation && row.interface == interface) ++same;
        if (row.implementation != implementation) continue;
        if (rows++ == 0) first = i;
        last = i;
    }
    return same == 1 && last - first + 1 == rows;
}

#define ZEL_CHECK_TIE(Impl, Itf)                                                                      \
    static_assert(!std::derived_from<Impl, Itf>, #Impl " derives from " #Itf ": its row is BOA");    \
    static_assert(ListedOnceTogether(#Impl, #Itf), #Impl ", " #Itf ": listed twice, or apart from its class's rows");
#define ZEL_CHECK_BOA(Impl, Itf)                                                                      \
    static_assert(std::derived_from<Impl, Itf>, #Impl " does not derive from " #Itf ": its row is TIE"); \
    static_assert(ListedOnceTogether(#Impl, #Itf), #Impl ", " #Itf ": listed twice, or apart from its class's rows");
#define ZEL_CHECK_CLASS(Clsid, Create) \
    static_assert(ListedOnceTogether(#Clsid, ""), #Clsid " is registered twice");
ZEL_TOOLKIT_REGISTRATION_TABLE(ZEL_CHECK_TIE, ZEL_CHECK_BOA, ZEL_CHECK_CLASS)

// ---- the entries, when the toolkit is loaded

#define ZEL_ENTER_TIE(Impl, Itf) \
    ZELFillDictionary(Impl::ClassMetaObject(), Itf::MetaObject(), &ZELCreateTie<TIE_##Itf, Impl>, nullptr, 1);
#define ZEL_ENTER_BOA(Impl, Itf) \
    ZELFillDictionary(Impl::ClassMetaObject(), Itf::MetaObject(), &ToCreateBOA<Itf, Impl>, nullptr, 1);
#define ZEL_ENTER_CLASS(Clsid, Create) ZELRegisterClass(Clsid, &Create);

[[maybe_unused]] const bool registered = [] {
    ZEL_TOOLKIT_REGISTRATION_TABLE(ZEL_ENTER_TIE, ZEL_ENTER_BOA, ZEL_ENTER_CLASS)
    return true;
}();

}  // namespace
