// The printed trace: header boxes, argument lines and error dumps.
#include "ZELTraceOutput.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "ZELCharWalk.h"
#include "ZELError.h"
#include "ZELTraceSettings.h"
#include "ZELTraceThread.h"
#include "ZELVar.h"
#include "ZELWrapLines.h"

namespace {

constexpr int kHeaderIndent = 1;
constexpr int kArgumentIndent = 4;
constexpr int kDumpIndent = 1;
constexpr int kStackIndent = 3;
constexpr size_t kMaxRuleText = 70;

constexpr const char* kBeginDump =
    "!!!!!!!!!!!!!!!!!!!!!!!!!!!!! BEGIN ERROR DUMP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!";
constexpr const char* kEndDump =
    "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! END ERROR DUMP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

constexpr size_t kKeep = 64 * 1024;

// The numbers threads are given, in the order their first lines are written.
std::atomic<unsigned> threadsNumbered{0};

// Empties `buffer`; one grown by a very large text is given back rather than kept.
void Empty(std::string& buffer)
{
    buffer.clear();
    if (buffer.capacity() > kKeep) std::string().swap(buffer);
}

// Prints `unit` (up to a NUL, as "%s" does) and a line feed: at once, or, with thread
// numbers, into the thread's piece.
void PrintText(ZELTraceThread& thread, const char* unit)
{
    if (GetTraceThreads()) [[unlikely]] {
        thread.piece.append(unit);
        thread.piece.push_back('\n');
        return;
    }
    std::printf("%s\n", unit);
}

// Prints the thread's unit and empties it.
void PrintUnit(ZELTraceThread& thread)
{
    PrintText(thread, thread.unit.c_str());
    Empty(thread.unit);
}

// Room for a unit of one short line, or a header's title line, put together on the
// stack: most units are one, and need no buffer of the thread's.
constexpr size_t kLineOnStack = 256;

// Prints the pieces joined as one line, through a buffer on the stack; they must fit it.
void PrintLine(ZELTraceThread& thread, std::string_view first, std::string_view second, std::string_view third = {})
{
    char line[kLineOnStack];
    char* p = line;
    for (const std::string_view piece : {first, second, third}) {
        if (piece.empty()) continue;
        std::memcpy(p, piece.data(), piece.size());
        p += piece.size();
    }
    *p = '\0';
    PrintText(thread, line);
}

// Prints leader + text + trailer folded at `indent` after `prefix`, as one printf.
void PrintFolded(ZELTraceThread& thread, std::string_view leader, std::string_view text, int indent,
                 std::string_view prefix, std::string_view trailer = {})
{
    static_assert(kFoldWidth < kLineOnStack);
    if (StaysOneLine(leader, text, trailer, indent)) return PrintLine(thread, leader, text, trailer);
    AppendFolded(leader, text, indent, prefix, thread.unit, trailer);
    PrintUnit(thread);
}

// The header's rules, one for each width: an empty line, then width + 2 dashes. Built
// at compile time, so printing one copies nothing.
struct Rules {
    static constexpr size_t kLength = kMaxRuleText + 4;  // line feed, dashes, NUL
    char text[kMaxRuleText + 1][kLength];
};
constexpr Rules kRules = [] {
    Rules rules{};
    for (size_t width = 0; width <= kMaxRuleText; ++width) {
        rules.text[width][0] = '\n';
        for (size_t i = 1; i <= width + 2; ++i) rules.text[width][i] = '-';
    }
    return rules;
}();

// The number of characters of a receiver or argument text, counting no further than
// `limit`: its length when it is known to be plain.
size_t CharsUpTo(std::string_view text, bool plain, size_t limit)
{
    return plain ? std::min(text.size(), limit) : CountCharsUpTo(text, limit);
}

// Every unit is printed as "%s\n" of text put together beforehand: the box opens every
// traced call, and parsing a format string for each of its lines would cost more than
// printing them. `printReceiver` prints the receiver's unit; a note goes between the
// empty line and the rule.
template <class PrintReceiver>
void PrintHeader(ZELTraceThread& thread, std::string_view title, std::string_view receiver, bool receiverPlain,
                 std::string_view note, PrintReceiver printReceiver)
{
    const size_t width =
        std::max(CountCharsUpTo(title, kMaxRuleText), CharsUpTo(receiver, receiverPlain, kMaxRuleText));
    const char* const rule = kRules.text[width];
    if (note.empty()) [[likely]] {
        PrintText(thread, rule);
    } else {
        PrintText(thread, "");
        thread.unit.assign(note);
        PrintUnit(thread);
        PrintText(thread, rule + 1);
    }
    if (kReceiverLeader.size() + title.size() < kLineOnStack) {
        PrintLine(thread, kReceiverLeader, title);
    } else {
        thread.unit.assign(kReceiverLeader);
        thread.unit.append(title);
        PrintUnit(thread);
    }
    printReceiver();
    PrintText(thread, rule + 1);
}

void PrintHeader(ZELTraceThread& thread, std::string_view title, std::string_view receiver, std::string_view note)
{
    PrintHeader(thread, title, receiver, false, note,
                [&] { PrintFolded(thread, kReceiverLeader, receiver, kHeaderIndent, "|"); });
}

// Prints `line`, a leader and the text behind it, folded at `indent` after `prefix`: as
// it is when it stays one line. A plain text (ASCII without line breaks) stays one line
// when it is short enough; any other is scanned.
void PrintLeaderLine(ZELTraceThread& thread, const std::string& line, size_t leaderSize, int indent,
                     std::string_view prefix, bool plain)
{
    const std::string_view leader(line.data(), leaderSize);
    const std::string_view text = std::string_view(line).substr(leaderSize);
    const bool oneLine = plain ? line.size() <= static_cast<size_t>(kFoldWidth - indent)
                               : StaysOneLine(leader, text, {}, indent);
    if (oneLine) {
        PrintText(thread, line.c_str());
        return;
    }
    AppendFolded(leader, text, indent, prefix, thread.unit, {});
    PrintUnit(thread);
}

// "<index><marker>", the leader of an argument line, written into `leader`.
std::string_view ArgumentLeader(unsigned index, std::string_view marker, char (&leader)[16])
{
    char* p = leader + sizeof leader - marker.size();
    std::memcpy(p, marker.data(), marker.size());
    do {
        *--p = static_cast<char>('0' + index % 10);
        index /= 10;
    } while (index != 0);
    return std::string_view(p, static_cast<size_t>(leader + sizeof leader - p));
}

constexpr std::string_view kInputMarker = "+ ";
constexpr std::string_view kOutputMarker = "* ";
// The argument lines of a quoted text: the opening quote ends the leader, the closing
// one is folded as the text's last character.
constexpr std::string_view kQuotedInputMarker = "+ \"";
constexpr std::string_view kQuotedOutputMarker = "* \"";

void PrintArgument(ZELTraceThread& thread, unsigned index, std::string_view marker, std::string_view text,
                   std::string_view trailer = {})
{
    char leader[16];
    PrintFolded(thread, ArgumentLeader(index, marker, leader), text, kArgumentIndent, "", trailer);
}

}  // namespace

