// Reading a trace record event by event from a stream, a missing bracket and a cut last event taken.
#include "ZELRecordReader.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "ZELJsonStream.h"

namespace {

// Turns a JSON array of trace events into ZELCallEvent values and hands each call to the caller's
// function as soon as it is read. ZELReadRecord steers the array itself, with its commas, its end
// and the kinds of failure, while EventReader reads one event, descending from Event through Args
// and Arguments to Argument. At each level Fields picks out the known members and ReadScalar keeps
// their values up to a size. An event's own members are gathered first and judged after its
// closing brace, as they may come in any order. Times are converted from their text by
// ZELRecordNanoseconds, without floating point.
std::string CutMark(std::string kept, uint64_t length)
{
    kept += kZELRecordCutMark;
    kept += " (" + std::to_string(length) + " bytes in all)";
    return kept;
}

// Before its '[', a record holds at most this much white space.
constexpr uint64_t kLeadingSpace = 4096;
constexpr size_t kNumberKept = 400;  // digits enough for any time a record gives
constexpr size_t kShortKept = 64;    // a phase, a role, a result, an id

// What an event's member is to the report, by its name.
enum class Field { Other, Name, Phase, Pid, Tid, Ts, Dur, Args };
// In these enumerations Other must stay first, with the value 0, and each other value needs its
// row in the table: Fields sizes its seen array by the table and indexes it by these values.
enum class ArgsField { Other, Seq, Receiver, Arguments, Result, Error };
enum class ArgumentField { Other, Index, Role, Text };

// Names are compared exactly, case included. A name longer than kShortKept arrives empty from
// Elements and so matches no row.
template <class E, size_t N>
E FieldOf(std::string_view key, const std::pair<const char*, E> (&table)[N])
{
    for (const auto& [name, field] : table)
        if (key == name) return field;
    return E::Other;
}

const std::pair<const char*, Field> kFields[] = {
    {"name", Field::Name}, {"ph", Field::Phase}, {"pid", Field::Pid}, {"tid", Field::Tid},
    {"ts", Field::Ts},     {"dur", Field::Dur},  {"args", Field::Args},
};
const std::pair<const char*, ArgsField> kArgsFields[] = {
    {"seq", ArgsField::Seq},       {"receiver", ArgsField::Receiver}, {"arguments", ArgsField::Arguments},
    {"result", ArgsField::Result}, {"error", ArgsField::Error},
};
const std::pair<const char*, ArgumentField> kArgumentFields[] = {
    {"index", ArgumentField::Index}, {"role", ArgumentField::Role}, {"text", ArgumentField::Text}};

// A value of an event as the report takes it: a string or a number's text, kept up to
// a size (`cut` when longer); `kind` says which it was, or that it was something else
// (read and dropped).
struct Scalar {
    // None is left only when the member never came, which lets Event treat a missing member like
    // one of the wrong type.
    enum class Kind { None, String, Number, Other } kind = Kind::None;
    std::string text;
    uint64_t length = 0;
    bool cut = false;
    bool IsString() const { return kind == Kind::String; }
    bool IsNumber() const { return kind == Kind::Number; }
    // The text, with the cut mark and the whole size when it was cut.
    std::string Shown() &&
    {
        // Gives the text away, so a Scalar can be shown only once.
        if (!cut) return std::move(text);
        return CutMark(std::move(text), length);
    }
};

class EventReader {
public:
    EventReader(ZELJsonStream& in) : in_(in) {}

    // Reads an object's members, handing each named in `table` to `member` (with the
    // value's depth), which reads the value: the first of a name counts, a later one of
    // the same name and a name not in the table are read and dropped.
    template <class E, size_t N, class Member>
    ZELJsonStatus Fields(int depth, const std::pair<const char*, E> (&table)[N], Member&& member)
    {
        bool seen[N + 1] = {};  // by the field's value; E::Other is 0, the table holds the rest
        return in_.Elements(true, kShortKept, [&](const std::string& key) {
            const E field = FieldOf(key, table);
            if (field == E::Other || seen[static_cast<int>(field)]) return in_.SkipValue(depth + 1);
            seen[static_cast<int>(field)] = true;
            return member(field, depth + 1);
        });
    }

    // A string or a number, kept up to `keep` bytes; anything else dropped.
    ZELJsonStatus ReadScalar(Scalar& value, size_t keep, int depth)
    {
        // Elements has already skipped the white space, so this is the value's first byte.
        const int c = in_.Peek();
        if (c == '"') {
            value.kind = Scalar::Kind::String;
            const ZELJsonStatus status = in_.String(&value.text, keep, value.length);
            // With keep 2, "abc" gives length 3 and a text of 2 bytes, so it counts as cut.
            value.cut = value.length > value.text.size();
            return status;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            value.kind = Scalar::Kind::Number;
            const ZELJsonStatus status = in_.Number(&value.text, keep, value.cut);
            value.length = value.text.size();
            return status;
        }
        value.kind = Scalar::Kind::Other;
        return in_.SkipValue(depth);
    }

