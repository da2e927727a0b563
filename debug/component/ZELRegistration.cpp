// The module's exported creation functions and its load-time registration, both
// produced from the registration table.
#include "ZELRegistration.h"

#include "TIE_IClassFactory.h"
#include "ZELDictionary.h"
#include "ZELRegistrationTable.h"
#include "ZELTie.h"

#define ZEL_NOTHING(...)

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

ZEL_REGISTRATION_TABLE(ZEL_EXPORT_TIE, ZEL_EXPORT_BOA, ZEL_EXPORT_FACTORY, ZEL_NOTHING)

namespace {

#define ZEL_ROW_TIE(Impl, Itf) \
    {&Impl::ClassMetaObject, &Itf::MetaObject, nullptr, &CreateTIE##Itf##Impl, "CreateTIE" #Itf #Impl},
#define ZEL_ROW_BOA(Impl, Itf) \
    {&Impl::ClassMetaObject, &Itf::MetaObject, nullptr, &CreateBOA##Itf##Impl, "CreateBOA" #Itf #Impl},
#define ZEL_ROW_FACTORY(Impl)                                                                        \
    {&Impl::ClassMetaObject, &TIE_IClassFactory<Impl>::TieMetaObject, nullptr, &CreateTIEIClassFactory##Impl, \
     "CreateTIEIClassFactory" #Impl},
#define ZEL_ROW_LOCAL(Itf) {nullptr, &Itf::MetaObject, &Itf::GetIID, nullptr, #Itf},

const ZELRegistrationRow kRows[] = {
    ZEL_REGISTRATION_TABLE(ZEL_ROW_TIE, ZEL_ROW_BOA, ZEL_ROW_FACTORY, ZEL_ROW_LOCAL)};

// Runs when the module is loaded, before any entry point can be called.
const bool registered = [] {
    for (const ZELRegistrationRow& row : kRows) {
        if (row.implementation)
            ZELFillDictionary(row.implementation(), row.interfaceDescriptor(), row.create, nullptr, 1);
        else
            ZELFillDictionary(row.iid(), CLSID_ZELMetaClass, row.interfaceDescriptor, nullptr);
    }
    return true;
}();

}  // namespace

const ZELRegistrationRow* ZELDebugRegistrationRows(size_t& count)
{
    count = sizeof kRows / sizeof kRows[0];
    return kRows;
}
