// The course of one traced call, written once for every operation of every debug
// class: ZELDbgObject.h routes each operation here with its identity, and the
// argument roles (ZELArgumentRoles.h) and the row's marks (ZELRowMarks.h) fill it in.
//
//   1. the held object for the call (Receiver), before anything else: the call may
//      release the debug object itself (n->GetNextSibling(n)), and nothing after this
//      touches it
//   2. the outs reset
//   3. the header box: the title and the held object's description
//   4. no held object, or one that does not answer the operation's interface: E_FAIL
//      with the dump (a callback's wrapper: S_OK, no dump)
//   5. debug objects handed in unwrapped; the first failure ends the call
//   6. one input line per input, by argument position from 0
//   7. the client's objects wrapped for the real object; a failure ends the call
//   8. the real call
//   9. on success, one output line per out, each debug object handed back; the
//      wrapping's result is the call's
//  10. the result through the error dump
//
// Every line goes through TracedCall, and the real call through TracedCall::Call.
// Whether the call is shown is its operation's decision, kept beside it
// (ZELTraceFocus.h): a hidden call goes through the same steps and describes nothing;
// one that waits for its result has its box and lines printed once it has failed.
//
// The module's own interfaces are not traced: a local debug interface's GetWrapped
// gives the held handle, a factory's debug interface's SetRealFactory or
// SetRealBuilder takes it (with the held handle's converting assignment).
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ZELArgumentRoles.h"
#include "ZELCourseText.h"
#include "ZELRowMarks.h"
#include "ZELStructureDescribers.h"
#include "ZELTraceFocus.h"
#include "ZELTracedCall.h"

// Names the interface of the operation a call is for (Receiver(ZELFor<Itf>{})).
template <class Itf>
struct ZELFor {};

// `held` seen as Itf: the very handle when it is one (no count changes hands), else a
// new handle by query.
template <class Itf, class Held>
decltype(auto) ZELHeldAs(const ZELVar<Held>& held)
{
    if constexpr (std::derived_from<Held, Itf>)
        return (held);
    else
        return ZELVar<Itf>(held);
}