    // The event at the stream's '{'.
    ZELJsonStatus Event(ZELCallEvent& call, bool& isCall, std::string& why)
    {
        Scalar name, phase, pid, tid, ts, dur;
        const ZELJsonStatus status = Fields(1, kFields, [&](Field field, int depth) {
            switch (field) {
            case Field::Name: return ReadScalar(name, kZELRecordNameKept, depth);
            case Field::Phase: return ReadScalar(phase, kShortKept, depth);
            case Field::Pid: return ReadScalar(pid, kShortKept, depth);
            case Field::Tid: return ReadScalar(tid, kShortKept, depth);
            case Field::Ts: return ReadScalar(ts, kNumberKept, depth);
            case Field::Dur: return ReadScalar(dur, kNumberKept, depth);
            // Args writes straight into the call, before it is known whether the event is one; if
            // it is not, ZELReadRecord drops the call whole.
            case Field::Args: return in_.Peek() == '{' ? Args(call, depth) : in_.SkipValue(depth);
            case Field::Other: break;
            }
            return in_.SkipValue(depth);
        });
        if (status != ZELJsonStatus::Ok) return status;
        // Anything else that is well formed returns Ok with isCall false, so it is counted among
        // the other events and does not fail the record. A missing duration or id does not stop an
        // event from being a call.
        isCall = phase.IsString() && phase.text == "X" && name.IsString() && ts.IsNumber();
        if (!isCall) return ZELJsonStatus::Ok;
        // Returning Invalid with why filled in tells ZELReadRecord that the JSON was sound and the
        // time was not; for a JSON fault why stays empty and the reason is in the stream.
        if (!Time(ts, "a start (\"ts\")", call.start, why)) return ZELJsonStatus::Invalid;
        if (dur.IsNumber() && !Time(dur, "a duration (\"dur\")", call.duration, why)) return ZELJsonStatus::Invalid;
        call.name = std::move(name).Shown();
        call.process = Id(pid);
        // The process is part of the thread's name because two processes may use the same thread
        // id: pid 12 and tid 7 give "12/7".
        call.thread = call.process + "/" + Id(tid);
        return ZELJsonStatus::Ok;
    }

private:
    static std::string Id(const Scalar& value)
    {
        // A cut id is dropped, since two long ids with the same beginning would otherwise pass for
        // one.
        return (value.IsString() || value.IsNumber()) && !value.cut ? value.text : std::string();
    }

    static bool Time(const Scalar& value, const char* what, int64_t& out, std::string& why)
    {
        if (!value.cut && ZELRecordNanoseconds(value.text, out)) return true;
        // The 400 repeats kNumberKept and the range is written out by hand, so this text has to
        // change along with those limits.
        why = std::string(what) + " out of range: " + (value.cut ? std::string("a number of more than 400 digits") : value.text) +
              " (times are 0 to 4611686018427387.903 microseconds)";
        return false;
    }

    ZELJsonStatus Args(ZELCallEvent& call, int depth)
    {
        return Fields(depth, kArgsFields, [&](ArgsField field, int inner) {
            Scalar value;
            ZELJsonStatus status = ZELJsonStatus::Ok;
            switch (field) {
            case ArgsField::Seq:
                // Here and in Argument the value is used before its status is looked at. That does
                // no harm: any status but Ok makes Event fail, and the call is never handed over.
                status = ReadScalar(value, kShortKept, inner);
                if (value.IsNumber() && !value.cut) Unsigned(value.text, call.seq);
                return status;
            case ArgsField::Receiver:
                status = ReadScalar(value, kZELRecordTextKept, inner);
                if (value.IsString() || value.IsNumber()) call.receiver = std::move(value).Shown();
                return status;
            case ArgsField::Arguments:
                // Arguments in any form but an array are checked and dropped, and the event still
                // counts.
                return in_.Peek() == '[' ? Arguments(call, inner) : in_.SkipValue(inner);
            case ArgsField::Result:
                status = ReadScalar(value, kShortKept, inner);
                if (value.IsString() && !value.cut) call.result = ResultOf(value.text);
                return status;
            case ArgsField::Error:
                status = ReadScalar(value, kZELRecordTextKept, inner);
                if (value.IsString()) call.error = std::move(value).Shown();
                return status;
            case ArgsField::Other: break;
            }
            return in_.SkipValue(inner);
        });
    }