void TraceCallHeader(const ZELUnicodeString& title, const ZELUnicodeString& receiver)
{
    const std::string_view text = title.View();
    TraceCallHeaderText(TheTraceThread(), text.substr(0, text.find('\0')), receiver.View());  // "%s" stops at a NUL
}

void TraceCallHeader(const char* title, const ZELUnicodeString& receiver)
{
    TraceCallHeaderText(TheTraceThread(), title ? std::string_view(title) : std::string_view(), receiver.View());
}

void TraceCallHeaderText(ZELTraceThread& thread, std::string_view title, std::string_view receiver,
                         std::string_view note)
{
    PrintHeader(thread, title, receiver, note);
}

void TraceCallHeaderLine(ZELTraceThread& thread, std::string_view title, const std::string& receiverLine,
                         bool receiverPlain, std::string_view note)
{
    const std::string_view receiver = std::string_view(receiverLine).substr(kReceiverLeader.size());
    PrintHeader(thread, title, receiver, receiverPlain, note, [&] {
        PrintLeaderLine(thread, receiverLine, kReceiverLeader.size(), kHeaderIndent, "|", receiverPlain);
    });
}

void AppendArgumentLeader(std::string& line, unsigned index, bool output)
{
    char leader[16];
    line.append(ArgumentLeader(index, output ? kOutputMarker : kInputMarker, leader));
}

