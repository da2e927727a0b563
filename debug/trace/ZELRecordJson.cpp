// The trace record's JSON text, made from the pieces of its events.
#include "ZELRecordJson.h"

#include <cstring>

#include "ZELJsonText.h"
#include "ZELRecordPieces.h"
#include "ZELTypes.h"

namespace {

// N counts the literal's closing NUL, so N - 1 bytes are copied: Put(p, "]") writes one byte and
// returns p + 1. Nothing is checked here, so the caller must already have taken enough Room for
// the text.
template <size_t N>
char* Put(char* out, const char (&text)[N])
{
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

// "ZELIDOMNode" of "ZELIDOMNode::GetNodeName".
std::string_view InterfaceOf(std::string_view title)
{
    // A title without "::" serves whole as its own category.
    const size_t separator = title.find("::");
    return separator == std::string_view::npos ? title : title.substr(0, separator);
}

}  // namespace

// Rebuilds a slot that HeadOf found not to match, in two steps: the escaped title and category
// only when the title differs, the ids each time. Batches of several threads calling the same
// operation thus rewrite only the ids. Titles that hash to one slot displace each other, which
// costs time but leaves the text right.
void ZELRecordJson::SetHead(Head& head, std::string_view title, int64_t pid, int64_t tid)
{
    if (head.title.data() != title.data() || head.title.size() != title.size() || head.text.empty()) {
        head.title = title;
        head.text.assign(",\n{\"name\":\"");
        AppendJsonEscaped(head.text, title);
        head.text.append("\",\"cat\":\"");
        AppendJsonEscaped(head.text, InterfaceOf(title));
        head.text.append("\",\"ph\":\"X\",\"pid\":");
        // Everything before this offset depends on the title alone and outlives a change of ids.
        head.named = head.text.size();
    }
    head.text.resize(head.named);
    AppendDecimal(head.text, static_cast<uint64_t>(pid));
    head.text.append(",\"tid\":");
    AppendDecimal(head.text, static_cast<uint64_t>(tid));
    head.text.append(",\"ts\":");
    head.pid = pid;
    head.tid = tid;
}

// An event spans several pieces, so firstArgument and resulted carry its state from one piece to
// the next. Each case takes Room for the longest text it can produce, then End marks where the
// text really stopped. Reader checks no lengths, so `pieces` must hold whole events.
void ZELRecordJson::Append(ZELRecordBuffer& out, std::string_view pieces, int64_t pid, int64_t tid)
{
    using namespace ZELRecordPieces;
    Reader reader(pieces);
    bool firstArgument = true;
    bool resulted = false;
    while (!reader.AtEnd()) {
        const Tag tag = reader.NextTag();
        switch (tag) {
        case kHead: {
            // The piece carries the literal's address, not its characters, so it can be read only
            // in a process where that literal is at the same address, such as the recording one or
            // its fork() child. Address and length are read in separate statements to keep their
            // order.
            const auto* titleData = reinterpret_cast<const char*>(reader.Number());
            const std::string_view title(titleData, reader.Number());
            const uint64_t start = reader.Number();
            const uint64_t seq = reader.Number();
            const std::string_view receiver = reader.Text();
            const std::string& head = HeadOf(title, pid, tid);
            // The 64 covers the fixed text around the values, 43 bytes here; longer literals below
            // need a larger figure.
            char* p = out.Room(64 + head.size() + kMicrosecondsMax + kDecimalMax + JsonEscapedMax(receiver.size()));
            std::memcpy(p, head.data(), head.size());
            p += head.size();
            p = WriteMicroseconds(p, start);
            p = Put(p, ",\"args\":{\"seq\":");
            p = WriteDecimal(p, seq);
            p = Put(p, ",\"receiver\":\"");
            p = WriteJsonEscaped(p, receiver);
            out.End(Put(p, "\",\"arguments\":["));
            firstArgument = true;
            resulted = false;
            break;
        }
        case kInput:
        case kOutput:
        case kQuotedInput:
        case kQuotedOutput: {
            const uint32_t index = reader.Number32();
            const std::string_view text = reader.Text();
            char* p = out.Room(64 + kDecimalMax + JsonEscapedMax(text.size()));
            p = firstArgument ? Put(p, "{\"index\":") : Put(p, ",{\"index\":");
            firstArgument = false;
            p = WriteDecimal(p, index);
            p = tag == kInput || tag == kQuotedInput ? Put(p, ",\"role\":\"input\",\"text\":\"")
                                                     : Put(p, ",\"role\":\"output\",\"text\":\"");
            // The escaped quotes are part of the JSON string's value: abc becomes
            // "text":"\"abc\"".
            if (tag == kQuotedInput || tag == kQuotedOutput) {
                p = Put(p, "\\\"");
                p = WriteJsonEscaped(p, text);
                p = Put(p, "\\\"\"}");
            } else {
                p = WriteJsonEscaped(p, text);
                p = Put(p, "\"}");
            }
            out.End(p);
            break;
        }
        case kResult: {
            const auto hr = static_cast<HRESULT>(reader.Number32());
            // The result also closes the arguments array, so an error or stack piece has to follow
            // it to land beside "arguments" rather than inside it.
            char* p = out.Room(16 + kJsonResultMax);
            // Most calls succeed: that text written at once.
            out.End(hr == S_OK ? Put(p, "],\"result\":\"0x00000000\"") : WriteJsonResult(Put(p, "],\"result\":"), hr));
            resulted = true;
            break;
        }
        case kError: {
            const std::string_view message = reader.Text();
            char* p = out.Room(16 + JsonEscapedMax(message.size()));
            p = Put(p, ",\"error\":\"");
            p = WriteJsonEscaped(p, message);
            out.End(Put(p, "\""));
            break;
        }
        case kStack: {
            const uint64_t count = reader.Number();
            char* p = out.Room(16);
            out.End(Put(p, ",\"stack\":["));
            // Room is taken frame by frame, since the total length isn't known beforehand; a count
            // of 0 leaves an empty array.
            for (uint64_t i = 0; i < count; ++i) {
                const std::string_view frame = reader.Text();
                p = out.Room(8 + JsonEscapedMax(frame.size()));
                if (i > 0) *p++ = ',';
                *p++ = '"';
                p = WriteJsonEscaped(p, frame);
                *p++ = '"';
                out.End(p);
            }
            out.End(Put(out.Room(4), "]"));
            break;
        }
        case kEnd: {
            const uint64_t duration = reader.Number();
            char* p = out.Room(16 + kMicrosecondsMax);
            // Without a result piece the arguments array is still open: a head followed directly
            // by an end gives "arguments":[]},"dur":.
            if (!resulted) *p++ = ']';
            p = Put(p, "},\"dur\":");
            p = WriteMicroseconds(p, duration);
            *p++ = '}';
            out.End(p);
            break;
        }
        // A piece's length follows from its tag, so an unknown one can't be skipped; text already
        // appended stays in `out`.
        default: return;  // no piece of an event: nothing more is read
        }
    }
}
