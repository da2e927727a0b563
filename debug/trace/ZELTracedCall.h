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
// client's stack is asked for (ZELClientStack.h), it follows the call's last line.
#pragma once

#include <string_view>
#include <type_traits>

#include "ZELClientStack.h"
#include "ZELError.h"
#include "ZELExceptionBarrier.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELScratchText.h"
#include "ZELStructureDescribers.h"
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
    // escaped form by its address).
    TracedCall(std::string_view title, const ZELUnicodeString& receiver) : thread_(TheTraceThread()), title_(title)
    {
        TraceCallHeaderText(thread_, title, receiver.View());
        record_.Header(title, receiver.View());
    }
    // The same, the receiver being the object the call is made on: DescribeReceiver of
    // it, put together without a string of its own.
    template <class Held>
    TracedCall(std::string_view title, const ZELVar<Held>& receiver) : thread_(TheTraceThread()), title_(title)
    {
        ZELScratchText line(thread_);
        line.Text().append(kReceiverLeader);
        const bool plain = AppendReceiverDescription(receiver, line.Text());
        TraceCallHeaderLine(thread_, title, line.Text(), plain);
        record_.Header(title, line.View().substr(kReceiverLeader.size()));
    }
    TracedCall(const TracedCall&) = delete;
    TracedCall& operator=(const TracedCall&) = delete;

    void Input(unsigned index, const ZELUnicodeString& text) const
    {
        TraceInputText(thread_, index, text.View());
        record_.Argument(index, false, text.View());
    }
    void Output(unsigned index, const ZELUnicodeString& text) const { OutputText(index, text.View()); }
    // The same for a text that has no string of its own (a code's name).
    void InputText(unsigned index, std::string_view text) const
    {
        TraceInputText(thread_, index, text);
        record_.Argument(index, false, text);
    }
    void OutputText(unsigned index, std::string_view text) const
    {
        TraceOutputText(thread_, index, text);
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
        TraceInputQuotedText(thread_, index, text.View());
        record_.QuotedArgument(index, false, text.View());
    }
    void OutputQuoted(unsigned index, const ZELUnicodeString& text) const
    {
        TraceOutputQuotedText(thread_, index, text.View());
        record_.QuotedArgument(index, true, text.View());
    }

    // The real call, between the input lines and the output lines; whatever it prints
    // (a callback into a wrapped client object) nests there. An exception the real
    // object lets out (a client's, out of memory) is its failure, dumped like any other
    // (ZELExceptionBarrier.h).
    template <class RealCall>
    HRESULT Call(RealCall&& realCall) const
    {
        ZEL_BARRIER_RETURN(realCall(), title_, {})
    }

    // Prints the error dump when hr is negative; returns hr unchanged.
    [[nodiscard]] HRESULT Finish(HRESULT hr) const
    {
        record_.Result(hr, errorsBefore_);
        if (FAILED(hr)) DumpErrorIfFailed(hr, errorsBefore_);
        return Ended(hr);
    }
    // The same for the few operations whose failures are not dumped: hr as it is.
    [[nodiscard]] HRESULT FinishWithoutDump(HRESULT hr) const
    {
        record_.Result(hr, errorsBefore_);
        return Ended(hr);
    }
    // The debug object holds no real object: the call fails with E_FAIL.
    [[nodiscard]] HRESULT NoRealObject() const { return Finish(E_FAIL); }
    // A callback wrapper holds no client object: the call succeeds without it.
    [[nodiscard]] HRESULT NoClientObject() const
    {
        record_.Result(S_OK, errorsBefore_);
        return Ended(S_OK);
    }

private:
    // After the call's last line: the client's stack, when it is asked for.
    HRESULT Ended(HRESULT hr) const
    {
        ZELClientStack::AfterCall(hr, thread_, record_.Event());
        return hr;
    }

    template <class Node>
    void ArgumentNode(unsigned index, bool output, Node* node) const
    {
        ZELScratchText line(thread_);
        AppendArgumentLeader(line.Text(), index, output);
        const size_t leaderSize = line.Text().size();
        const bool plain = AppendNodeDescription(node, line.Text());
        TraceArgumentLine(thread_, line.Text(), leaderSize, plain);
        record_.Argument(index, output, line.View().substr(leaderSize));
    }

    // The call's event in the record, begun before anything else of the call.
    ZELRecordedCall record_;
    // The thread's trace buffers, looked up once for the whole call.
    ZELTraceThread& thread_;
    std::string_view title_;
    // Where the last errors stood when the call began: its dump shows a message recorded
    // since (by the call, or by a callback or the real object's own work inside it),
    // never one an earlier call left for the same code.
    const ZELErrorMark errorsBefore_ = ZELError::ZELErrorMarkNow();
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
