// The part one argument plays in a traced call, chosen by its declared type, the
// direction of the course and its row's marks (ZELRowMarks.h).
//
// An argument's slot takes it from the client and does its steps of the course
// (ZELTracedCourse.h), each a no-op unless its role needs it:
//     Reset()      before the header: an out is reset (0, false, empty, null)
//     Unwrap()     before the input lines: a debug object handed in is turned into the
//                  real object behind it; a failure ends the call
//     Line()       its input line
//     Wrap()       after the input lines: an object going to the real object is wrapped
//                  so that the real object's calls into it are traced; a failure ends
//                  the call before it is made
//     Pass()       what the real call receives
//     Out()        after a successful call: its output line, and the debug object
//                  handed to the client, whose wrapping's result is the call's
//     OutLine()    the output line alone, as Out() prints it: printed again when a
//                  call shown only if it fails is revealed (kLineFirst: the line comes
//                  before the conversion, so it stands when the conversion failed)
//
// A call may print nothing now (TracedCall::Prints): a slot then describes nothing,
// and still does every other step.
//
// By type, in a forwarding course (a debug object calling its real object):
//     const ZELUnicodeString&           0+ quoted (ZELBare: as it is)
//     ZELUnicodeString&                 0* quoted, reset to empty
//     ZELBoolean, bool, (const) &       true / false; uint32_t "%u", int32_t "%d"
//     string lists                      ["a", "b"]; char* its address; ZELError* the
//                                       SAX exception; a memory buffer its content
//     a node in                         unwrapped first, the real node described
//     a node out                        the real node described, then its debug node
//                                       into the client's handle (ZELWrapFirst: the
//                                       other way round)
//     a handle the module hands out     the real object described, then a new debug
//       (list, map, implementation,     object around it into the client's handle
//       cursor, expression, source)
//     an input source in                unwrapped first, the real source's address
//     the client's object in            its address, then wrapped before the call
//       (filter, resolver, handler,
//       stream)
//     the client's object out           a filter: wrapped anew, then the new wrapper's
//                                       address; a handler: the client's own one given
//                                       back by the wrapper the real object holds
//     any other handle                  its address, passed as it is both ways
// In a callback course (a real parser calling the client's object), the parser's
// attribute list and locator are described, then wrapped before the client sees them;
// a node is described and passed as it is; an input source the client answers with is
// described as answered, then unwrapped for the parser.
//
// Each area says what the handles of the interfaces it owns are, in a table of its
// own (ZELAreaRows.h); a handle whose interface no table names does not compile, nor
// does a value of a class type the course does not know.
#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "ZELBaseUnknown.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"

// Which way a course goes: from a debug object to the real object it holds, or from
// a real object to the client's object that a wrapper holds.
enum class ZELFlow { Forward, Callback };
// How a call gets at the held object: a copy of the handle kept for the call (so the
// object stays alive whatever the call does to its wrapper), the member itself, or a
// new handle by query on each call (the interface a debug node or collection is asked
// for every time).
enum class ZELReceiver { Copied, InPlace, Queried };

// ---- what each kind of handle is to the course

// Its address, passed as it is both ways.
struct ZELPlainRole {};
// A node of a family (ZEL_NODES): unwrapped into a handle of the family's base going
// in, wrapped by its kind coming out, described as a node (ZELStructureDescribers.h).
// Family::Unwrap(node, real) and Family::Wrap(real, out) are the area's.
template <class Family>
struct ZELNodeRole : Family {};
// An object the module hands out as a debug object of its own, and for some takes
// back (Unwrap). kKeepsResult: the call's own success code survives the wrapping.
template <class Itf, ZELUnicodeString (*DescribeIt)(const ZELVar<Itf>&),
          HRESULT (*WrapIt)(const ZELVar<Itf>&, ZELVar<Itf>&), bool KeepsResult = false, auto UnwrapIt = nullptr>
