// The run-time settings of the trace, taken from the environment.
//
// XMLPARSER_DEBUG chooses how much the structure describers say about nodes, node
// lists, named node maps and SAX attribute lists (the ZELTraceFlag bits below).
// XMLPARSER_MAXLISTSIZE bounds how many items of a node list or named node map are
// dumped; 0 or less means no bound. Each variable is looked up once per process, on
// first use, safely when several threads get there at once; later changes of the
// environment have no effect.
//
// ZELXML_TRACE_RECORD names a file into which every traced call is also written as
// an event of a record (ZELTraceRecord.h), beside the printed trace.
//
// ZELXML_TRACE_FILTER chooses which calls are shown (ZELTraceFilter.h says how it is
// written, ZELTraceFocus.h how it is applied).
//
// ZELXML_TRACE_THREADS=1 starts every printed line with the number of the thread that
// printed it, and prints a call's header and inputs, and its outputs and dump, each
// as one piece (ZELTraceOutput.h).
//
// ZELXML_TRACE_COURSE, in a debug build only, names the title of a row whose resolved
// course is printed before its first call ("*": every row; ZELCourseText.h).
//
// ZELXML_TRACE_IDS=1 prints every address as the number of its object, in order of
// first appearance (ZELObjectNumbers.h), so that two runs of one course print the same
// text. ZELXML_TRACE_STACK=N prints, after the error dump of a failing call, the first
// N frames of the client's stack that led to the call, and all:N after every call
// (ZELClientStack.h); the record carries the same frames. A value either of them does
// not take is said once on standard error, and then nothing is traced: a trace other
// than the one asked for would be taken for it.
#pragma once

#include <cstdint>

namespace ZELTraceFlag {
constexpr unsigned NodeType = 0x01;             // node description adds the type name
constexpr unsigned NodeNameValue = 0x02;        // ... the node's name and/or value
constexpr unsigned NodeSerialized = 0x04;       // ... the node serialised as indented XML
constexpr unsigned ListCount = 0x08;            // node list / named node map: item count
constexpr unsigned ListItems = 0x10;            // node list / named node map: item dump
constexpr unsigned AttributeCount = 0x20;       // SAX attribute list: attribute count
constexpr unsigned AttributeItems = 0x40;       // SAX attribute list: attribute dump
}  // namespace ZELTraceFlag

constexpr unsigned kDefaultDebugFlags = 0;
constexpr int kDefaultMaxListSize = 5;

// The debug flags from XMLPARSER_DEBUG (0 when unset or unparsable).
unsigned GetDebugFlags();
// The item bound from XMLPARSER_MAXLISTSIZE (5 when unset or unparsable).
int GetMaxListSize();
// The file ZELXML_TRACE_RECORD names; null when it is unset or empty.
const char* GetTraceRecordPath();
// The title ZELXML_TRACE_COURSE names; null when it is unset or empty.
const char* GetTraceCourseTitle();
// The expression ZELXML_TRACE_FILTER gives; null when it is unset or empty.
const char* GetTraceFilterText();
// Whether ZELXML_TRACE_THREADS asks for thread numbers.
bool GetTraceThreads();

// ZELXML_TRACE_IDS: false when unset or off.
bool GetTraceIds();

// What ZELXML_TRACE_STACK asks for: no frames (unset), or the first `frames` of the
// client's stack after each failing call, or after every call.
struct ZELStackSetting {
    uint32_t frames = 0;
    bool everyCall = false;
};
inline constexpr uint32_t kMaxStackFrames = 256;
ZELStackSetting GetTraceStack();

// Whether a setting's value was refused (said on standard error the first time this
// is asked): then nothing is traced.
bool TraceSettingsRefused();

// How a variable's value is read. The flags must be written "0x" followed by at most
// two hexadecimal digits that count ("0x1ff" gives 0x1F; "31", "1f", "0X1f" and
// " 0x1f" give the default). The list size is a decimal number at the start of the
// value. A null value gives the default.
unsigned ParseDebugFlags(const char* value);
int ParseMaxListSize(const char* value);
// ZELXML_TRACE_IDS and ZELXML_TRACE_THREADS: 1, on, yes or true; 0, off, no, false or
// nothing (unset, empty); the words in any case. False for any other value.
bool ParseTraceSwitch(const char* value, bool& on);
// ZELXML_TRACE_STACK: N or all:N, N a decimal number from 1 to kMaxStackFrames;
// nothing (unset, empty) asks for no frames. False, with `why` saying what is wrong,
// for any other value.
bool ParseTraceStack(const char* value, ZELStackSetting& setting, const char*& why);
