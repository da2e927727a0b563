// The base object: reference counting, queries through the descriptor chain, descriptor operations.
#include "ZELBaseUnknown.h"

#include <cstring>

#include "ZELDictionary.h"
#include "ZELMetaClass.h"

HRESULT ZELBaseUnknown::QueryInterface(const IID& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    // The route says "self" for IUnknown, IDispatch and ZELBaseUnknown too, so the usual
    // query costs one remembered lookup.
    return QueryDictionary(iid, out);
}

HRESULT ZELBaseUnknown::QueryDictionary(const IID& iid, void** out)
{
    const ZELQueryRoute route = ZELRouteQuery(GetMetaObject(), iid);
    if (route.create) {
        void* face = route.create(this);
        if (!face) return E_OUTOFMEMORY;
        *out = face;
        return S_OK;
    }
    if (route.self) {
        // A BOA object derives from its interfaces, and single inheritance puts each
        // of them at the object's own address.
        AddRef();
        *out = this;
        return S_OK;
    }
    return E_NOINTERFACE;
}

ULONG ZELBaseUnknown::AddRef() { return ++refCount_; }

ULONG ZELBaseUnknown::Release()
{
    const ULONG left = --refCount_;
    if (left == 0) {
        // Stabilise the count so a destructor that queries or handles itself
        // cannot bring it back to zero and delete twice.
        refCount_.store(1u << 30);
        delete this;
    }
    return left;
}

HRESULT ZELBaseUnknown::GetTypeInfoCount(unsigned int* count)
{
    if (count) *count = 0;
    return E_NOTIMPL;
}

HRESULT ZELBaseUnknown::GetTypeInfo(unsigned int, uint32_t, void** info)
{
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT ZELBaseUnknown::GetIDsOfNames(const IID&, char**, unsigned int, uint32_t, int32_t*)
{
    return E_NOTIMPL;
}

HRESULT ZELBaseUnknown::Invoke(int32_t, const IID&, uint32_t, uint16_t, void*, void*, void*, unsigned int*)
{
    return E_NOTIMPL;
}

ZELBaseUnknown* ZELBaseUnknown::QueryInterface(const char* lateTypeName)
{
    if (!lateTypeName) return nullptr;
    const ZELMetaClass* itf = ZELFindInterfaceByName(lateTypeName);
    if (!itf || !itf->HasIID()) return nullptr;
    void* out = nullptr;
    if (FAILED(QueryInterface(itf->GetIID(), &out))) return nullptr;
    return static_cast<ZELBaseUnknown*>(out);
}

// The destructor is in ZELDestructionObserver.cpp.

const ZELMetaClass* ZELBaseUnknown::MetaObject()
{
    // Never destroyed: objects released during exit still ask for it.
    static const ZELMetaClass* meta =
        new ZELMetaClass(&IID_ZELBaseUnknown, "ZELBaseUnknown", nullptr, nullptr, ZELTypeInterface);
    return meta;
}

const ZELMetaClass* ZELBaseUnknown::GetMetaObject() const { return MetaObject(); }

const char* ZELBaseUnknown::IsA() const { return GetMetaObject()->GetName(); }

int ZELBaseUnknown::IsAKindOf(const char* name) const { return GetMetaObject()->IsAKindOf(name); }

ZELBaseUnknown* ZELBaseUnknown::GetImpl() { return this; }

void ZELBaseUnknown::SetImpl(ZELBaseUnknown*) {}

int ZELBaseUnknown::IsNull() const { return 0; }

int ZELBaseUnknown::IsEqual(ZELBaseUnknown* other)
{
    return other && other->GetImpl() == GetImpl();
}

HRESULT ZELBaseUnknown::ChangeComponentState(int) { return S_OK; }
