// Expected trace texts, built piece by piece the way a reader describes them, for
// tests that compare whole traces. Receivers and lines here are short (no folding).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "ZELTypes.h"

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
