// The descriptor boilerplate of an implementation class.
//
//     class ZELFooImpl : public ZELBaseUnknown {
//         ZEL_DECLARE_CLASS(ZELFooImpl)
//     public: ...
//     };
//     ZEL_DEFINE_CLASS(ZELFooImpl, ZELBaseUnknown::MetaObject(), "ZELnull")
//
// The base descriptor is that of the class's base: ZELBaseUnknown::MetaObject() for a
// class derived directly from it, Base::ClassMetaObject() for a derived implementation,
// Itf::MetaObject() for a BOA class. Its framework is kZELFrameworkName.
#pragma once

#include "ZELMetaClass.h"

#define ZEL_DECLARE_CLASS(ClassName)                                    \
public:                                                                 \
    static const ZELMetaClass* ClassMetaObject();                       \
    const ZELMetaClass* GetMetaObject() const override;                 \
    const char* IsA() const override;                                   \
    int IsAKindOf(const char* name) const override;                     \
                                                                        \
private:

#define ZEL_DEFINE_CLASS(ClassName, BaseDescriptor, LateType)                                      \
    const ZELMetaClass* ClassName::ClassMetaObject()                                               \
    {                                                                                              \
        static const ZELMetaClass* meta = fct_RetrieveMetaObject(                                  \
            #ClassName, ZELTypeImplementation, BaseDescriptor, LateType, kZELFrameworkName, sizeof(ClassName)); \
        return meta;                                                                               \
    }                                                                                              \
    const ZELMetaClass* ClassName::GetMetaObject() const { return ClassMetaObject(); }            \
    const char* ClassName::IsA() const { return ClassMetaObject()->GetName(); }                   \
    int ClassName::IsAKindOf(const char* name) const { return ClassMetaObject()->IsAKindOf(name); }
