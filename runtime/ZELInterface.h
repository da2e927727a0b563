// Describing an interface once.
//
// An interface is written as a list of its own operations, each as
//     X(Name, (parameters), (arguments))
// and the two macros below derive from that one list the abstract class and its tie
// template, so the declaration and the forwarding cannot drift apart:
//
//     #define ZELIFoo_OPS(X) X(GetName, (ZELUnicodeString& name), (name)) X(SetSize, (int size), (size))
//     #define ZELIFoo_ALL(X) ZELBaseUnknown_ALL(X) ZELIFoo_OPS(X)
//     ZEL_DECLARE_INTERFACE(ZELIFoo, ZELBaseUnknown)      // in the header
//     ZEL_DEFINE_INTERFACE(ZELIFoo, ZELBaseUnknown, {...})  // in one source file
//
// `<Itf>_ALL` lists every operation including the base interface's, in slot order; the
// tie forwards all of them. The tie template is TIE_<Itf><Impl>; a creation function
// for the pair is ZELCreateTie<TIE_<Itf>, Impl>.
//
// The same list gives a routed face, Itf::ZELRouted<Impl, Under>: a class template,
// derived from Under, that declares every operation of Itf's own list as a virtual
// member and hands each call to one member template of the implementation, with the
// operation's identity (ZELOperation.h):
//
//     static_cast<Impl*>(this)->template Route<Impl, ZELOperation<Id>>(name)    // Id: &ZELIFoo::GetName, "GetName"
//
// so an implementation writes the handling of all its operations once. A BOA class
// routes with Under = its interface (the routed members override its operations); a
// class offered through ties routes with Under = ZELBaseUnknown or its base class, and
// its ties reach the routed members by name, as any other. ZELRoutedFaces chains the
// routed faces of several interfaces.
//
// No exception leaves an operation (ZELExceptionBarrier.h): the tie's forwarding and the
// routed members catch whatever their call throws and answer with a failure. A BOA class
// is its own face, so its barrier is a class of its own around it: Itf::ZELBarrier<Impl>,
// derived from Impl, overrides each of Itf's own operations with the same call to Impl's
// member behind a barrier, and ZELBarred<Impl, Itfs...> stacks the barriers of several
// interfaces (a face and the bases it derives from). Objects are made as
// `new ZELBarred<Impl, Itf>(...)`. A base interface's operations may instead be barred
// where their bodies are, when many classes share them (the DOM nodes' ZELIDOMNode part):
// a barrier in the body's own unit costs nothing where the body is inlined into it.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

#include "ZELBaseUnknown.h"
#include "ZELDictionary.h"
#include "ZELExceptionBarrier.h"
#include "ZELMetaClass.h"
#include "ZELOperation.h"
#include "ZELTie.h"
#include "ZELVar.h"

#define ZELBaseUnknown_ALL(X)

// Names an interface and its handle before its declaration, for headers that only
// pass handles of it around.
#define ZEL_FORWARD_INTERFACE(Itf) \
    class Itf;                     \
    typedef ZELVar<Itf> Itf##_var;

