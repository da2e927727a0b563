// The base of the debug objects that hold one handle, and how a debug class is
// declared: what it holds and how its calls go (its course), which interfaces it
// offers and how (ties or BOA), and nothing per operation.
//
//     class ZELFooDbgImpl : public ZELDbgObject<ZELFooDbgImpl, ZELForwarding<ZELIFoo>, ZELBoa<ZELIFoo>> {
//         ZEL_DBG_CLASS(ZELFooDbgImpl)
//     };
//
// Every operation of the offered interfaces is a routed member (ZELInterface.h) that
// runs the traced course (ZELTracedCourse.h) with the operation's identity; the row's
// marks say what its types do not (ZELRowMarks.h). A class derived from another debug
// class adds the interfaces of its own with ZELDbgDerived. The offered list is what
// the registration table is checked against (ZELRegistration.cpp).
//
// Ownership: the object holds one counted reference on its held object (which may be
// null: an object created empty, or around nothing) from construction until it is
// destroyed, and nothing else; a factory's debug interface may replace it. Objects are
// made with ZELMake and owned by their clients' handles; destructors are protected.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ZELBaseUnknown.h"
#include "ZELClass.h"
#include "ZELInterface.h"
#include "ZELTracedCourse.h"
#include "ZELVar.h"
#include "ZELWrapping.h"

// The courses. Forwarding: a debug object calls the real object it holds; without one
// every call fails with E_FAIL. Callback: a real parser calls the client's object that
// a wrapper holds; without one every call answers S_OK, so a parse is never stopped by
// a missing client object. AnsweringCallback: a callback whose caller needs an answer
// (a node filter's): without a client object, E_FAIL.
template <class Held, ZELReceiver Receiver = ZELReceiver::Copied>
struct ZELForwarding {
    using HeldInterface = Held;
    static constexpr ZELFlow kFlow = ZELFlow::Forward;
    static constexpr ZELReceiver kReceiver = Receiver;
    static constexpr bool kFailsWithoutObject = true;
};
template <class Held>
struct ZELCallback {
    using HeldInterface = Held;
    static constexpr ZELFlow kFlow = ZELFlow::Callback;
    static constexpr ZELReceiver kReceiver = ZELReceiver::Copied;
    static constexpr bool kFailsWithoutObject = false;
};
template <class Held>
struct ZELAnsweringCallback : ZELCallback<Held> {
    static constexpr bool kFailsWithoutObject = true;
};

// An interface offered through a tie whose operations are plain members of the class,
// written with ZEL_DBG_PLAIN_ROWS, which the tie calls directly: the class routes it
// without a virtual member of its own for each operation.
template <class Itf>
struct ZELPlainlyTied {
    static constexpr std::string_view kInterfaceName = Itf::kInterfaceName;
    static constexpr bool ZELHasOperation(std::string_view name) { return Itf::ZELHasOperation(name); }
    static constexpr std::size_t ZELOperationArity(std::string_view name) { return Itf::ZELOperationArity(name); }
};
template <class Impl, class Base, class Itf, class... Rest>
struct ZELRoutedFacesOf<Impl, Base, ZELPlainlyTied<Itf>, Rest...> : ZELRoutedFacesOf<Impl, Base, Rest...> {};

// The interfaces a class offers: through ties, or as a BOA class derived from its one
// interface. Listed in registration order.
template <class... Itfs>
struct ZELTies {
    using Face = ZELBaseUnknown;
    template <class Impl, class Under>
    using Routed = ZELRoutedFaces<Impl, Under, Itfs...>;
    static constexpr bool kBoa = false;
    static constexpr std::size_t kCount = sizeof...(Itfs);
    // The place of the interface of that name in the list, or kCount.
    static constexpr std::size_t IndexOf(std::string_view interfaceName)
    {
        constexpr std::string_view names[] = {Itfs::kInterfaceName...};
        std::size_t i = 0;
        while (i < kCount && names[i] != interfaceName) ++i;
        return i;
    }
    static constexpr bool HasOperation(std::string_view name) { return (Itfs::ZELHasOperation(name) || ...); }
    // The most arguments an operation of that name takes, in any of the interfaces.
    static constexpr std::size_t Arity(std::string_view name)
    {
        std::size_t arity = 0;
        ((arity = std::max(arity, Itfs::ZELOperationArity(name))), ...);
        return arity;
    }
};
template <class Itf>
struct ZELBoa {
    using Face = Itf;
    template <class Impl, class Under>
    using Routed = ZELRoutedFaces<Impl, Under, Itf>;
    static constexpr bool kBoa = true;
    static constexpr std::size_t kCount = 1;
    static constexpr std::size_t IndexOf(std::string_view interfaceName)
    {
        return interfaceName == Itf::kInterfaceName ? 0 : 1;
    }
    static constexpr bool HasOperation(std::string_view name) { return Itf::ZELHasOperation(name); }
    static constexpr std::size_t Arity(std::string_view name) { return Itf::ZELOperationArity(name); }
};

