// Ties and BOA faces.
//
// A tie is a small object that offers one interface of an implementation that does not
// derive from it. It forwards every operation to the implementation and owns exactly
// one reference on it, taken when the tie is built and dropped when the tie dies; the
// tie has its own count, so each tie a client holds keeps the implementation alive.
// A BOA class derives from its interface: its face is the object itself.
//
// Each interface gets its tie template from its description (ZELInterface.h); this
// file holds what all ties share.
#pragma once

#include <new>

#include "ZELBaseUnknown.h"
#include "ZELMetaClass.h"

// Takes the tie's reference on the implementation.
void Tie_Construct(ZELBaseUnknown* implementation);
// Answers a query made on a tie: the tie itself for its interface and the interfaces
// that one derives from; everything else is asked of the implementation, so every face
// of an object reaches every other.
HRESULT Tie_Query(ZELBaseUnknown* tie, const ZELMetaClass* tieDescriptor, ZELBaseUnknown* implementation,
                  const IID& iid, void** out);
// Drops the tie's reference on the implementation.
void Tie_Destruct(ZELBaseUnknown* implementation);

template <class Itf, class Impl>
class ZELTieBase : public Itf {
public:
    using ZELBaseUnknown::QueryInterface;

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        return Tie_Query(this, TieMetaObject(), impl_, iid, out);
    }
    const ZELMetaClass* GetMetaObject() const override { return TieMetaObject(); }
    ZELBaseUnknown* GetImpl() override { return impl_; }

    // One descriptor per (interface, implementation) pair.
    static const ZELMetaClass* TieMetaObject()
    {
        static const ZELMetaClass* meta = new ZELMetaClass(&Itf::GetIID(), Itf::InterfaceName(), Itf::MetaObject(),
                                                           Impl::ClassMetaObject(), ZELTypeTie);
        return meta;
    }

protected:
    explicit ZELTieBase(Impl* implementation) : impl_(implementation) { Tie_Construct(impl_); }
    ~ZELTieBase() override { Tie_Destruct(impl_); }

    Impl* Implementation() const { return impl_; }

private:
    Impl* impl_;
};

// Creation function body for a tie: builds the tie around the implementation; null
// when there is no memory for it (the query then fails with E_OUTOFMEMORY).
template <template <class> class Tie, class Impl>
void* ZELCreateTie(ZELBaseUnknown* implementation)
{
    using Face = typename Tie<Impl>::Face;
    Face* face = new (std::nothrow) Tie<Impl>(static_cast<Impl*>(implementation));
    return face;
}

// Creation function body for a BOA class: the object is its own face.
template <class Itf, class Impl>
void* ToCreateBOA(ZELBaseUnknown* implementation)
{
    Itf* face = static_cast<Impl*>(implementation);
    face->AddRef();
    return face;
}
