// Reading a trace record event by event, a missing bracket and a cut last event taken.
#include "ZELRecordReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "ZELJsonReader.h"

namespace {

// The bytes of a file: mapped when it is a regular file (a record can be gigabytes),
// read whole otherwise (a pipe).
class FileBytes {
public:
    // Tries the mapping first and falls back to reading, also when mmap fails on a regular file.
    // On false, error holds the reason. Meant for one call per object, as it neither unmaps an
    // earlier mapping nor clears read_.
    bool Open(const std::string& path, std::string& error)
    {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            error = "cannot open \"" + path + "\": " + std::strerror(errno);
            return false;
        }
        struct stat info {};
        bool ok = fstat(fd, &info) == 0;
        // An empty file skips the mapping, since mmap refuses a length of 0; the read loop then
        // ends at once and View() is empty.
        if (ok && S_ISREG(info.st_mode) && info.st_size > 0) {
            void* map = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) {
                map_ = map;
                size_ = static_cast<size_t>(info.st_size);
                // The mapping stays valid after its descriptor is closed.
                close(fd);
                return true;
            }
        }
        char buffer[65536];
        ssize_t n;
        while (ok && (n = read(fd, buffer, sizeof buffer)) != 0) {
            if (n < 0) {
                // A signal can interrupt read before it delivers anything; that is no failure, so
                // the read is repeated.
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            read_.append(buffer, static_cast<size_t>(n));
        }
        if (!ok) error = "cannot read \"" + path + "\": " + std::strerror(errno);
        // Closed only after the message is built, because close may change errno.
        close(fd);
        return ok;
    }
    ~FileBytes()
    {
        if (map_) munmap(map_, size_);
    }
    // The view points into this object, so it must not be used after the object is gone.
    std::string_view View() const
    {
        return map_ ? std::string_view(static_cast<const char*>(map_), size_) : std::string_view(read_);
    }

private:
    void* map_ = nullptr;
    size_t size_ = 0;
    std::string read_;
};

// A time in microseconds, as the format writes it, in nanoseconds.
bool Nanoseconds(const ZELJsonValue* value, int64_t& out)
{
    if (!value || !value->IsNumber()) return false;
    double microseconds = 0;
    const std::string& text = value->text;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), microseconds);
    if (result.ec != std::errc() || !std::isfinite(microseconds) || microseconds < 0) return false;
    // Rounded, not cut: 1234.567 times 1000 may land just below a whole number in binary floating
    // point, and truncation would then lose a nanosecond. 1.5 gives 1500.
    out = std::llround(microseconds * 1000.0);
    return true;
}

// False for a missing value, a non-number, a negative number or one beyond 64 bits; out then keeps
// what it held, which callers use as their default.
bool Unsigned(const ZELJsonValue* value, uint64_t& out)
{
    if (!value || !value->IsNumber()) return false;
    const std::string& text = value->text;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

// A number is given as it was written, so a pid of 12 and a pid of "12" yield the same text.
// Anything else, or no value, gives an empty string.
std::string TextOf(const ZELJsonValue* value)
{
    if (!value) return std::string();
    return value->IsString() || value->IsNumber() ? value->text : std::string();
}

// "0x80004005" as the module writes a result.
std::optional<uint32_t> ResultOf(const ZELJsonValue* value)
{
    if (!value || !value->IsString()) return std::nullopt;
    std::string_view text = value->text;
    if (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X") text.remove_prefix(2);
    uint32_t code = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), code, 16);
    // The whole text must be hex digits: "0x80004005" gives 2147500037, while "0x8000zz" stops
    // early and a value over 32 bits is out of range, and both give no result.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return code;
}

