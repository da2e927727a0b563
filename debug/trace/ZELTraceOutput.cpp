#include "ZELTraceOutput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "ZELCharWalk.h"
#include "ZELError.h"
#include "ZELVar.h"
#include "ZELWrapLines.h"

namespace {

constexpr int kHeaderIndent = 1;
constexpr int kArgumentIndent = 4;
constexpr int kDumpIndent = 1;
constexpr size_t kMaxRuleText = 70;

constexpr const char* kBeginDump =
    "!!!!!!!!!!!!!!!!!!!!!!!!!!!!! BEGIN ERROR DUMP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!";
constexpr const char* kEndDump =
    "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! END ERROR DUMP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

// The per-thread buffer in which a unit is put together before its one printf, so a
// trace line costs no allocation once it is warm.
std::string& UnitBuffer()
{
    thread_local std::string unit;
    return unit;
}

// Prints the unit and empties it; a buffer grown by a very large text is given back
// rather than kept.
void PrintUnit(std::string& unit)
{
    std::printf("%s\n", unit.c_str());
    unit.clear();
    constexpr size_t kKeep = 64 * 1024;
    if (unit.capacity() > kKeep) std::string().swap(unit);
}

// Prints leader + text folded at `indent` after `prefix`, as one printf.
void PrintFolded(std::string& unit, std::string_view leader, std::string_view text, int indent,
                 std::string_view prefix)
{
    AppendWrappedLines(leader, text, indent, prefix, unit);
    PrintUnit(unit);
}

// Every unit is printed as "%s\n" of text put together beforehand: the box opens every
// traced call, and parsing a format string for each of its lines would cost more than
// printing them.
void PrintHeader(std::string_view title, std::string_view receiver)
{
    static constexpr char kDashes[] = "\n------------------------------------------------------------------------";
    static_assert(sizeof kDashes - 2 == kMaxRuleText + 2);
    title = title.substr(0, title.find('\0'));  // cut at a NUL, as "%s" would cut it
    const size_t width = std::max(CountCharsUpTo(title, kMaxRuleText), CountCharsUpTo(receiver, kMaxRuleText));
    char rule[kMaxRuleText + 4];  // the empty line before the box, then the rule
    std::memcpy(rule, kDashes, width + 3);
    rule[width + 3] = '\0';

    std::string& unit = UnitBuffer();
    std::printf("%s\n", rule);
    unit.assign("| ", 2);
    unit.append(title);
    PrintUnit(unit);
    PrintFolded(unit, "| ", receiver, kHeaderIndent, "|");
    std::printf("%s\n", rule + 1);
}

// "<index><marker>", the leader of an argument line, written into `leader`.
std::string_view ArgumentLeader(unsigned index, const char* marker, char (&leader)[16])
{
    char* p = leader + sizeof leader;
    *--p = marker[1];
    *--p = marker[0];
    do {
        *--p = static_cast<char>('0' + index % 10);
        index /= 10;
    } while (index != 0);
    return std::string_view(p, static_cast<size_t>(leader + sizeof leader - p));
}

void PrintArgument(unsigned index, const char* marker, std::string_view text)
{
    char leader[16];
    PrintFolded(UnitBuffer(), ArgumentLeader(index, marker, leader), text, kArgumentIndent, "");
}

// The argument line of a quoted text: the opening quote ends the leader, the closing
// one is folded as the text's last character.
void PrintQuotedArgument(unsigned index, const char* marker, const ZELUnicodeString& text)
{
    char leader[16];
    std::string quotedLeader(ArgumentLeader(index, marker, leader));
    quotedLeader.push_back('"');
    std::string& unit = UnitBuffer();
    AppendWrappedLines(quotedLeader, text.View(), kArgumentIndent, "", unit, "\"");
    PrintUnit(unit);
}

}  // namespace

void TraceCallHeader(const ZELUnicodeString& title, const ZELUnicodeString& receiver)
{
    PrintHeader(title.View(), receiver.View());
}

void TraceCallHeader(const char* title, const ZELUnicodeString& receiver)
{
    TraceCallHeaderText(title, receiver.View());
}

void TraceCallHeaderText(const char* title, std::string_view receiver)
{
    PrintHeader(title ? std::string_view(title) : std::string_view(""), receiver);
}

void TraceInput(unsigned index, const ZELUnicodeString& text) { PrintArgument(index, "+ ", text.View()); }

void TraceInputText(unsigned index, std::string_view text) { PrintArgument(index, "+ ", text); }

void TraceOutput(unsigned index, const ZELUnicodeString& text) { PrintArgument(index, "* ", text.View()); }

void TraceOutputText(unsigned index, std::string_view text) { PrintArgument(index, "* ", text); }

void TraceOutputQuoted(unsigned index, const ZELUnicodeString& text) { PrintQuotedArgument(index, "* ", text); }

HRESULT DumpErrorIfFailed(HRESULT hr)
{
    if (SUCCEEDED(hr)) return hr;
    std::printf("%s\n", kBeginDump);
    if (ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastError(hr, nullptr))) {
        PrintFolded(UnitBuffer(), "! ", error->GetMessageText().View(), kDumpIndent, "!");
    } else {
        std::printf("! hr = 0x%08X\n", static_cast<unsigned>(hr));
    }
    std::printf("%s\n", kEndDump);
    return hr;
}