struct ZELHandedOutRole {
    static ZELUnicodeString Describe(const ZELVar<Itf>& real) { return DescribeIt(real); }
    static HRESULT Wrap(const ZELVar<Itf>& real, ZELVar<Itf>& out) { return WrapIt(real, out); }
    static HRESULT Unwrap(const ZELVar<Itf>& debug, ZELVar<Itf>& out) { return UnwrapIt(debug, out); }
    static constexpr bool kKeepsResult = KeepsResult;
    static constexpr bool kUnwraps = !std::is_same_v<decltype(UnwrapIt), std::nullptr_t>;
};
// An object of the client's, wrapped before a real object sees it. Coming back out of
// a real object it is the client's own one again, given back through its wrapper's
// local interface Dbg; or, with Dbg void, wrapped anew.
template <class Itf, HRESULT (*WrapIt)(const ZELVar<Itf>&, ZELVar<Itf>&), class Dbg = void>
struct ZELClientRole {
    static HRESULT Wrap(const ZELVar<Itf>& client, ZELVar<Itf>& out) { return WrapIt(client, out); }
    using GivenBackThrough = Dbg;
};

// The role of the handles of Itf: Type. Declared by the table of the area that owns
// Itf; the base object of every interface is passed as it is.
template <class Itf>
struct ZELHandleRole;
#define ZEL_HANDLE_ROLE(Itf, ...) \
    template <>                   \
    struct ZELHandleRole<Itf> {   \
        using Type = __VA_ARGS__; \
    };
ZEL_HANDLE_ROLE(ZELBaseUnknown, ZELPlainRole)

// A value of a class type an area owns: Describe(value) is its text; kPassedIn, that a
// reference to it the call may write through is still an input (a client's buffer).
template <class Value>
struct ZELValueRole;

// The module's own interfaces whose one operation gives the held handle (a local debug
// interface's GetWrapped), or takes it (a factory's SetRealFactory): not traced.
template <class Itf>
inline constexpr bool kZELGivesHeld = false;
template <class Itf>
inline constexpr bool kZELTakesHeld = false;

// ---- the text of a value whose type decides it

namespace ZELRoleDetail {

inline ZELUnicodeString DescribeValue(ZELBoolean value) { return DescribeBool(value); }
inline ZELUnicodeString DescribeValue(bool value) { return DescribeBool(value); }
inline ZELUnicodeString DescribeValue(uint32_t value) { return DescribeUnsigned(value); }
inline ZELUnicodeString DescribeValue(int32_t value) { return DescribeInt(value); }
inline ZELUnicodeString DescribeValue(const ZELListValZELUnicodeString& list) { return DescribeStringList(list); }
inline ZELUnicodeString DescribeValue(const ZELError* exception) { return DescribeSAXException(exception); }
inline ZELUnicodeString DescribeValue(const char* buffer) { return DescribePointer(buffer, ZELAddressKind::Memory); }
template <class Value>
    requires requires(const Value& value) { ZELValueRole<Value>::Describe(value); }
ZELUnicodeString DescribeValue(const Value& value)
{
    return ZELValueRole<Value>::Describe(value);
}

inline void Print(const TracedCall& call, std::size_t index, bool output, const ZELUnicodeString& text)
{
    if (output)
        call.Output(static_cast<unsigned>(index), text);
    else
        call.Input(static_cast<unsigned>(index), text);
}
inline void Print(const TracedCall& call, std::size_t index, bool output, std::string_view text)
{
    if (output)
        call.OutputText(static_cast<unsigned>(index), text);
    else
        call.InputText(static_cast<unsigned>(index), text);
}

template <class Itf>
struct IsHandle : std::false_type {};
template <class Itf>
struct IsHandle<ZELVar<Itf>> : std::true_type {
    using Interface = Itf;
};

}  // namespace ZELRoleDetail

// ---- slots
//
// Each slot says what it does in kSays, for the text of a resolved course
// (ZELCourseText.h).

// The steps a slot leaves out.
struct ZELSlotSteps {
    static constexpr bool kOut = false;       // an out argument
    static constexpr bool kConverts = false;  // Out() does more than print a line
    static constexpr bool kLineFirst = true;  // Out() prints before it converts
    void Reset() {}
    HRESULT Unwrap() { return S_OK; }
    void Line(const TracedCall&, std::size_t) const {}
    HRESULT Wrap() { return S_OK; }
    HRESULT Out(const TracedCall&, std::size_t, HRESULT hr) { return hr; }
    void OutLine(const TracedCall&, std::size_t) const {}
};

