// The printing steps of one traced call: the header box, the argument lines, the real
// call between them, and the result through the error dump. The traced course
// (ZELTracedCourse.h) goes through them for every operation of the module, so whatever
// every traced call does is done here once:
//
//     TracedCall call(title, receiver);    // the header box
//     call.Input(0, text);                 // an input line: "0+ ..."
//     hr = call.Call(realCall);            // whatever it traces nests here
//     call.Output(1, text);                // an output line: "1* ..."
//     return call.Finish(hr);              // the error dump when hr is negative
//
// A callback wrapper without a client object ends with NoClientObject() (S_OK, no
// dump), a debug object without a real one with NoRealObject() (E_FAIL, dumped).
// Argument indexes are positions in the operation's argument list, from 0.
//
// When a trace record is written (ZELTraceRecord.h), each call is also one event of it,
// carrying what the call prints, unfolded; the printed trace stays as it is. When the
// client's stack is asked for (ZELClientStack.h), it follows the last line of a call
// whose end is shown (in its piece, with thread numbers).
//
// A trace filter (ZELTraceFocus.h) may hide the call: it then prints and records
// nothing, and the course describes nothing for it (Prints()); or make it wait for its
// result: nothing until it fails, then its whole block, after a line naming the
// waiting calls it ran inside (Reveal()). With thread numbers (ZELTraceOutput.h) the
// header and inputs are written as one piece before the real call, the outputs and
// dump as another when the call ends.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "ZELClientStack.h"
#include "ZELError.h"
#include "ZELExceptionBarrier.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELScratchText.h"
#include "ZELStructureDescribers.h"
#include "ZELTraceFocus.h"
#include "ZELTraceOutput.h"
#include "ZELTraceRecord.h"
#include "ZELTraceThread.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"
#include "ZELVar.h"

class TracedCall {
public:
    // Prints the header box; `title` is "Interface::Operation" (a literal, whose length
    // is known where it is written, and whose bytes never change: the record keeps its
    // escaped form by its address). Whether the call is shown at all is its title's
    // decision (ZELTraceFocus.h).
    TracedCall(std::string_view title, const ZELUnicodeString& receiver)
        : TracedCall(ZELTraceFocus::Decide(title), title, receiver)
    {
    }
    // The same, the receiver being the object the call is made on: DescribeReceiver of
    // it, put together without a string of its own.
    template <class Held>
    TracedCall(std::string_view title, const ZELVar<Held>& receiver)
        : TracedCall(ZELTraceFocus::Decide(title), title, receiver)
    {
    }
    // The same, decided beforehand (the traced course keeps each operation's decision).
    // A hidden call prints and records nothing, and describes nothing; a call waiting
    // for its result (a filter's `failed`) prints and records its whole block when it
    // fails (Reveal), its receiver described then.
    TracedCall(ZELTraceShow show, std::string_view title, const ZELUnicodeString& receiver) : TracedCall(show, title)
    {
        if (show == ZELTraceShow::Shown) [[likely]] {
            HeadText(receiver.View(), {});
        } else if (show == ZELTraceShow::WhenFailed) {
            Wait(&HeadKeptText, nullptr);
            thread_->waitingReceivers.emplace_back(receiver.View());
        }
    }
    template <class Held>
    TracedCall(ZELTraceShow show, std::string_view title, const ZELVar<Held>& receiver) : TracedCall(show, title)
    {
        if (show == ZELTraceShow::Shown) [[likely]]
            HeadHeld<Held>(*this, &receiver, {});
        else if (show == ZELTraceShow::WhenFailed)
            Wait(&HeadHeld<Held>, &receiver);
    }
    TracedCall(const TracedCall&) = delete;
    TracedCall& operator=(const TracedCall&) = delete;
    ~TracedCall()
    {
        if (!thread_) return;
        if (head_) [[unlikely]]
            EndWaiting();
        if (!thread_->piece.empty()) [[unlikely]]
            WriteTracePiece(*thread_);
    }

