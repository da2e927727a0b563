// The IClassFactory face of a class object.
//
// IClassFactory has the classic three-slot base rather than the runtime's full base,
// so it gets its own small tie: its own count, one reference on the class object,
// CreateInstance and LockServer forwarded, every other query asked of the class object.
#pragma once

#include <atomic>

#include "ZELComponent.h"
#include "ZELMetaClass.h"
#include "ZELTie.h"

template <class Impl>
class TIE_IClassFactory final : public IClassFactory {
public:
    typedef IClassFactory Face;

    explicit TIE_IClassFactory(Impl* implementation) : impl_(implementation) { Tie_Construct(impl_); }

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IClassFactory) {
            AddRef();
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        return impl_->QueryInterface(iid, out);
    }
    ULONG AddRef() override { return ++count_; }
    ULONG Release() override
    {
        const ULONG left = --count_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override
    {
        return impl_->CreateInstance(outer, iid, out);
    }
    HRESULT LockServer(BOOL lock) override { return impl_->LockServer(lock); }

    // Named "IClassFactory", with no base: the interface has no runtime descriptor.
    static const ZELMetaClass* TieMetaObject()
    {
        static const ZELMetaClass* meta =
            new ZELMetaClass(&IID_IClassFactory, "IClassFactory", nullptr, Impl::ClassMetaObject(), ZELTypeTie);
        return meta;
    }

private:
    ~TIE_IClassFactory() { Tie_Destruct(impl_); }

    std::atomic<ULONG> count_{1};
    Impl* impl_;
};