// A value described by its type, passed as it is.
template <class Client>
struct ZELValueIn : ZELSlotSteps {
    static constexpr std::string_view kSays = "a value in, described by its type";
    Client& value;
    explicit ZELValueIn(Client& client) : value(client) {}
    void Line(const TracedCall& call, std::size_t i) const
    {
        ZELRoleDetail::Print(call, i, false, ZELRoleDetail::DescribeValue(value));
    }
    Client& Pass() const { return value; }
};
// An out value or text: the client's own variable, reset, and described after the
// call (a text quoted without a copy: a written document can be megabytes).
template <class Client>
struct ZELValueOut : ZELSlotSteps {
    static constexpr std::string_view kSays = "a value out, reset, described by its type after the call";
    static constexpr bool kOut = true;
    Client& value;
    explicit ZELValueOut(Client& client) : value(client) {}
    void Reset() { ResetOut(value); }
    HRESULT Out(const TracedCall& call, std::size_t i, HRESULT hr)
    {
        OutLine(call, i);
        return hr;
    }
    void OutLine(const TracedCall& call, std::size_t i) const
    {
        if (!call.Prints()) [[unlikely]]
            return;
        if constexpr (std::is_same_v<Client, ZELUnicodeString>)
            call.OutputQuoted(static_cast<unsigned>(i), value);
        else
            ZELRoleDetail::Print(call, i, true, ZELRoleDetail::DescribeValue(value));
    }
    Client& Pass() const { return value; }
};

// A text in: quoted, without a copy; or as it is.
template <bool Bare>
struct ZELTextIn : ZELSlotSteps {
    static constexpr std::string_view kSays = Bare ? "a text in, as it is" : "a text in, quoted";
    const ZELUnicodeString& text;
    explicit ZELTextIn(const ZELUnicodeString& client) : text(client) {}
    void Line(const TracedCall& call, std::size_t i) const
    {
        if constexpr (Bare)
            call.Input(static_cast<unsigned>(i), text);
        else
            call.InputQuoted(static_cast<unsigned>(i), text);
    }
    const ZELUnicodeString& Pass() const { return text; }
};

// A handle passed as it is, described by its address (any other handle) or as a node
// (one a real object hands to the client's node filter).
template <class Itf, bool Node = false>
struct ZELHandleAsItIs : ZELSlotSteps {
    static constexpr std::string_view kSays =
        Node ? "a node in, described, passed as it is" : "a handle in, its address, passed as it is";
    const ZELVar<Itf>& handle;
    explicit ZELHandleAsItIs(const ZELVar<Itf>& client) : handle(client) {}
    void Line(const TracedCall& call, std::size_t i) const
    {
        if constexpr (Node)
            call.InputNode(static_cast<unsigned>(i), handle);
        else
            call.Input(static_cast<unsigned>(i), DescribeHandle(handle));
    }
    const ZELVar<Itf>& Pass() const { return handle; }
};
// Any other handle out: the client's own, described by its address.
template <class Itf>
struct ZELPlainOut : ZELSlotSteps {
    static constexpr std::string_view kSays = "a handle out, reset, its address after the call";
    static constexpr bool kOut = true;
    ZELVar<Itf>& handle;
    explicit ZELPlainOut(ZELVar<Itf>& client) : handle(client) {}
    void Reset() { handle = nullptr; }
    HRESULT Out(const TracedCall& call, std::size_t i, HRESULT hr)
    {
        OutLine(call, i);
        return hr;
    }
    void OutLine(const TracedCall& call, std::size_t i) const
    {
        if (call.Prints()) [[likely]]
            call.Output(static_cast<unsigned>(i), DescribeHandle(handle));
    }
    ZELVar<Itf>& Pass() const { return handle; }
};

