// The printed trace: the header box that opens a traced call, its numbered argument
// lines, and the error dump that closes a failing one.
//
// Everything goes to standard output, each printed unit (a rule, the title, the folded
// receiver, one argument entry, one dump line) through one printf, so stdout's own lock
// keeps a unit whole when threads interleave. Nothing is written to standard error.
//
// With thread numbers (ZELXML_TRACE_THREADS), the units go into the thread's piece
// instead, which is written at once, every line after "[T<n>] " (the thread's number in
// the order of first appearance), by WriteTracePiece: a traced call writes its header
// and inputs before the real call, and its outputs and dump when it ends
// (ZELTracedCall.h), so no other thread's line falls inside either. Folds and rules
// are those of the text without the numbers.
//
//     (empty line)
//     -------------------------------        rule: the longer of title and receiver
//     | ZELIDOMElement::GetAttribute         (at most 70) plus 2 dashes
//     | 0x00A41C28 -- ELEMENT -- book        receiver, folded at 69 after "| "
//     -------------------------------
//     0+ "lang"                               input 0, folded after four blanks
//     1* "en"                                 output 1
#pragma once

#include <string>
#include <string_view>

#include "ZELError.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

void TraceCallHeader(const ZELUnicodeString& title, const ZELUnicodeString& receiver);
// The same box for a title given as a C string (operation titles are literals).
void TraceCallHeader(const char* title, const ZELUnicodeString& receiver);

// "<index>+ <text>": an input of the call, at argument position index (from 0).
void TraceInput(unsigned index, const ZELUnicodeString& text);
// "<index>* <text>": an output of the call.
void TraceOutput(unsigned index, const ZELUnicodeString& text);
// The same as TraceOutput(index, QuoteString(text)), without building the quoted copy
// (a written document can be megabytes).
void TraceOutputQuoted(unsigned index, const ZELUnicodeString& text);

// The same units for texts put together in buffers of the caller's, printed through
// the thread's own buffers (TheTraceThread), which a traced call looks up once.
struct ZELTraceThread;
// `note`, when there is one, is a line of its own between the box's empty line and its
// first rule (the calls a failing call ran inside, ZELTracedCall.h).
void TraceCallHeaderText(ZELTraceThread& thread, std::string_view title, std::string_view receiver,
                         std::string_view note = {});
void TraceInputText(ZELTraceThread& thread, unsigned index, std::string_view text);
void TraceInputQuotedText(ZELTraceThread& thread, unsigned index, std::string_view text);
void TraceOutputText(ZELTraceThread& thread, unsigned index, std::string_view text);
void TraceOutputQuotedText(ZELTraceThread& thread, unsigned index, std::string_view text);

// The same units put together by the caller in one buffer, leader first, then the
// text: printed from that buffer as they are when they stay one line.
inline constexpr std::string_view kReceiverLeader = "| ";
// `receiverLine` is kReceiverLeader followed by the receiver; `receiverPlain` tells that
// the receiver is ASCII without line breaks (it is then not scanned again).
void TraceCallHeaderLine(ZELTraceThread& thread, std::string_view title, const std::string& receiverLine,
                         bool receiverPlain, std::string_view note = {});
// "<index>+ " or "<index>* ", the leader of an argument line, appended to `line`.
void AppendArgumentLeader(std::string& line, unsigned index, bool output);
// `line` is an argument leader of `leaderSize` bytes followed by the text; `textPlain`
// as for the receiver.
void TraceArgumentLine(ZELTraceThread& thread, const std::string& line, size_t leaderSize, bool textPlain);

// "> <frame>": one frame of the client's stack after a call (ZELClientStack.h), folded
// after three blanks.
void TraceStackFrame(ZELTraceThread& thread, std::string_view frame);

// The note before the box of a call shown once it has failed (a filter's `failed`):
// the first `count` waiting calls of the thread, those it ran inside, outermost first,
//     >> in ZELIXMLDOMDocumentBuilder::Parse > ZELISAXErrorHandler::FatalError
// empty when it ran inside none. Never folded: it is one line.
std::string TraceInsideNote(const ZELTraceThread& thread, size_t count);

// Writes the thread's piece, each line after the thread's number, and empties it;
// nothing when it is empty (as it always is without thread numbers).
void WriteTracePiece(ZELTraceThread& thread);

// For a negative hr, prints the error dump: the last error message recorded on this
// thread for hr, or "! hr = 0x<8 hex digits>" when there is none. Returns hr unchanged.
HRESULT DumpErrorIfFailed(HRESULT hr);
// The same, the message only of a last error recorded after `since` was noted
// (ZELError::ZELErrorMarkNow): a traced call's dump shows what failed during the call,
// never what an earlier call left behind for the same code.
HRESULT DumpErrorIfFailed(HRESULT hr, ZELErrorMark since);