#define ZEL_ITF_PURE(Name, Params, Args) virtual HRESULT Name Params = 0;
// An operation as a plain member of a class that implements it (a client object whose
// tie forwards to it): Itf_OPS(ZEL_ITF_MEMBER) declares them all.
#define ZEL_ITF_MEMBER(Name, Params, Args) HRESULT Name Params;
#define ZEL_ITF_HAS(Name, Params, Args) || name == #Name
#define ZEL_ITF_ARITY(Name, Params, Args) \
    if (name == #Name && arity < ZELParameterCount<HRESULT Params>) arity = ZELParameterCount<HRESULT Params>;
#define ZEL_ITF_NAME(Name, Params, Args) #Name,
#define ZEL_ITF_ROUTE(Name, Params, Args)                                                              \
    virtual HRESULT Name Params                                                                       \
    {                                                                                                 \
        ZEL_ROUTE_OPERATION(static_cast<Impl*>(this), Impl, ZELRoutedInterface, Name, Params, Args) \
    }
#define ZEL_ITF_FORWARD(Name, Params, Args) \
    HRESULT Name Params override { ZEL_BARRIER_RETURN(this->Implementation()->Name Args, Face::kInterfaceName, #Name) }
#define ZEL_ITF_BARRIER(Name, Params, Args) \
    HRESULT Name Params override { ZEL_BARRIER_RETURN(Impl::Name Args, ZELBarrierFace::kInterfaceName, #Name) }

#define ZEL_DECLARE_INTERFACE(Itf, Base)                            \
    class Itf : public Base {                                       \
    public:                                                         \
        Itf##_OPS(ZEL_ITF_PURE)                                     \
        static const IID& GetIID();                                 \
        static const ZELMetaClass* MetaObject();                    \
        static const char* InterfaceName() { return #Itf; }         \
        static constexpr std::string_view kInterfaceName = #Itf;    \
        /* Whether `name` names one of its operations, its base's too. */ \
        static constexpr bool ZELHasOperation(std::string_view name) \
        {                                                           \
            return false Itf##_ALL(ZEL_ITF_HAS);                    \
        }                                                           \
        /* The most arguments an operation of that name takes. */   \
        static constexpr std::size_t ZELOperationArity(std::string_view name) \
        {                                                           \
            std::size_t arity = 0;                                  \
            Itf##_ALL(ZEL_ITF_ARITY) return arity;                  \
        }                                                           \
        /* The names of its own operations, in their order. */      \
        static constexpr std::string_view kZELOwnOperations[] = {Itf##_OPS(ZEL_ITF_NAME) ""}; \
        static constexpr std::span<const std::string_view> ZELOperationNames() \
        {                                                           \
            return {kZELOwnOperations, std::size(kZELOwnOperations) - 1}; \
        }                                                           \
        template <class Impl, class Under>                          \
        class ZELRouted;                                            \
        template <class Impl>                                       \
        class ZELBarrier;                                           \
                                                                    \
    protected:                                                      \
        ~Itf() override = default;                                  \
    };                                                              \
    template <class Impl>                                           \
    class Itf::ZELBarrier : public Impl {                           \
        using ZELBarrierFace = Itf;                                 \
                                                                    \
    public:                                                         \
        using Impl::Impl;                                           \
        Itf##_OPS(ZEL_ITF_BARRIER)                                  \
                                                                    \
    protected:                                                      \
        ~ZELBarrier() override = default;                           \
    };                                                              \
    template <class Impl, class Under>                              \
    class Itf::ZELRouted : public Under {                           \
        using ZELRoutedInterface = Itf;                             \
                                                                    \
    public:                                                         \
        using Under::Under;                                         \
        Itf##_OPS(ZEL_ITF_ROUTE)                                    \
    };                                                              \
    extern const IID IID_##Itf;                                     \
    typedef ZELVar<Itf> Itf##_var;                                  \
    template <class Impl>                                           \
    class TIE_##Itf : public ZELTieBase<Itf, Impl> {                \
    public:                                                         \
        typedef Itf Face;                                           \
        explicit TIE_##Itf(Impl* impl) : ZELTieBase<Itf, Impl>(impl) {} \
        Itf##_ALL(ZEL_ITF_FORWARD)                                  \
                                                                    \
    protected:                                                      \
        ~TIE_##Itf() override = default;                            \
    };

// The routed faces of Itfs..., the first outermost, over Base.
template <class Impl, class Base, class... Itfs>
struct ZELRoutedFacesOf {
    using Type = Base;
};
template <class Impl, class Base, class Itf, class... Rest>
struct ZELRoutedFacesOf<Impl, Base, Itf, Rest...> {
    using Type = typename Itf::template ZELRouted<Impl, typename ZELRoutedFacesOf<Impl, Base, Rest...>::Type>;
};
template <class Impl, class Base, class... Itfs>
using ZELRoutedFaces = typename ZELRoutedFacesOf<Impl, Base, Itfs...>::Type;

// Impl behind the barriers of Itfs..., the first outermost.
template <class Impl, class... Itfs>
struct ZELBarredOf {
    using Type = Impl;
};
template <class Impl, class Itf, class... Rest>
struct ZELBarredOf<Impl, Itf, Rest...> {
    using Type = typename Itf::template ZELBarrier<typename ZELBarredOf<Impl, Rest...>::Type>;
};
template <class Impl, class... Itfs>
using ZELBarred = typename ZELBarredOf<Impl, Itfs...>::Type;

// Defines the identifier and the descriptor, and enters the descriptor in the
// dictionary at load time so the interface can also be asked for by name.
#define ZEL_DEFINE_INTERFACE(Itf, Base, ...)                                                   \
    const IID IID_##Itf = __VA_ARGS__;                                                         \
    const IID& Itf::GetIID() { return IID_##Itf; }                                             \
    const ZELMetaClass* Itf::MetaObject()                                                      \
    {                                                                                          \
        static const ZELMetaClass* meta =                                                      \
            new ZELMetaClass(&IID_##Itf, #Itf, Base::MetaObject(), nullptr, ZELTypeInterface); \
        return meta;                                                                           \
    }                                                                                          \
    static const bool zelRegistered_##Itf = (AddDictionary(IID_##Itf, CLSID_ZELMetaClass, #Itf, \
                                                           "MetaObject", Itf::MetaObject()),   \
                                             true);