namespace ZELCourseDetail {

// The header box: a receiver described in place (a node) straight into the thread's
// buffer; anything else by its receiver text. A call that is not shown now describes
// nothing (a waiting one, when it fails).
template <class Held>
TracedCall Open(ZELTraceShow show, std::string_view title, const ZELVar<Held>& held)
{
    if constexpr (!kZELReceiverInPlace<Held>)
        if (show == ZELTraceShow::Shown) [[likely]]
            return TracedCall(show, title, DescribeReceiver(held));
    return TracedCall(show, title, held);
}

template <class Row, std::size_t I, class Slot, class Client>
void Reset(Slot& slot, Client& client)
{
    if constexpr (Row::template kKept<I>) {
        return;
    } else if constexpr (!std::is_void_v<typename Row::template Reset<I>>) {
        client = Row::template Reset<I>::kValue;
    } else {
        slot.Reset();
    }
}

// A ZELDescribed mark's text, of the argument or of all of them.
template <class Describer, std::size_t I, class... Args>
decltype(auto) Describe(Args&... args)
{
    constexpr auto describe = Describer::kValue;
    if constexpr (std::is_invocable_v<decltype(describe), Args&...>)
        return describe(args...);
    else
        return describe(std::get<I>(std::tie(args...)));
}

template <class Row, std::size_t I, class Slot, class... Args>
void Line(const TracedCall& call, const Slot& slot, Args&... args)
{
    if (!call.Prints()) [[unlikely]]
        return;
    if constexpr (Row::template kUnprinted<I> || Slot::kOut) {
        return;
    } else if constexpr (!std::is_void_v<typename Row::template Described<I>>) {
        ZELRoleDetail::Print(call, I, false, Describe<typename Row::template Described<I>, I>(args...));
    } else {
        slot.Line(call, I);
    }
}

template <class Row, std::size_t I, class Slot, class... Args>
HRESULT Out(const TracedCall& call, Slot& slot, HRESULT hr, Args&... args)
{
    if constexpr (Row::template kUnprinted<I>) {
        static_assert(!Slot::kConverts, "an object handed back has its line");
        return hr;
    } else if constexpr (!std::is_void_v<typename Row::template Described<I>>) {
        static_assert(!Slot::kConverts, "an object handed back is described by its role");
        if constexpr (Slot::kOut)
            if (call.Prints()) [[likely]]
                ZELRoleDetail::Print(call, I, true, Describe<typename Row::template Described<I>, I>(args...));
        return hr;
    } else {
        return slot.Out(call, I, hr);
    }
}

// The output line of argument I, as Out printed it (or would have: for a waiting call
// revealed after its out steps).
template <class Row, std::size_t I, class Slot, class... Args>
void OutLine(const TracedCall& call, const Slot& slot, Args&... args)
{
    if constexpr (Row::template kUnprinted<I> || !Slot::kOut) {
        return;
    } else if constexpr (!std::is_void_v<typename Row::template Described<I>>) {
        ZELRoleDetail::Print(call, I, true, Describe<typename Row::template Described<I>, I>(args...));
    } else {
        slot.OutLine(call, I);
    }
}

// A waiting call that failed (TracedCall::Reveal): its box, then the lines the course
// had come to, printed now: the input lines of the first `lines` arguments and the
// output lines of the out steps begun, the last one's only when it prints its line
// before the conversion that failed.
template <class Row, class Slots, class... Args, std::size_t... I>
void Reveal(std::index_sequence<I...>, const TracedCall& call, const Slots& slots, std::size_t lines,
            std::size_t outs, Args&... args)
{
    call.Reveal();
    ((I < lines ? Line<Row, I>(call, std::get<I>(slots), args...) : void()), ...);
    [[maybe_unused]] const auto outLine = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
        using Slot = std::tuple_element_t<J, Slots>;
        if (J + 1 < outs || (J + 1 == outs && Slot::kLineFirst)) OutLine<Row, J>(call, std::get<J>(slots), args...);
    };
    (outLine(std::integral_constant<std::size_t, I>{}), ...);
}

