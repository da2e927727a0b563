// The base of every object: reference counting, interface queries and class
// descriptors.
//
// Ownership: a new object starts with one reference, its creator's. Release drops one
// and deletes the object with the last; destructors are protected so only Release can
// destroy. Interfaces are abstract classes derived from ZELBaseUnknown; an
// implementation offers an interface either by deriving from it (BOA) or through a tie
// (ZELTie.h) registered in the dictionary (ZELDictionary.h).
#pragma once

#include <atomic>

#include "ZELGuid.h"
#include "ZELTypes.h"

class ZELMetaClass;

// The three operations every face of an object starts with.
class IUnknown {
public:
    virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    IUnknown() = default;
    ~IUnknown() = default;
};

// Late-bound invocation; this runtime implements none of it.
class IDispatch : public IUnknown {
public:
    virtual HRESULT GetTypeInfoCount(unsigned int* count) = 0;
    virtual HRESULT GetTypeInfo(unsigned int index, uint32_t locale, void** info) = 0;
    virtual HRESULT GetIDsOfNames(const IID& iid, char** names, unsigned int count, uint32_t locale,
                                  int32_t* ids) = 0;
    virtual HRESULT Invoke(int32_t id, const IID& iid, uint32_t locale, uint16_t flags, void* params,
                           void* result, void* exception, unsigned int* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

class ZELBaseUnknown : public IDispatch {
public:
    // Slots 0 to 6.
    HRESULT QueryInterface(const IID& iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(unsigned int* count) override;
    HRESULT GetTypeInfo(unsigned int index, uint32_t locale, void** info) override;
    HRESULT GetIDsOfNames(const IID& iid, char** names, unsigned int count, uint32_t locale,
                          int32_t* ids) override;
    HRESULT Invoke(int32_t id, const IID& iid, uint32_t locale, uint16_t flags, void* params,
                   void* result, void* exception, unsigned int* argumentError) override;
    // Slot 7: query by late-type name; returns a new reference or null.
    virtual ZELBaseUnknown* QueryInterface(const char* lateTypeName);

protected:
    // Slot 8.
    virtual ~ZELBaseUnknown();

public:
    // Slots 9 to 16.
    virtual const ZELMetaClass* GetMetaObject() const;
    virtual const char* IsA() const;
    virtual int IsAKindOf(const char* name) const;
    virtual ZELBaseUnknown* GetImpl();
    virtual void SetImpl(ZELBaseUnknown* implementation);
    virtual int IsNull() const;
    virtual int IsEqual(ZELBaseUnknown* other);
    virtual HRESULT ChangeComponentState(int state);

    static const ZELMetaClass* MetaObject();
    static const IID& GetIID() { return IID_ZELBaseUnknown; }
    static const char* InterfaceName() { return "ZELBaseUnknown"; }

    ULONG GetRefCountForTesting() const { return refCount_.load(); }

protected:
    ZELBaseUnknown() = default;
    ZELBaseUnknown(const ZELBaseUnknown&) = delete;
    ZELBaseUnknown& operator=(const ZELBaseUnknown&) = delete;

    // Looks the interface up in the dictionary along this object's descriptor chain.
    HRESULT QueryDictionary(const IID& iid, void** out);

private:
    std::atomic<ULONG> refCount_{1};
};

// Told the address of every object as it is destroyed, once set: before the object's
// memory is freed, by the thread that destroys it, so an object made at that address
// afterwards is known to be another one. Unset (the default), destruction costs one
// load more. One observer for the process; setting it again replaces it.
using ZELDestructionObserver = void (*)(const ZELBaseUnknown* object);
void ZELSetDestructionObserver(ZELDestructionObserver observer);
