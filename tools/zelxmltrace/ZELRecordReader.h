// Reading a trace record: the JSON array of complete events ("ph":"X") that the debug
// module writes (ZELXML_TRACE_RECORD, zelxmltrace --record).
//
// A record is a stream: a process that did not end normally leaves it without its
// closing "]" and perhaps with its last event cut short. Both are taken: every whole
// event is read, and the reading says what was missing. Events of other kinds (other
// producers' metadata, instant events) are counted and left out; an event that is no
// JSON object, or a text that is no JSON array, is an error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ZELCallArgument {
    uint32_t index = 0;
    bool output = false;
    std::string text;
};

// One traced call.
struct ZELCallEvent {
    std::string name;    // "ZELIDOMNode::GetNodeName"
    std::string thread;  // "pid/tid"
    int64_t start = 0;     // nanoseconds
    int64_t duration = 0;  // nanoseconds
    uint64_t seq = 0;      // 0 when the event has none
    std::string receiver;
    std::vector<ZELCallArgument> arguments;
    std::optional<uint32_t> result;
    std::optional<std::string> error;  // the last error's message of a failure

    bool Failed() const { return result && (*result & 0x80000000u) != 0; }
};

struct ZELRecordReading {
    bool closed = false;       // the array's closing "]" was there
    bool truncated = false;    // the last event was cut short and is left out
    uint64_t otherEvents = 0;  // events that are no complete event, left out
};

// Reads the record at `path`, handing each complete event to `onEvent` in the order of
// the file. False, with `error` saying why, when the file cannot be read or is no
// record.
bool ZELReadRecord(const std::string& path, const std::function<void(ZELCallEvent&&)>& onEvent,
                   ZELRecordReading& reading, std::string& error);