// The call an event stands for; false for an event that is no complete event.
bool CallOf(const ZELJsonValue& event, ZELCallEvent& call)
{
    const ZELJsonValue* phase = event.Find("ph");
    const ZELJsonValue* name = event.Find("name");
    if (!phase || !phase->IsString() || phase->text != "X" || !name || !name->IsString()) return false;
    if (!Nanoseconds(event.Find("ts"), call.start)) return false;
    // Unlike the start, the duration may be missing or unreadable; the call is then kept with a
    // length of 0.
    if (!Nanoseconds(event.Find("dur"), call.duration)) call.duration = 0;
    call.name = name->text;
    // Both ids are joined because a thread id may recur in another process; nesting is worked out
    // per value of this text.
    call.thread = TextOf(event.Find("pid")) + "/" + TextOf(event.Find("tid"));
    const ZELJsonValue* args = event.Find("args");
    if (!args) return true;
    // The return value is ignored on purpose of the default: without a readable "seq" the field
    // stays 0.
    Unsigned(args->Find("seq"), call.seq);
    call.receiver = TextOf(args->Find("receiver"));
    if (const ZELJsonValue* arguments = args->Find("arguments"); arguments && arguments->kind == ZELJsonValue::Kind::Array) {
        for (const ZELJsonValue& item : arguments->items) {
            ZELCallArgument argument;
            uint64_t index = 0;
            if (Unsigned(item.Find("index"), index)) argument.index = static_cast<uint32_t>(index);
            argument.output = TextOf(item.Find("role")) == "output";
            argument.text = TextOf(item.Find("text"));
            call.arguments.push_back(std::move(argument));
        }
    }
    // A result that cannot be read leaves the field empty, and Failed() then counts the call as
    // not failed.
    call.result = ResultOf(args->Find("result"));
    if (const ZELJsonValue* error = args->Find("error"); error && error->IsString()) call.error = error->text;
    return true;
}

}  // namespace

// Walks the array with p as the position and expectEvent as the state. Events are handed over as
// they are read, so onEvent may have run many times before a later bad event makes the function
// return false.
bool ZELReadRecord(const std::string& path, const std::function<void(ZELCallEvent&&)>& onEvent,
                   ZELRecordReading& reading, std::string& error)
{
    // Figures of an earlier reading in the same object are dropped first.
    reading = ZELRecordReading();
    FileBytes file;
    if (!file.Open(path, error)) return false;
    const std::string_view text = file.View();
    size_t p = ZELSkipJsonSpace(text, 0);
    if (p == text.size() || text[p] != '[') {
        error = "\"" + path + "\" is no trace record (a JSON array of events)";
        return false;
    }
    ++p;
    bool expectEvent = true;  // after "[" or ","
    while (true) {
        p = ZELSkipJsonSpace(text, p);
        if (p == text.size()) return true;  // no closing bracket: the writer stopped here
        // Taken in both states, so "[]" and a comma right before the bracket are accepted. What
        // follows the bracket is not looked at.
        if (text[p] == ']') {
            reading.closed = true;
            return true;
        }
        if (!expectEvent) {
            if (text[p] != ',') break;
            ++p;
            expectEvent = true;
            continue;
        }
        ZELJsonValue event;
        std::string why;
        const ZELJsonStatus status = ZELReadJsonValue(text, p, event, why);
        // The cut event is not handed over, and closed stays false, so a truncated record carries
        // both marks.
        if (status == ZELJsonStatus::Truncated) {
            reading.truncated = true;
            return true;
        }
        if (status == ZELJsonStatus::Invalid || event.kind != ZELJsonValue::Kind::Object) {
            error = "\"" + path + "\" is no trace record: " + (status == ZELJsonStatus::Invalid ? why : "an event is no object") +
                    " at byte " + std::to_string(p);
            return false;
        }
        ZELCallEvent call;
        if (CallOf(event, call)) {
            onEvent(std::move(call));
        } else {
            // A well-formed object that is no complete event only raises this count; it does not
            // end the reading.
            ++reading.otherEvents;
        }
        expectEvent = false;
    }
    error = "\"" + path + "\" is no trace record: expected ',' or ']' between events at byte " + std::to_string(p);
    return false;
}
