// The module's exported creation functions and load-time registration, made from the registration table.
#include "ZELRegistration.h"

#include <cstddef>
#include <string_view>

#include "TIE_IClassFactory.h"
#include "ZELDictionary.h"
#include "ZELRegistrationTable.h"
#include "ZELTie.h"

// Fills the argument places for row kinds that an expansion leaves out. The table takes four
// macros, in the order tie, BOA, factory, local.
#define ZEL_NOTHING(...)

// Each debug class's rows are the interfaces it offers (its ZELOffered list), in that
// order and in its style: a missing, stray or misplaced row does not compile.
namespace {

struct ZELRowNames {
    std::string_view implementation;
    std::string_view interface;
};
#define ZEL_ROW_NAMES(Impl, Itf) {#Impl, #Itf},
// Holds the tie and BOA rows only. Factory and local rows expand to nothing here, so they don't
// shift the places counted below.
constexpr ZELRowNames kRowNames[] = {ZEL_REGISTRATION_TABLE(ZEL_ROW_NAMES, ZEL_ROW_NAMES, ZEL_NOTHING, ZEL_NOTHING)};

// The place of the row (implementation, interface) among the implementation's rows;
// their number when there is no such row.
constexpr std::size_t PlaceAmongItsRows(std::string_view implementation, std::string_view interface)
{
    // Rows of other implementations are skipped without counting. With rows (A, X), (B, X), (A,
    // Y), the pair (A, Y) gets place 1, and a name that A has no row for gets 2.
    std::size_t place = 0;
    for (const ZELRowNames& row : kRowNames) {
        if (row.implementation != implementation) continue;
        if (row.interface == interface) return place;
        ++place;
    }
    return place;
}

// Three things must agree for a row: the style, the interface's index in the offered list, and the
// class's row count with kCount. The count catches an interface that is offered but has no row at
// the end.
#define ZEL_CHECK_ROW(Impl, Itf, Boa)                                                                        \
    static_assert(Impl::ZELOffered::kBoa == (Boa) &&                                                         \
                      Impl::ZELOffered::IndexOf(Itf::kInterfaceName) == PlaceAmongItsRows(#Impl, #Itf) &&     \
                      PlaceAmongItsRows(#Impl, "") == Impl::ZELOffered::kCount,                              \
                  #Impl " offers " #Itf " otherwise than its registration row says");
#define ZEL_CHECK_TIE(Impl, Itf) ZEL_CHECK_ROW(Impl, Itf, false)
#define ZEL_CHECK_BOA(Impl, Itf) ZEL_CHECK_ROW(Impl, Itf, true)
ZEL_REGISTRATION_TABLE(ZEL_CHECK_TIE, ZEL_CHECK_BOA, ZEL_NOTHING, ZEL_NOTHING)

}  // namespace

// The pasted name, interface first and then implementation, is also the C symbol, so a repeated
// row is a redefinition and does not compile.
#define ZEL_EXPORT_TIE(Impl, Itf)                                                   \
    extern "C" void* CreateTIE##Itf##Impl(ZELBaseUnknown* implementation)           \
    {                                                                               \
        return ZELCreateTie<TIE_##Itf, Impl>(implementation);                       \
    }
#define ZEL_EXPORT_BOA(Impl, Itf)                                                   \
    extern "C" void* CreateBOA##Itf##Impl(ZELBaseUnknown* implementation)           \
    {                                                                               \
        return ToCreateBOA<Itf, Impl>(implementation);                              \
    }
#define ZEL_EXPORT_FACTORY(Impl)                                                    \
    extern "C" void* CreateTIEIClassFactory##Impl(ZELBaseUnknown* implementation)   \
    {                                                                               \
        return ZELCreateTie<TIE_IClassFactory, Impl>(implementation);               \
    }

// Expanded outside the unnamed namespaces, which would give these functions internal linkage, and
// ahead of kRows, which takes their addresses.
ZEL_REGISTRATION_TABLE(ZEL_EXPORT_TIE, ZEL_EXPORT_BOA, ZEL_EXPORT_FACTORY, ZEL_NOTHING)

namespace {

// Stores the descriptor functions, not their results, so descriptors are first asked for in the
// registration loop. The final string must spell the exported function's name.
#define ZEL_ROW_TIE(Impl, Itf) \
    {&Impl::ClassMetaObject, &Itf::MetaObject, nullptr, &CreateTIE##Itf##Impl, "CreateTIE" #Itf #Impl},
#define ZEL_ROW_BOA(Impl, Itf) \
    {&Impl::ClassMetaObject, &Itf::MetaObject, nullptr, &CreateBOA##Itf##Impl, "CreateBOA" #Itf #Impl},
#define ZEL_ROW_FACTORY(Impl)                                                                        \
    {&Impl::ClassMetaObject, &TIE_IClassFactory<Impl>::TieMetaObject, nullptr, &CreateTIEIClassFactory##Impl, \
     "CreateTIEIClassFactory" #Impl},
// The null implementation marks a local row for the loop below. Such a row has no creation
// function either.
#define ZEL_ROW_LOCAL(Itf) {nullptr, &Itf::MetaObject, &Itf::GetIID, nullptr, #Itf},

// Must stay above `registered`, whose initializer reads it: within one source file, initialization
// follows the order of definition.
const ZELRegistrationRow kRows[] = {
    ZEL_REGISTRATION_TABLE(ZEL_ROW_TIE, ZEL_ROW_BOA, ZEL_ROW_FACTORY, ZEL_ROW_LOCAL)};

// Runs when the module is loaded, before any entry point can be called.
const bool registered = [] {
    for (const ZELRegistrationRow& row : kRows) {
        // A class row passes the descriptors themselves, while a local row passes its descriptor
        // function uncalled, under the interface's identifier.
        if (row.implementation)
            ZELFillDictionary(row.implementation(), row.interfaceDescriptor(), row.create, nullptr, 1);
        else
            ZELFillDictionary(row.iid(), CLSID_ZELMetaClass, row.interfaceDescriptor, nullptr);
    }
    return true;
}();

}  // namespace

// The rows are static, so the caller must not free them. Local rows are included, so
// `implementation` and `create` can be null.
const ZELRegistrationRow* ZELDebugRegistrationRows(size_t& count)
{
    count = sizeof kRows / sizeof kRows[0];
    return kRows;
}
