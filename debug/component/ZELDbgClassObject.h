// Class objects of the debug entry objects.
//
// A class object creates one kind of debug factory, always empty: the toolkit's
// loader hands it its real object afterwards. Each is a class of its own (its
// descriptor is named after it), declared with ZEL_DEBUG_CLASS_OBJECT.
#pragma once

#include "ZELBaseUnknown.h"
#include "ZELClass.h"
#include "ZELVar.h"

template <class Factory>
class ZELDbgClassObject : public ZELBaseUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out)
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // The query's reference is the caller's; a failed query leaves none, and the
        // handle's own frees the factory.
        const ZELVar<Factory> factory = ZELMake<Factory>();
        if (!factory) return E_OUTOFMEMORY;
        return factory->QueryInterface(iid, out);
    }
    virtual HRESULT LockServer(BOOL) { return S_OK; }
};

#define ZEL_DEBUG_CLASS_OBJECT(Factory)                                           \
    class ClassObject##Factory final : public ZELDbgClassObject<Factory> {        \
        ZEL_DECLARE_CLASS(ClassObject##Factory)                                   \
                                                                                  \
    protected:                                                                    \
        ~ClassObject##Factory() override = default;                               \
    };