// The course itself. It is one function for every operation of a class that has the
// same parameter types and marks (a debug node's string getters share one): the title
// and the member pointer come as arguments, as they would to a hand-written helper,
// and the code stays as small as one.
//
// The held object is asked for the operation's interface at one point of the steps:
// before the first line (the usual course: no held object, or one without the
// interface, is step 4), or after line kQueryAfter (a held object is needed first;
// one without the interface then fails the call). The debug objects handed in are
// unwrapped all before the first line, or each right before its own (ZELUnwrapEach).
template <class Class, class Row, class Member, class Held, class... Args, std::size_t... I>
HRESULT Trace(std::index_sequence<I...> indexes, ZELTraceShow show, std::string_view title, Member member,
              const Held& held, Args&... args)
{
    using Course = typename Class::ZELCourse;
    using Itf = typename ZELMemberOperation<Member>::Interface;
    using Params = typename ZELMemberOperation<Member>::Parameters;
    constexpr bool queryFirst = Row::kQueryAfter == kNoArgument;

    // Steps 2 and 3.
    std::tuple<ZELSlotOf<std::tuple_element_t<I, Params>, Course::kFlow, Row, I>...> slots{args...};
    (Reset<Row, I>(std::get<I>(slots), args), ...);
    const TracedCall call = Open(show, title, held);
    std::size_t linesRun = 0;  // the input lines the course has come to
    std::size_t outsRun = 0;   // the out steps it has begun
    const auto finish = [&](HRESULT hr) {
        if (FAILED(hr) && call.Waiting()) [[unlikely]]
            Reveal<Row>(indexes, call, slots, linesRun, outsRun, args...);
        return Row::kWithoutDump ? call.FinishWithoutDump(hr) : call.Finish(hr);
    };

    // Step 4: the real object, as the operation's interface; the very held handle where
    // it is one already (no count changes hands), else a new one by query.
    auto&& real = [&]() -> decltype(auto) {
        if constexpr (queryFirst)
            return ZELHeldAs<Itf>(held);
        else
            return ZELVar<Itf>();
    }();
    if (!(queryFirst ? bool(real) : bool(held))) {
        if constexpr (Row::kWithoutDump) return call.FinishWithoutDump(E_FAIL);
        else if constexpr (!Course::kFailsWithoutObject) return call.NoClientObject();
        else return call.NoRealObject();
    }
    HRESULT hr = S_OK;
    const auto query = [&] {
        if constexpr (!queryFirst) {
            real = ZELVar<Itf>(held);
            if (!real) hr = E_FAIL;
        }
        return SUCCEEDED(hr);
    };

    // Steps 5 and 6, the query where a mark puts it.
    if constexpr (!Row::kUnwrapEach)
        if (!(SUCCEEDED(hr = std::get<I>(slots).Unwrap()) && ...)) return finish(hr);
    [[maybe_unused]] const auto step = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
        if constexpr (Row::kUnwrapEach)
            if (FAILED(hr = std::get<J>(slots).Unwrap())) return false;
        Line<Row, J>(call, std::get<J>(slots), args...);
        linesRun = J + 1;
        if constexpr (Row::kQueryAfter == J) return query();
        return true;
    };
    if (!(step(std::integral_constant<std::size_t, I>{}) && ...)) return finish(hr);
    if constexpr (Row::kQueryAfter == Row::kAfterAll)
        if (!query()) return finish(hr);

    // Step 7, then the real call (step 8), on success step 9, and step 10.
    if (!(SUCCEEDED(hr = std::get<I>(slots).Wrap()) && ...)) return finish(hr);
    hr = call.Call([&] {
        if constexpr (!std::is_void_v<typename Row::CallThrough>)
            return Row::CallThrough::kValue(*real.GetPointer(), std::get<I>(slots).Pass()...);
        else
            return (real.GetPointer()->*member)(std::get<I>(slots).Pass()...);
    });
    if (SUCCEEDED(hr))
        (void)(SUCCEEDED((outsRun = I + 1, hr = Out<Row, I>(call, std::get<I>(slots), hr, args...))) && ...);
    return finish(hr);
}

template <class... Args>
decltype(auto) First(Args&... args)
{
    return std::get<0>(std::tie(args...));
}

}  // namespace ZELCourseDetail

// The course of Operation on `self`, an object of Class (ZELDbgObject.h).
template <class Class, class Operation, class... Args>
HRESULT ZELRunCourse(Class& self, Args&... args)
{
    using Itf = typename Operation::Interface;
    if constexpr (kZELGivesHeld<Itf>) {
        static_assert(sizeof...(Args) == 1);
        ZELCourseDetail::First(args...) = self.Held();
        return S_OK;
    } else if constexpr (kZELTakesHeld<Itf>) {
        static_assert(sizeof...(Args) == 1);
        self.SetHeld(ZELCourseDetail::First(args...));
        return S_OK;
    } else {
        static_assert(sizeof...(Args) == Operation::kArity);
#ifndef NDEBUG
        ZELPrintCourseOnce<Class, Operation>(ZELTitleOf<Class, Operation>::kText);
#endif
        decltype(auto) held = self.Receiver(ZELFor<Itf>{});
        constexpr std::string_view title = ZELTitleOf<Class, Operation>::kText;
        return ZELCourseDetail::Trace<Class, ZELRowOf<Class, Operation>>(
            std::index_sequence_for<Args...>{}, ZELFocusOf<Class, Operation>::cache.Get(title), title,
            Operation::kMember, held, args...);
    }
}