// A handle the client passes, and the one (Passed) the call gets in its place.
template <class Itf, class Passed = ZELVar<Itf>>
struct ZELHandleIn : ZELSlotSteps {
    const ZELVar<Itf>& client;
    Passed passed;
    explicit ZELHandleIn(const ZELVar<Itf>& handle) : client(handle) {}
    const Passed& Pass() const { return passed; }
};
// A handle out: the call fills one of the slot's own, and Out() hands the client what
// becomes of it.
template <class Itf>
struct ZELHandleOut : ZELSlotSteps {
    static constexpr bool kOut = true;
    static constexpr bool kConverts = true;
    ZELVar<Itf>& client;
    ZELVar<Itf> returned;
    explicit ZELHandleOut(ZELVar<Itf>& handle) : client(handle) {}
    void Reset() { client = nullptr; }
    ZELVar<Itf>& Pass() { return returned; }
};

// A node handed to a real object: the real node behind the client's debug node, under
// the interface the operation declares (by query, as every conversion of a handle).
template <class Itf, class Role, bool AsPassed>
struct ZELNodeIn : ZELHandleIn<Itf, ZELVar<typename Role::Real>> {
    static constexpr std::string_view kSays = AsPassed ? "a node in, unwrapped, described as the client passed it"
                                                       : "a node in, unwrapped, the real node described";
    using Real = typename Role::Real;
    using ZELHandleIn<Itf, ZELVar<Real>>::ZELHandleIn;
    HRESULT Unwrap() { return Role::Unwrap(this->client, this->passed); }
    void Line(const TracedCall& call, std::size_t i) const
    {
        if constexpr (AsPassed)
            call.InputNode(static_cast<unsigned>(i), this->client);
        else
            call.InputNode(static_cast<unsigned>(i), this->passed);
    }
    decltype(auto) Pass() const
    {
        if constexpr (std::is_same_v<Itf, Real>)
            return (this->passed);
        else
            return ZELVar<Itf>(this->passed);
    }
};
// A node a real object gives back: described, and its debug node into the client's
// handle, in either order.
template <class Itf, class Role, bool WrapFirst>
struct ZELNodeOut : ZELHandleOut<Itf> {
    static constexpr std::string_view kSays = WrapFirst
                                                  ? "a node out, reset, wrapped by its kind, then described"
                                                  : "a node out, reset, described, then wrapped by its kind";
    using ZELHandleOut<Itf>::ZELHandleOut;
    static constexpr bool kLineFirst = !WrapFirst;
    HRESULT Out(const TracedCall& call, std::size_t i, HRESULT)
    {
        if constexpr (WrapFirst) {
            const HRESULT wrapped = Role::Wrap(this->returned, this->client);
            if (SUCCEEDED(wrapped)) OutLine(call, i);
            return wrapped;
        } else {
            OutLine(call, i);
            return Role::Wrap(this->returned, this->client);
        }
    }
    void OutLine(const TracedCall& call, std::size_t i) const { call.OutputNode(static_cast<unsigned>(i), this->returned); }
};