    // Whether the call's lines are printed now (a hidden call's never, a waiting one's
    // once it is revealed): what describes a line's text asks first.
    bool Prints() const { return show_ == ZELTraceShow::Shown; }
    // Whether the call waits for its result to be shown.
    bool Waiting() const { return show_ == ZELTraceShow::WhenFailed; }
    // A waiting call that failed: the line naming the waiting calls it ran inside, and
    // its header box, now; from here on it prints as a shown call. The lines it was
    // given while it waited printed nothing: whoever gave them gives them again (the
    // course does, its inputs and its outputs, if any). Finish reveals a waiting call
    // that failed, when no one did before.
    [[gnu::cold, gnu::noinline]] void Reveal() const
    {
        if (!Waiting()) return;
        show_ = ZELTraceShow::Shown;
        const std::string note = TraceInsideNote(*thread_, waitingAt_);
        head_(*this, receiver_, note);
    }

    void Input(unsigned index, const ZELUnicodeString& text) const { InputText(index, text.View()); }
    void Output(unsigned index, const ZELUnicodeString& text) const { OutputText(index, text.View()); }
    // The same for a text that has no string of its own (a code's name).
    void InputText(unsigned index, std::string_view text) const
    {
        if (!Prints()) [[unlikely]]
            return;
        TraceInputText(*thread_, index, text);
        record_.Argument(index, false, text);
    }
    void OutputText(unsigned index, std::string_view text) const
    {
        if (!Prints()) [[unlikely]]
            return;
        TraceOutputText(*thread_, index, text);
        record_.Argument(index, true, text);
    }
    // Input(index, DescribeNode(node)) and Output(index, DescribeNode(node)) without a
    // string of their own.
    template <class Node>
    void InputNode(unsigned index, const ZELVar<Node>& node) const
    {
        ArgumentNode(index, false, node.GetPointer());
    }
    template <class Node>
    void OutputNode(unsigned index, const ZELVar<Node>& node) const
    {
        ArgumentNode(index, true, node.GetPointer());
    }
    // Input(index, QuoteString(text)) and Output(index, QuoteString(text)) without the
    // quoted copy, for texts that can be large.
    void InputQuoted(unsigned index, const ZELUnicodeString& text) const
    {
        if (!Prints()) [[unlikely]]
            return;
        TraceInputQuotedText(*thread_, index, text.View());
        record_.QuotedArgument(index, false, text.View());
    }
    void OutputQuoted(unsigned index, const ZELUnicodeString& text) const
    {
        if (!Prints()) [[unlikely]]
            return;
        TraceOutputQuotedText(*thread_, index, text.View());
        record_.QuotedArgument(index, true, text.View());
    }

    // The real call, between the input lines and the output lines; whatever it prints
    // (a callback into a wrapped client object) nests there. With thread numbers the
    // header and inputs are written as one piece before it. An exception the real
    // object lets out (a client's, out of memory) is its failure, dumped like any other
    // (ZELExceptionBarrier.h).
    template <class RealCall>
    HRESULT Call(RealCall&& realCall) const
    {
        if (thread_ && !thread_->piece.empty()) [[unlikely]]
            WriteTracePiece(*thread_);
        ZEL_BARRIER_RETURN(realCall(), title_, {})
    }

    // Prints the error dump when hr is negative; returns hr unchanged.
    [[nodiscard]] HRESULT Finish(HRESULT hr) const
    {
        if (!Ends(hr)) [[unlikely]]
            return hr;
        record_.Result(hr, errorsBefore_);
        if (FAILED(hr)) DumpErrorIfFailed(hr, errorsBefore_);
        return Ended(hr);
    }
    // The same for the few operations whose failures are not dumped: hr as it is.
    [[nodiscard]] HRESULT FinishWithoutDump(HRESULT hr) const
    {
        if (!Ends(hr)) [[unlikely]]
            return hr;
        record_.Result(hr, errorsBefore_);
        return Ended(hr);
    }
    // The debug object holds no real object: the call fails with E_FAIL.
    [[nodiscard]] HRESULT NoRealObject() const { return Finish(E_FAIL); }
    // A callback wrapper holds no client object: the call succeeds without it.
    [[nodiscard]] HRESULT NoClientObject() const
    {
        if (!Ends(S_OK)) [[unlikely]]
            return S_OK;
        record_.Result(S_OK, errorsBefore_);
        return Ended(S_OK);
    }

private:
    // After the last line of a call whose end is shown: the client's stack, when it is
    // asked for. Never for a hidden call, nor for a waiting one that succeeded.
    HRESULT Ended(HRESULT hr) const
    {
        ZELClientStack::AfterCall(hr, *thread_, record_.Event());
        return hr;
    }

