// Counted handles on interfaces: ZELVar<ZELIDOMNode> is spelled ZELIDOMNode_var.
//
// A handle owns one reference: construction from a pointer or a copy adds one,
// destruction and reassignment release it. Adopt() takes over a reference the caller
// already owns; AssignAddingReference() is the one assignment from a raw pointer, and
// adds one. Converting a handle to another interface is a query (CastTo), never a
// pointer cast, so a ZELIDOMElement_var always holds a real element face. There is no
// implicit conversion to a raw pointer; GetPointer() is the explicit way out, and
// Detach() gives the reference up (its result must be kept: it owns that reference).
// ZELMake<Object>(...) makes an object and hands back the handle that owns it.
#pragma once

#include <cassert>
#include <cstddef>
#include <new>
#include <utility>

#include "ZELBaseUnknown.h"

// Called when an empty handle is dereferenced: a programming error. Reports the
// handle's type on standard error and aborts; it never returns.
[[noreturn]] void ThrowErrorNullVar(const char* handleType);

template <class Itf>
class ZELVar {
public:
    ZELVar() noexcept = default;
    ZELVar(std::nullptr_t) noexcept {}  // NOLINT: lets "return nullptr" read naturally
    explicit ZELVar(Itf* pointer) noexcept : p_(pointer)
    {
        if (p_) p_->AddRef();
    }
    ZELVar(const ZELVar& other) noexcept : ZELVar(other.p_) {}
    ZELVar(ZELVar&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    // Converts by asking the object for this handle's interface; empty if it lacks it.
    template <class Other>
    explicit ZELVar(const ZELVar<Other>& other) noexcept
    {
        __CastTo(other.GetPointer());
    }
    ~ZELVar() { Clear(); }

    ZELVar& operator=(const ZELVar& other) noexcept { return AssignAddingReference(other.p_); }
    ZELVar& operator=(ZELVar&& other) noexcept
    {
        if (this != &other) {
            Clear();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    // Holds `pointer`, adding a reference to it, and releases what it held.
    ZELVar& AssignAddingReference(Itf* pointer) noexcept
    {
        if (pointer) pointer->AddRef();  // before releasing: pointer may be our own object
        Itf* old = std::exchange(p_, pointer);
        if (old) old->Release();
        return *this;
    }
    ZELVar& operator=(std::nullptr_t) noexcept
    {
        Clear();
        return *this;
    }

    // Takes over one reference that the caller owns.
    static ZELVar Adopt(Itf* pointer) noexcept
    {
        ZELVar handle;
        handle.p_ = pointer;
        return handle;
    }
    // Gives up the reference without releasing it: the caller owns it now.
    [[nodiscard]] Itf* Detach() noexcept { return std::exchange(p_, nullptr); }

    // The slot to hand to QueryInterface and creation functions. The handle must be
    // empty: an out slot never silently drops a reference.
    void** OutPointer() noexcept
    {
        assert(!p_ && "OutPointer on a non-empty handle");
        Clear();
        return reinterpret_cast<void**>(&p_);
    }

    Itf* operator->() const
    {
        if (!p_) ThrowErrorNullVar(Itf::InterfaceName());
        return p_;
    }
    Itf& operator*() const { return *operator->(); }
    Itf* GetPointer() const noexcept { return p_; }

    explicit operator bool() const noexcept { return p_ != nullptr; }
    bool operator==(const Itf* pointer) const noexcept { return p_ == pointer; }
    bool operator!=(const Itf* pointer) const noexcept { return p_ != pointer; }
    bool operator==(std::nullptr_t) const noexcept { return p_ == nullptr; }
    bool operator!=(std::nullptr_t) const noexcept { return p_ != nullptr; }
    bool operator==(const ZELVar& other) const noexcept { return p_ == other.p_; }
    bool operator!=(const ZELVar& other) const noexcept { return p_ != other.p_; }

    // Holds object's face of `iid` (which must be this handle's interface or one the
    // caller treats as such), or null when object is null or lacks it.
    HRESULT CastTo(IUnknown* object, const IID& iid) noexcept
    {
        Itf* face = nullptr;
        HRESULT hr = E_NOINTERFACE;
        if (object) hr = object->QueryInterface(iid, reinterpret_cast<void**>(&face));
        if (FAILED(hr)) face = nullptr;
        Clear();
        p_ = face;
        return object ? hr : E_POINTER;
    }
    HRESULT __CastTo(IUnknown* object) noexcept { return CastTo(object, Itf::GetIID()); }

private:
    void Clear() noexcept
    {
        if (Itf* old = std::exchange(p_, nullptr)) old->Release();
    }

    Itf* p_ = nullptr;
};

typedef ZELVar<ZELBaseUnknown> ZELBaseUnknown_var;

// A new Object made of `arguments`, owned by the handle returned: the creation
// reference is taken over, not added to. Empty when no memory was left.
template <class Object, class... Arguments>
ZELVar<Object> ZELMake(Arguments&&... arguments)
{
    return ZELVar<Object>::Adopt(new (std::nothrow) Object(std::forward<Arguments>(arguments)...));
}