// An object the module hands out: the real one described, then a debug object around
// it into the client's handle (WhenSet: only when there is one).
template <class Itf, class Role, bool WhenSet>
struct ZELHandedOut : ZELHandleOut<Itf> {
    static constexpr std::string_view kSays =
        WhenSet ? "an object out, reset, described and wrapped in a debug object when one came back"
                : "an object out, reset, described, then wrapped in a debug object";
    using ZELHandleOut<Itf>::ZELHandleOut;
    HRESULT Out(const TracedCall& call, std::size_t i, HRESULT hr)
    {
        if constexpr (WhenSet)
            if (!this->returned) return hr;
        OutLine(call, i);
        const HRESULT wrapped = Role::Wrap(this->returned, this->client);
        if constexpr (Role::kKeepsResult)
            return FAILED(wrapped) ? wrapped : hr;
        else
            return wrapped;
    }
    void OutLine(const TracedCall& call, std::size_t i) const
    {
        if constexpr (WhenSet)
            if (!this->returned) return;
        if (call.Prints()) [[likely]]
            call.Output(static_cast<unsigned>(i), Role::Describe(this->returned));
    }
};
// A debug object of the module's handed in: the real object behind it.
template <class Itf, class Role>
struct ZELUnwrappedIn : ZELHandleIn<Itf> {
    static constexpr std::string_view kSays = "a debug object in, unwrapped, the real object's address";
    using ZELHandleIn<Itf>::ZELHandleIn;
    HRESULT Unwrap() { return Role::Unwrap(this->client, this->passed); }
    void Line(const TracedCall& call, std::size_t i) const
    {
        call.Input(static_cast<unsigned>(i), DescribeHandle(this->passed));
    }
};
// A real object handed to the client's object (a callback's attribute list or
// locator): described, then wrapped before the client sees it.
template <class Itf, class Role>
struct ZELHandedIn : ZELHandleIn<Itf> {
    static constexpr std::string_view kSays = "a real object in, described, then wrapped for the client";
    using ZELHandleIn<Itf>::ZELHandleIn;
    void Line(const TracedCall& call, std::size_t i) const
    {
        call.Input(static_cast<unsigned>(i), Role::Describe(this->client));
    }
    HRESULT Wrap() { return Role::Wrap(this->client, this->passed); }
};
// What the client's object answers a real one with (a resolver's input source): the
// answer described, then the real object behind it for the real one.
template <class Itf, class Role>
struct ZELAnswered : ZELHandleOut<Itf> {
    static constexpr std::string_view kSays = "the client's answer, reset, its address, then unwrapped";
    using ZELHandleOut<Itf>::ZELHandleOut;
    HRESULT Out(const TracedCall& call, std::size_t i, HRESULT)
    {
        OutLine(call, i);
        return Role::Unwrap(this->returned, this->client);
    }
    void OutLine(const TracedCall& call, std::size_t i) const
    {
        if (call.Prints()) [[likely]]
            call.Output(static_cast<unsigned>(i), DescribeHandle(this->returned));
    }
};

// The client's object handed to a real one: its address, then wrapped.
template <class Itf, class Role>
struct ZELClientIn : ZELHandleIn<Itf> {
    static constexpr std::string_view kSays = "the client's object in, its address, then wrapped";
    using ZELHandleIn<Itf>::ZELHandleIn;
    void Line(const TracedCall& call, std::size_t i) const
    {
        call.Input(static_cast<unsigned>(i), DescribeHandle(this->client));
    }
    HRESULT Wrap() { return Role::Wrap(this->client, this->passed); }
};
// The client's object coming back out of a real one: wrapped anew, then the new
// wrapper's address; or the client's own one, given back by the wrapper the real
// object holds (none held: no line; a wrapper of someone else's: the query fails).
template <class Itf, class Role>
struct ZELClientOut : ZELHandleOut<Itf> {
    static constexpr std::string_view kSays =
        std::is_void_v<typename Role::GivenBackThrough>
            ? "the client's object out, reset, wrapped anew, the wrapper's address"
            : "the client's object out, reset, given back by its wrapper, its address";
    using ZELHandleOut<Itf>::ZELHandleOut;
    static constexpr bool kLineFirst = false;
    HRESULT Out(const TracedCall& call, std::size_t i, HRESULT hr)
    {
        using Dbg = typename Role::GivenBackThrough;
        HRESULT given = hr;
        if constexpr (std::is_void_v<Dbg>) {
            given = Role::Wrap(this->returned, this->client);
        } else {
            if (!this->returned) return hr;
            ZELVar<Dbg> wrapper;
            const HRESULT query = this->returned->QueryInterface(Dbg::GetIID(), wrapper.OutPointer());
            if (FAILED(query) || !wrapper) return query;
            given = wrapper->GetWrapped(this->client);
        }
        if (SUCCEEDED(given)) OutLine(call, i);
        return given;
    }
    void OutLine(const TracedCall& call, std::size_t i) const
    {
        if constexpr (!std::is_void_v<typename Role::GivenBackThrough>)
            if (!this->returned) return;  // none held: no line
        if (call.Prints()) [[likely]]
            call.Output(static_cast<unsigned>(i), DescribeHandle(this->client));
    }
};

// ---- the slot of argument I