    using Head = void (*)(const TracedCall& call, const void* receiver, std::string_view note);

    TracedCall(ZELTraceShow show, std::string_view title)
        : record_(show != ZELTraceShow::Hidden),
          thread_(show == ZELTraceShow::Hidden ? nullptr : &TheTraceThread()),
          title_(title),
          show_(show),
          errorsBefore_(show == ZELTraceShow::Hidden ? ZELErrorMark() : ZELError::ZELErrorMarkNow())
    {
    }

    // The header box of a receiver given as its text (kept by the thread while the call
    // waits), and of one described in place.
    void HeadText(std::string_view receiver, std::string_view note) const
    {
        TraceCallHeaderText(*thread_, title_, receiver, note);
        record_.Header(title_, receiver);
    }
    static void HeadKeptText(const TracedCall& call, const void*, std::string_view note)
    {
        call.HeadText(call.thread_->waitingReceivers.back(), note);
    }
    template <class Held>
    static void HeadHeld(const TracedCall& call, const void* receiver, std::string_view note)
    {
        ZELScratchText line(*call.thread_);
        line.Text().append(kReceiverLeader);
        const bool plain = AppendReceiverDescription(*static_cast<const ZELVar<Held>*>(receiver), line.Text());
        TraceCallHeaderLine(*call.thread_, call.title_, line.Text(), plain, note);
        call.record_.Header(call.title_, line.View().substr(kReceiverLeader.size()));
    }
    // Keeps what the header box is made of until the result is known.
    [[gnu::noinline]] void Wait(Head head, const void* receiver)
    {
        head_ = head;
        receiver_ = receiver;
        waitingAt_ = thread_->waiting.size();
        thread_->waiting.push_back(title_);
    }
    [[gnu::noinline]] void EndWaiting() const
    {
        thread_->waiting.pop_back();
        if (head_ == &HeadKeptText) thread_->waitingReceivers.pop_back();
    }
    // Whether the call's end is printed and recorded: a shown call's, and a waiting
    // one's when it failed, after its block (revealed here unless the course did).
    bool Ends(HRESULT hr) const
    {
        if (show_ == ZELTraceShow::Shown) [[likely]]
            return true;
        if (show_ == ZELTraceShow::Hidden || SUCCEEDED(hr)) return false;
        Reveal();
        return true;
    }

    template <class Node>
    void ArgumentNode(unsigned index, bool output, Node* node) const
    {
        if (!Prints()) [[unlikely]]
            return;
        ZELScratchText line(*thread_);
        AppendArgumentLeader(line.Text(), index, output);
        const size_t leaderSize = line.Text().size();
        const bool plain = AppendNodeDescription(node, line.Text());
        TraceArgumentLine(*thread_, line.Text(), leaderSize, plain);
        record_.Argument(index, output, line.View().substr(leaderSize));
    }

    // The call's event in the record, begun before anything else of the call (none for
    // a hidden call).
    ZELRecordedCall record_;
    // The thread's trace buffers, looked up once for the whole call; null for a hidden
    // call.
    ZELTraceThread* const thread_;
    const std::string_view title_;
    // A waiting call's header box: how it is made, of what, and its place among the
    // thread's waiting calls (head_ null: the call does not wait).
    Head head_ = nullptr;
    const void* receiver_ = nullptr;
    size_t waitingAt_ = 0;
    mutable ZELTraceShow show_;
    // Where the last errors stood when the call began: its dump shows a message recorded
    // since (by the call, or by a callback or the real object's own work inside it),
    // never one an earlier call left for the same code.
    const ZELErrorMark errorsBefore_;
};

// Resetting the caller's out arguments before anything else: handles to null,
// strings to empty, lists emptied, numbers to 0, booleans to false, pointers to null.
template <class Itf>
void ResetOut(ZELVar<Itf>& handle)
{
    handle = nullptr;
}
inline void ResetOut(ZELUnicodeString& text) { text = ZELUnicodeString(); }
inline void ResetOut(ZELListValZELUnicodeString& list) { list.RemoveAll(); }
template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>
void ResetOut(T& value)
{
    value = T{};
}

template <class... Outs>
void ResetOuts(Outs&... outs)
{
    (ResetOut(outs), ...);
}
