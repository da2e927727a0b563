// The rows an area's table of handles is written in. Each area of the module (dom/,
// sax/, xml/, pp/) lists, in a .def file of its own, what the handles of the
// interfaces it owns are to the traced course, one commented row per interface, and
// its header of handles includes that list after this file:
//
//     // debug/foo/ZELFooHandles.def
//     // A list: described, then handed out as a new debug list (none for none).
//     ZEL_HANDED_OUT(ZELIFooList, DescribeHandle<ZELIFooList>, WrapFooList)
//     // The client's callback: its address, then wrapped (none for none).
//     ZEL_CLIENT_OBJECT(ZELIFooCallback, WrapFooCallback)
//
// Each row declares the area's wrap and unwrap functions it names (defined with their
// classes) and specialises the course's traits for the interface (ZELArgumentRoles.h):
//
//   ZEL_NODES(Base, Wrap, Unwrap)      every interface derived from Base: a node
//                                      (the templates Wrap(real, out) and
//                                      Unwrap(node, real), declared by the area)
//   ZEL_HANDED_OUT(Itf, Describe, Wrap)
//                                      an object the module hands out: described,
//                                      then Wrap puts a debug object around it
//   ZEL_HANDED_OUT_KEEPING_RESULT(Itf, Describe, Wrap)
//                                      the same, the call's own success code kept
//   ZEL_HANDED_OUT_AND_TAKEN_BACK(Itf, Describe, Wrap, Unwrap)
//                                      the same, and a debug one handed in is
//                                      unwrapped (Unwrap)
//   ZEL_CLIENT_OBJECT(Itf, Wrap)       the client's object: wrapped before a real
//                                      object sees it, wrapped anew coming out
//   ZEL_CLIENT_OBJECT_GIVEN_BACK(Itf, Wrap, Dbg)
//                                      the same, given back as the client's own one
//                                      through its wrapper's local interface Dbg
//   ZEL_PASSED_AS_IT_IS(Itf)           its address, passed as it is both ways
//   ZEL_VALUE_PASSED_IN(Type, Describe)
//                                      a value the call reads through a reference,
//                                      Describe(value) its text
//   ZEL_GIVES_HELD(Itf)                a local debug interface whose one operation
//                                      gives the held handle, untraced
//   ZEL_TAKES_HELD(Itf)                a factory's debug interface whose one
//                                      operation takes it, untraced
//
// A debug class includes the header of handles of its own area (which gives it
// ZELDbgObject.h) and of each area whose handles its operations pass; a handle of an
// interface no included table names does not compile.
#pragma once

#include <concepts>

#include "ZELArgumentRoles.h"
#include "ZELDbgObject.h"
#include "ZELStructureDescribers.h"
#include "ZELValueDescribers.h"

#define ZEL_NODES(Base, WrapIt, UnwrapIt)                                       \
    struct ZELNodesOf##Base {                                                   \
        using Real = Base;                                                      \
        template <class RealItf, class OutItf>                                  \
        static HRESULT Wrap(const ZELVar<RealItf>& real, ZELVar<OutItf>& out)   \
        {                                                                       \
            return WrapIt(real, out);                                           \
        }                                                                       \
        template <class Itf>                                                    \
        static HRESULT Unwrap(const ZELVar<Itf>& node, ZELVar<Base>& real)      \
        {                                                                       \
            return UnwrapIt(node, real);                                        \
        }                                                                       \
    };                                                                          \
    template <class Itf>                                                        \
        requires std::derived_from<Itf, Base>                                   \
    struct ZELHandleRole<Itf> {                                                 \
        using Type = ZELNodeRole<ZELNodesOf##Base>;                             \
    };

#define ZEL_HANDED_OUT(Itf, Describe, WrapIt)                    \
    HRESULT WrapIt(const ZELVar<Itf>& real, ZELVar<Itf>& out);   \
    ZEL_HANDLE_ROLE(Itf, ZELHandedOutRole<Itf, &Describe, &WrapIt>)
#define ZEL_HANDED_OUT_KEEPING_RESULT(Itf, Describe, WrapIt)     \
    HRESULT WrapIt(const ZELVar<Itf>& real, ZELVar<Itf>& out);   \
    ZEL_HANDLE_ROLE(Itf, ZELHandedOutRole<Itf, &Describe, &WrapIt, true>)
#define ZEL_HANDED_OUT_AND_TAKEN_BACK(Itf, Describe, WrapIt, UnwrapIt) \
    HRESULT WrapIt(const ZELVar<Itf>& real, ZELVar<Itf>& out);         \
    HRESULT UnwrapIt(const ZELVar<Itf>& debug, ZELVar<Itf>& out);      \
    ZEL_HANDLE_ROLE(Itf, ZELHandedOutRole<Itf, &Describe, &WrapIt, false, &UnwrapIt>)

#define ZEL_CLIENT_OBJECT(Itf, WrapIt)                           \
    HRESULT WrapIt(const ZELVar<Itf>& client, ZELVar<Itf>& out); \
    ZEL_HANDLE_ROLE(Itf, ZELClientRole<Itf, &WrapIt>)
#define ZEL_CLIENT_OBJECT_GIVEN_BACK(Itf, WrapIt, Dbg)           \
    HRESULT WrapIt(const ZELVar<Itf>& client, ZELVar<Itf>& out); \
    ZEL_HANDLE_ROLE(Itf, ZELClientRole<Itf, &WrapIt, Dbg>)

#define ZEL_PASSED_AS_IT_IS(Itf) ZEL_HANDLE_ROLE(Itf, ZELPlainRole)

#define ZEL_VALUE_PASSED_IN(Type, DescribeIt)                                        \
    template <>                                                                      \
    struct ZELValueRole<Type> {                                                      \
        static constexpr bool kPassedIn = true;                                      \
        static ZELUnicodeString Describe(const Type& value) { return DescribeIt(value); } \
    };

#define ZEL_GIVES_HELD(Itf) \
    template <>             \
    inline constexpr bool kZELGivesHeld<Itf> = true;
#define ZEL_TAKES_HELD(Itf) \
    template <>             \
    inline constexpr bool kZELTakesHeld<Itf> = true;