namespace ZELRoleDetail {

// A value an area says is read through its reference (ZELValueRole::kPassedIn).
template <class Value>
inline constexpr bool kPassedIn = requires { requires ZELValueRole<Value>::kPassedIn; };
// A value of a type the course knows, or whose area says what it is.
template <class Value>
inline constexpr bool kKnownValue = !std::is_class_v<Value> || std::is_same_v<Value, ZELUnicodeString> ||
                                    std::is_same_v<Value, ZELListValZELUnicodeString> ||
                                    requires { sizeof(ZELValueRole<Value>); };

template <class Param>
inline constexpr bool kIsOut = std::is_lvalue_reference_v<Param> &&
                               !std::is_const_v<std::remove_reference_t<Param>> &&
                               !kPassedIn<std::remove_cvref_t<Param>>;

template <class Role>
inline constexpr bool kIsNodeRole = false;
template <class Family>
inline constexpr bool kIsNodeRole<ZELNodeRole<Family>> = true;

// The role a ZELPlays mark gives, else the interface's.
template <class Plays, class Itf>
struct RoleOf {
    using Type = typename Plays::Played;
};
template <class Itf>
struct RoleOf<void, Itf> {
    using Type = typename ZELHandleRole<Itf>::Type;
};

template <class Itf, bool Out, ZELFlow Flow, class Row, std::size_t I>
auto HandleSlot()
{
    using Role = typename RoleOf<typename Row::template Plays<I>, Itf>::Type;
    if constexpr (std::is_same_v<Role, ZELPlainRole>) {
        if constexpr (Out)
            return std::type_identity<ZELPlainOut<Itf>>{};
        else
            return std::type_identity<ZELHandleAsItIs<Itf>>{};
    } else if constexpr (kIsNodeRole<Role>) {
        if constexpr (Flow == ZELFlow::Forward && Out)
            return std::type_identity<ZELNodeOut<Itf, Role, Row::kWrapFirst>>{};
        else if constexpr (Flow == ZELFlow::Forward)
            return std::type_identity<ZELNodeIn<Itf, Role, Row::template kAsPassed<I>>>{};
        else if constexpr (!Out)
            return std::type_identity<ZELHandleAsItIs<Itf, true>>{};
        else
            static_assert(!Out, "a callback gives no node back");
    } else if constexpr (requires { typename Role::GivenBackThrough; }) {
        static_assert(Flow == ZELFlow::Forward, "a client's object passes only between a debug object and a real one");
        if constexpr (Out)
            return std::type_identity<ZELClientOut<Itf, Role>>{};
        else
            return std::type_identity<ZELClientIn<Itf, Role>>{};
    } else if constexpr (Flow == ZELFlow::Forward && Out) {
        return std::type_identity<ZELHandedOut<Itf, Role, Row::template kPrintedWhenSet<I>>>{};
    } else if constexpr (Flow == ZELFlow::Forward) {
        if constexpr (Role::kUnwraps)
            return std::type_identity<ZELUnwrappedIn<Itf, Role>>{};
        else
            return std::type_identity<ZELHandleAsItIs<Itf>>{};
    } else if constexpr (!Out) {
        return std::type_identity<ZELHandedIn<Itf, Role>>{};
    } else {
        static_assert(Role::kUnwraps, "a callback answers only with objects the module can unwrap");
        return std::type_identity<ZELAnswered<Itf, Role>>{};
    }
}

template <class Param, ZELFlow Flow, class Row, std::size_t I>
auto Slot()
{
    using Value = std::remove_cvref_t<Param>;
    constexpr bool out = kIsOut<Param>;
    if constexpr (IsHandle<Value>::value) {
        return HandleSlot<typename IsHandle<Value>::Interface, out, Flow, Row, I>();
    } else {
        static_assert(kKnownValue<Value>, "a value of a class type needs its area's ZEL_VALUE_PASSED_IN row");
        if constexpr (std::is_same_v<Value, ZELUnicodeString> && !out)
            return std::type_identity<ZELTextIn<Row::template kBare<I>>>{};
        else if constexpr (out)
            return std::type_identity<ZELValueOut<std::remove_reference_t<Param>>>{};
        else
            return std::type_identity<ZELValueIn<std::remove_reference_t<Param>>>{};
    }
}

}  // namespace ZELRoleDetail

// The slot of argument I of Operation, declared as Param.
template <class Param, ZELFlow Flow, class Row, std::size_t I>
using ZELSlotOf = typename decltype(ZELRoleDetail::Slot<Param, Flow, Row, I>())::type;