    ZELJsonStatus Arguments(ZELCallEvent& call, int depth)
    {
        return in_.Elements(false, 0, [&](const std::string&) {
            // Each item is an argument, one that is no object an empty one; past the
            // most that are kept, they are read and dropped.
            if (call.arguments.size() >= kZELRecordArgumentsKept) return in_.SkipValue(depth + 1);
            // Added before it is read, so that an item that is no object still takes its place in
            // the list. The reference from back() stays valid because nothing else is appended
            // while Argument runs.
            call.arguments.emplace_back();
            return in_.Peek() == '{' ? Argument(call.arguments.back(), depth + 1) : in_.SkipValue(depth + 1);
        });
    }

    ZELJsonStatus Argument(ZELCallArgument& argument, int depth)
    {
        return Fields(depth, kArgumentFields, [&](ArgumentField field, int inner) {
            Scalar value;
            ZELJsonStatus status = ZELJsonStatus::Ok;
            switch (field) {
            case ArgumentField::Index: {
                status = ReadScalar(value, kShortKept, inner);
                uint64_t index = 0;
                if (value.IsNumber() && !value.cut && Unsigned(value.text, index))
                    argument.index = static_cast<uint32_t>(index);
                return status;
            }
            case ArgumentField::Role:
                status = ReadScalar(value, kShortKept, inner);
                // Any other role, or one that is no string, leaves the argument marked as not an
                // output.
                argument.output = value.IsString() && value.text == "output";
                return status;
            case ArgumentField::Text:
                status = ReadScalar(value, kZELRecordTextKept, inner);
                if (value.IsString() || value.IsNumber()) argument.text = std::move(value).Shown();
                return status;
            case ArgumentField::Other: break;
            }
            return in_.SkipValue(inner);
        });
    }

    // On failure, as with a minus sign or a value over 64 bits, out keeps what it had.
    static bool Unsigned(const std::string& text, uint64_t& out)
    {
        uint64_t value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc()) return false;
        out = value;
        return true;
    }

    // "0x80004005" as the module writes a result.
    static std::optional<uint32_t> ResultOf(std::string_view text)
    {
        // std::from_chars takes no "0x" even in base 16, so the prefix is removed by hand; a text
        // without one is taken as well.
        if (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X") text.remove_prefix(2);
        uint32_t code = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), code, 16);
        // The whole text must be hexadecimal digits that fit 32 bits: "0x" alone, "0x8000400G" and
        // a value of nine significant digits all give no result.
        if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
        return code;
    }

    ZELJsonStream& in_;
};

std::string At(uint64_t offset) { return " at byte " + std::to_string(offset); }

}  // namespace

std::string ZELCutText(std::string text, size_t keep)
{
    if (text.size() <= keep) return text;
    const uint64_t length = text.size();
    // text[take] is the first byte left out, and it exists because the text is longer than keep.
    // With keep 2 and the bytes 61 E2 82 AC, take falls to 1, so one byte is kept and the mark
    // says 4 bytes in all.
    size_t take = keep;
    while (take > 0 && (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80) --take;
    text.resize(take);
    return CutMark(std::move(text), length);
}

// Gathers the digits without their point and keeps the power of ten apart in scale. For "12.3456"
// the digits are 123456 and scale is 3 - 4 = -1, so the last digit is dropped and rounds the
// result up to 12346 nanoseconds. False means that the text is no number or the time is out of
// range, and nanoseconds is then left as it was.
bool ZELRecordNanoseconds(std::string_view text, int64_t& nanoseconds)
{
    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as JSON has it, taken exactly.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    std::string digits;
    size_t at = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') digits += text[at++];
    int64_t scale = 3;  // microseconds to nanoseconds
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            digits += text[at++];
            --scale;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool down = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        int64_t exponent = 0;
        // The exponent stops growing at seven digits, 9999999 at most, so a long one cannot
        // overflow; its other digits are still consumed.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            if (exponent < 1000000) exponent = exponent * 10 + (text[at] - '0');
        scale += down ? -exponent : exponent;
    }
    if (digits.empty() || at != text.size()) return false;
    const size_t first = digits.find_first_not_of('0');
    // Zero is settled before the sign and the scale are looked at, so "-0" and "0e999" are both
    // taken as 0.
    if (first == std::string::npos) {
        nanoseconds = 0;
        return true;
    }
    if (negative) return false;
    // The size checks below count digits as magnitude, so leading zeros have to go: "0.001"
    // becomes the digit 1 with scale 0, one nanosecond.
    digits.erase(0, first);
    // The value is digits * 10^scale nanoseconds.
    if (scale < 0) {
        const uint64_t dropped = static_cast<uint64_t>(-scale);
        // With more places to drop than digits, the value is below a tenth of a nanosecond and
        // becomes 0.
        if (dropped > digits.size()) {
            nanoseconds = 0;
            return true;
        }
        // Rounds half up on the first dropped digit. "0.0005" is the digit 5 with one place to
        // drop: no digit is left, "0" stands in, and rounding makes it 1.
        const bool up = dropped > 0 && digits[digits.size() - dropped] >= '5';
        digits.resize(digits.size() - dropped);
        if (digits.empty()) digits = "0";
        // No int64_t has more than 19 digits, so a longer value is refused before any arithmetic.
        if (digits.size() > 19) return false;
        unsigned __int128 value = 0;
        for (const char d : digits) value = value * 10 + static_cast<unsigned>(d - '0');
        value += up ? 1 : 0;
        if (value > static_cast<unsigned __int128>(kZELRecordMaxTime)) return false;
        nanoseconds = static_cast<int64_t>(value);
        return true;
    }
    // Counts the zeros still to be added before the loop multiplies them in: "1e16" has scale 19
    // and one digit, 20 places in all, and is refused.
    if (static_cast<uint64_t>(scale) + digits.size() > 19) return false;
    unsigned __int128 value = 0;
    for (const char d : digits) value = value * 10 + static_cast<unsigned>(d - '0');
    for (int64_t i = 0; i < scale; ++i) value *= 10;
    if (value > static_cast<unsigned __int128>(kZELRecordMaxTime)) return false;
    nanoseconds = static_cast<int64_t>(value);
    return true;
}