void TraceArgumentLine(ZELTraceThread& thread, const std::string& line, size_t leaderSize, bool textPlain)
{
    PrintLeaderLine(thread, line, leaderSize, kArgumentIndent, "", textPlain);
}

void TraceInput(unsigned index, const ZELUnicodeString& text) { TraceInputText(TheTraceThread(), index, text.View()); }

void TraceInputText(ZELTraceThread& thread, unsigned index, std::string_view text)
{
    PrintArgument(thread, index, kInputMarker, text);
}

void TraceInputQuotedText(ZELTraceThread& thread, unsigned index, std::string_view text)
{
    PrintArgument(thread, index, kQuotedInputMarker, text, "\"");
}

void TraceOutput(unsigned index, const ZELUnicodeString& text)
{
    TraceOutputText(TheTraceThread(), index, text.View());
}

void TraceOutputText(ZELTraceThread& thread, unsigned index, std::string_view text)
{
    PrintArgument(thread, index, kOutputMarker, text);
}

void TraceOutputQuoted(unsigned index, const ZELUnicodeString& text)
{
    TraceOutputQuotedText(TheTraceThread(), index, text.View());
}

void TraceOutputQuotedText(ZELTraceThread& thread, unsigned index, std::string_view text)
{
    PrintArgument(thread, index, kQuotedOutputMarker, text, "\"");
}

void TraceStackFrame(ZELTraceThread& thread, std::string_view frame)
{
    PrintFolded(thread, "> ", frame, kStackIndent, ">");
}

HRESULT DumpErrorIfFailed(HRESULT hr) { return DumpErrorIfFailed(hr, 0); }

HRESULT DumpErrorIfFailed(HRESULT hr, ZELErrorMark since)
{
    if (SUCCEEDED(hr)) return hr;
    ZELTraceThread& thread = TheTraceThread();
    PrintText(thread, kBeginDump);
    if (ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastErrorSince(hr, since))) {
        PrintFolded(thread, "! ", error->GetMessageText().View(), kDumpIndent, "!");
    } else {
        char line[32];
        std::snprintf(line, sizeof line, "! hr = 0x%08X", static_cast<unsigned>(hr));
        PrintText(thread, line);
    }
    PrintText(thread, kEndDump);
    return hr;
}

std::string TraceInsideNote(const ZELTraceThread& thread, size_t count)
{
    std::string note;
    for (size_t i = 0; i < count && i < thread.waiting.size(); ++i) {
        note.append(i == 0 ? ">> in " : " > ");
        note.append(thread.waiting[i]);
    }
    return note;
}

void WriteTracePiece(ZELTraceThread& thread)
{
    if (thread.piece.empty()) return;
    // The thread's number is given under stdout's lock, so numbers follow the order in
    // which threads' first lines appear.
    flockfile(stdout);
    if (thread.number == 0) thread.number = threadsNumbered.fetch_add(1, std::memory_order_relaxed) + 1;
    char prefix[24];
    const int prefixSize = std::snprintf(prefix, sizeof prefix, "[T%u] ", thread.number);
    const std::string_view piece = thread.piece;
    for (size_t at = 0; at < piece.size();) {
        const size_t end = piece.find('\n', at) + 1;  // every line of the piece is ended
        fwrite_unlocked(prefix, 1, static_cast<size_t>(prefixSize), stdout);
        fwrite_unlocked(piece.data() + at, 1, end - at, stdout);
        at = end;
    }
    funlockfile(stdout);
    Empty(thread.piece);
}
