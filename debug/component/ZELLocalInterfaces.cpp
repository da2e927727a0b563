// The identifiers and descriptors of the module's nine local debug interfaces.
#include "ZELLocalInterfaces.h"

#include "ZELDictionary.h"
#include "ZELMetaClass.h"

// Identifier, and a descriptor built once: based on ZELBaseUnknown, no implementation,
// type 8, entered in the dictionary under its name.
#define ZEL_DEFINE_LOCAL_INTERFACE(Itf)                                                             \
    const IID IID_##Itf = ZEL_IID_##Itf;                                                            \
    const IID& Itf::GetIID() { return IID_##Itf; }                                                  \
    const ZELMetaClass* Itf::MetaObject()                                                           \
    {                                                                                               \
        static const ZELMetaClass* meta = [] {                                                      \
            auto* m = new ZELMetaClass(&IID_##Itf, #Itf, ZELBaseUnknown::MetaObject(), nullptr, ZELTypeInterface); \
            AddDictionary(IID_##Itf, CLSID_ZELMetaClass, #Itf, "MetaObject", m);                   \
            m->SetFWname(kZELFrameworkName);                                                        \
            return m;                                                                               \
        }();                                                                                        \
        return meta;                                                                                \
    }

ZEL_LOCAL_INTERFACES(ZEL_DEFINE_LOCAL_INTERFACE)