// Events are handed over as they are read, so a caller that gets false has already received those
// before the fault. A record that merely stops early returns true, with closed left unset, and
// truncated set if it stopped inside an event.
bool ZELReadRecord(ZELRecordSource& source, const std::function<void(ZELCallEvent&&)>& onEvent,
                   ZELRecordReading& reading, std::string& error)
{
    reading = ZELRecordReading();
    ZELJsonStream in(source);
    const std::string& name = source.Quoted();
    auto unreadable = [&] {
        error = "cannot read " + name + ": " + std::strerror(in.ReadError());
        return false;
    };
    auto invalid = [&](const std::string& why, uint64_t offset) {
        error = name + " is no trace record: " + why + At(offset);
        return false;
    };
    // Only a little white space may come first: /dev/zero or a text of any other kind
    // is refused at once, however long it is.
    int c = in.Peek();
    while ((c == ' ' || c == '\n' || c == '\r' || c == '\t') && in.Offset() < kLeadingSpace) {
        in.Skip();
        c = in.Peek();
    }
    reading.bytes = in.Offset();
    // A failed read also shows as kEnd, so it is told apart here, before the text is refused as no
    // record. An empty text goes on to that refusal.
    if (c == ZELJsonStream::kEnd && in.ReadError()) return unreadable();
    if (c != '[') {
        error = name + " is no trace record (a JSON array of events)";
        return false;
    }
    in.Skip();
    bool expectEvent = true;  // after "[" or ","
    EventReader events(in);
    for (;;) {
        c = in.SkipSpace();
        // Updated only between values, so when the last event is cut short, bytes stays at the
        // offset where that event begins.
        reading.bytes = in.Offset();
        if (c == ZELJsonStream::kEnd) return in.ReadError() ? unreadable() : true;  // no "]": the writer stopped here
        // Accepted whether or not an event is expected, which allows an empty array and a comma
        // before the bracket. Nothing after the bracket is read.
        if (c == ']') {
            in.Skip();
            reading.closed = true;
            reading.bytes = in.Offset();
            return true;
        }
        if (!expectEvent) {
            if (c != ',') return invalid("expected ',' or ']' between events", in.Offset());
            in.Skip();
            expectEvent = true;
            continue;
        }
        const uint64_t start = in.Offset();
        if (c != '{') {
            // The value is read through before it is refused, so that one cut off by the end of
            // the text still counts as truncation and a malformed one is reported with its own
            // reason.
            const ZELJsonStatus skipped = in.SkipValue(1);
            if (skipped == ZELJsonStatus::Truncated) {
                reading.truncated = true;
                return true;
            }
            if (skipped == ZELJsonStatus::Unreadable) return unreadable();
            if (skipped == ZELJsonStatus::Invalid) return invalid(in.Why(), in.Where());
            return invalid("an event is no object", start);
        }
        ZELCallEvent call;
        bool isCall = false;
        std::string why;
        const ZELJsonStatus status = events.Event(call, isCall, why);
        if (status == ZELJsonStatus::Truncated) {
            reading.truncated = true;
            return true;
        }
        if (status == ZELJsonStatus::Unreadable) return unreadable();
        // An empty why means that the stream found the fault, so its reason and offset are used;
        // otherwise Event refused a time, and the message gives the event's start.
        if (status == ZELJsonStatus::Invalid && why.empty()) return invalid(in.Why(), in.Where());
        if (status == ZELJsonStatus::Invalid) {
            error = name + " is no trace record: the event" + At(start) + " gives " + why;
            return false;
        }
        if (isCall) onEvent(std::move(call));
        else ++reading.otherEvents;
        expectEvent = false;
    }
}
