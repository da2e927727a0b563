// Reading a trace record: the JSON array of complete events ("ph":"X") that the debug
// module writes (ZELXML_TRACE_RECORD, zelxmltrace --record), as a stream.
//
// A record is a stream: a process that did not end normally leaves it without its
// closing "]" and perhaps with its last event cut short. Both are taken: every whole
// event is read, and the reading says what was missing. Events of other kinds (other
// producers' metadata, instant events) are counted and left out; an event that is no
// JSON object, a text that is no JSON array, or a time out of range is an error that
// says at which byte.
//
// The record is read once, from the start, in memory that does not grow with it: one
// event at a time, each of its texts kept up to a size (kZELRecordTextKept; a longer
// one is cut and says so), every member the report has no use for checked and
// dropped. A text that does not begin as a record ('[' after at most a little white
// space) is refused within its first bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ZELRecordSource.h"

// The most of a text of an event (receiver, argument, message) that is kept, in bytes;
// a name or a thread keeps less. A longer text ends in kZELRecordCutMark and its size.
inline constexpr size_t kZELRecordTextKept = 64 * 1024;
inline constexpr size_t kZELRecordNameKept = 1024;
inline constexpr size_t kZELRecordArgumentsKept = 64;
inline constexpr const char* kZELRecordCutMark = "\xE2\x80\xA6";  // U+2026 HORIZONTAL ELLIPSIS
// The latest time and the longest duration a record may give, in nanoseconds (about
// 146 years): their sum still fits a signed 64-bit count.
inline constexpr int64_t kZELRecordMaxTime = (int64_t{1} << 62) - 1;

struct ZELCallArgument {
    uint32_t index = 0;
    bool output = false;
    std::string text;
};

// One traced call.
struct ZELCallEvent {
    std::string name;    // "ZELIDOMNode::GetNodeName"
    std::string thread;  // "pid/tid"
    std::string process; // "pid"
    int64_t start = 0;     // nanoseconds, 0 to kZELRecordMaxTime
    int64_t duration = 0;  // nanoseconds, likewise
    uint64_t seq = 0;      // 0 when the event has none
    std::string receiver;
    std::vector<ZELCallArgument> arguments;
    std::optional<uint32_t> result;
    std::optional<std::string> error;  // the last error's message of a failure

    bool Failed() const { return result && (*result & 0x80000000u) != 0; }
    int64_t End() const { return start + duration; }
};

struct ZELRecordReading {
    bool closed = false;       // the array's closing "]" was there
    bool truncated = false;    // the last event was cut short and is left out
    uint64_t otherEvents = 0;  // events that are no complete event, left out
    uint64_t bytes = 0;        // how much of the text was read
};

// Reads the record from `source`, handing each complete event to `onEvent` in the
// order of the text. False, with `error` saying why, when the source cannot be read or
// is no record; the events read up to there have been handed on.
bool ZELReadRecord(ZELRecordSource& source, const std::function<void(ZELCallEvent&&)>& onEvent,
                   ZELRecordReading& reading, std::string& error);

// `text` cut to at most `keep` bytes where a character starts, marked and with its
// whole size, when it is longer; else as it is.
std::string ZELCutText(std::string text, size_t keep);

// A time the record gives in microseconds (a JSON number), in nanoseconds, rounded to
// the nearest; false when it is below 0 or beyond kZELRecordMaxTime.
bool ZELRecordNanoseconds(std::string_view microseconds, int64_t& nanoseconds);
