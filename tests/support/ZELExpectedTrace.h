// Expected trace texts, built piece by piece the way a reader describes them, for
// tests that compare whole traces. Receivers and lines here are short (no folding),
// except where ExpectedFolded folds them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "ZELTypes.h"

// An argument line or dump line folded the way the trace folds a long text without
// line breaks: pieces of 70 - indent characters (code points), each later one on a new
// line after `prefix` and `indent` blanks. A line that holds a path must be built with
// it: how long the path is depends on where the tree is checked out.
inline std::string ExpectedFolded(const std::string& leader, const std::string& text, size_t indent,
                                  const std::string& prefix)
{
    const std::string whole = leader + text;
    const size_t piece = 70 - indent;
    std::string folded;
    size_t characters = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(whole[i]) & 0xC0) != 0x80;
        if (starts && characters > 0 && characters % piece == 0) folded += "\n" + prefix + std::string(indent, ' ');
        if (starts) ++characters;
        folded += whole[i];
    }
    return folded + "\n";
}

// The header box of a call: blank line, rule, title, receiver, rule.
inline std::string ExpectedHeader(const std::string& title, const std::string& receiver)
{
    size_t width = title.size() > receiver.size() ? title.size() : receiver.size();
    if (width > 70) width = 70;
    const std::string rule(width + 2, '-');
    return "\n" + rule + "\n| " + title + "\n| " + receiver + "\n" + rule + "\n";
}

inline std::string ExpectedInput(unsigned index, const std::string& text)
{
    return std::to_string(index) + "+ " + text + "\n";
}

inline std::string ExpectedOutput(unsigned index, const std::string& text)
{
    return std::to_string(index) + "* " + text + "\n";
}

inline std::string ExpectedDumpFrame(const std::string& body)
{
    return "!!!!!!!!!!!!!!!!!!!!!!!!!!!!! BEGIN ERROR DUMP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n" + body +
           "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! END ERROR DUMP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";
}

// The dump of a failure for which no last error is recorded.
inline std::string ExpectedDumpWithoutError(HRESULT hr)
{
    char line[32];
    std::snprintf(line, sizeof line, "! hr = 0x%08X\n", static_cast<unsigned>(hr));
    return ExpectedDumpFrame(line);
}

// The dump of a failure whose last error carries a one-line message.
inline std::string ExpectedDumpWithMessage(const std::string& message)
{
    return ExpectedDumpFrame("! " + message + "\n");
}

// The text of an address as a trace shows it.
inline std::string ExpectedPointer(const void* address)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%0*llX", static_cast<int>(2 * sizeof(void*)),
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
    return text;
}

// The text of object number `number` as a trace with object numbers shows it: "#" and
// the number's digits in the width of an address.
inline std::string ExpectedNumber(unsigned long long number)
{
    char text[32];
    std::snprintf(text, sizeof text, "#%0*llu", static_cast<int>(2 * sizeof(void*) + 1), number);
    return text;
}

// One frame of the client's stack after a call: "> " and the frame, folded after three
// blanks.
inline std::string ExpectedFrame(const std::string& frame) { return ExpectedFolded("> ", frame, 3, ">"); }