// The held handle, and what the course needs of it.
template <class Course, class Face>
class ZELDbgHolder : public Face {
public:
    using ZELCourse = Course;
    using HeldInterface = typename Course::HeldInterface;

    ZELDbgHolder() = default;
    explicit ZELDbgHolder(ZELVar<HeldInterface> held) : held_(std::move(held)) {}
    // A handle of a derived interface is held as it is, without a query.
    template <class From>
        requires(std::derived_from<From, HeldInterface> && !std::same_as<From, HeldInterface>)
    explicit ZELDbgHolder(ZELVar<From> held) : held_(ZELVar<HeldInterface>::Adopt(held.Detach()))
    {
    }

    const ZELVar<HeldInterface>& Held() const { return held_; }
    // Keeps `held` seen as the held interface (a query when it is another one).
    template <class From>
    void SetHeld(const ZELVar<From>& held)
    {
        held_ = ZELVar<HeldInterface>(held);
    }

    // What a call of an operation of Itf is made through, as the course says.
    template <class Itf>
    decltype(auto) Receiver(ZELFor<Itf>) const
    {
        if constexpr (Course::kReceiver == ZELReceiver::InPlace) {
            return (held_);
        } else if constexpr (Course::kReceiver == ZELReceiver::Queried) {
            ZELVar<HeldInterface> real;
            real.__CastTo(held_.GetPointer());
            return real;
        } else {
            return ZELVar<HeldInterface>(held_);
        }
    }

    // A new Impl around `object` into `out` (ZELWrapping.h).
    template <class Impl, class Itf, class OutItf>
    static HRESULT WrapInto(const ZELVar<Itf>& object, ZELVar<OutItf>& out, ZELWhenNull whenNull)
    {
        return ZELWrapInto<Impl>(object, out, whenNull);
    }

protected:
    ~ZELDbgHolder() override = default;

    // Where every routed operation arrives.
    template <class Class, class Operation, class... Args>
    HRESULT Route(Args&... args)
    {
        return ZELRunCourse<Class, Operation>(static_cast<Class&>(*this), args...);
    }

private:
    ZELVar<HeldInterface> held_;
};

// A debug class Impl: the routed faces of the interfaces it offers, over Under.
template <class Impl, class Under, class Offered>
class ZELDbgFaces : public Offered::template Routed<Impl, Under> {
    using Faces = typename Offered::template Routed<Impl, Under>;

public:
    using ZELOffered = Offered;
    using ZELDbgBase = ZELDbgFaces;
    using Faces::Faces;

protected:
    ~ZELDbgFaces() override = default;
};
// A debug class with its course, holding its one handle.
template <class Impl, class Course, class Offered>
using ZELDbgObject = ZELDbgFaces<Impl, ZELDbgHolder<Course, typename Offered::Face>, Offered>;
// A debug class derived from the debug class Base, offering more interfaces.
template <class Impl, class Base, class Offered>
using ZELDbgDerived = ZELDbgFaces<Impl, Base, Offered>;

// The declarations of a debug class: its descriptor operations, a protected
// destructor and its base's constructors.
#define ZEL_DBG_CLASS(ClassName)          \
    ZEL_DECLARE_CLASS(ClassName)          \
protected:                                \
    ~ClassName() override = default;      \
                                          \
public:                                   \
    using ZELDbgBase::ZELDbgBase;

// The same for a debug class that is only a base (a debug node's, a character data
// node's): constructed by its derived classes alone, from a handle of Itf or of an
// interface derived from it, held without a query.
#define ZEL_DBG_BASE_CLASS(ClassName, Itf)                                  \
    ZEL_DECLARE_CLASS(ClassName)                                            \
protected:                                                                  \
    template <class Real>                                                   \
        requires std::derived_from<Real, Itf>                               \
    explicit ClassName(ZELVar<Real> real) : ZELDbgBase(std::move(real))     \
    {                                                                       \
    }                                                                       \
    ~ClassName() override = default;                                        \
                                                                            \
public:

// The operations of Itf, offered ZELPlainlyTied, as plain members of ClassName, each
// routing its call; written in the class, after ZEL_DBG_CLASS.
#define ZEL_DBG_PLAIN_ROW(Name, Params, Args)                                          \
    HRESULT Name Params                                                               \
    {                                                                                 \
        ZEL_ROUTE_OPERATION(this, ZELPlainClass, ZELPlainInterface, Name, Params, Args) \
    }
#define ZEL_DBG_PLAIN_ROWS(ClassName, Itf) \
    using ZELPlainInterface = Itf;         \
    using ZELPlainClass = ClassName;       \
    Itf##_OPS(ZEL_DBG_PLAIN_ROW)

// An operation of a base interface that this class routes anew, as a row of its own
// (with marks and a title of its own: ZEL_DBG_ROW, ZEL_DBG_TITLE); its parameters are
// the interface's, written once here.
#define ZEL_DBG_OWN_ROW(Itf, Name, Params, Args)                                                   \
    HRESULT Name Params override                                                                  \
    {                                                                                             \
        ZEL_ROUTE_OPERATION(this, std::remove_cvref_t<decltype(*this)>, Itf, Name, Params, Args) \
    }
