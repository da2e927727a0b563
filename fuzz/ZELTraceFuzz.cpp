// Arbitrary bytes through the text side of the trace kernel.
//
// The first byte chooses the fold's indent and prefix, the second how many of the
// following bytes form a leader; the rest is the text. Besides running under the
// sanitizers, the target checks the fold against a direct, quadratic rendering of the
// folding rule built from the tokenizer and SubString, and checks the quoting and
// string describers against their definitions.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ZELCodePage.h"
#include "ZELError.h"
#include "ZELToken.h"
#include "ZELUnicodeString.h"
#include "ZELTraceOutput.h"
#include "ZELValueDescribers.h"
#include "ZELWrapLines.h"

namespace {

void Check(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

// The folding rule step by step: tokens of the text, each cut into q whole pieces and
// a remainder of r characters.
std::string ReferenceFold(const ZELUnicodeString& text, int indent, const char* prefix)
{
    const size_t width = indent < kFoldWidth ? static_cast<size_t>(kFoldWidth - indent) : 1;
    const std::string lead = std::string(prefix) + std::string(indent > 0 ? static_cast<size_t>(indent) : 0, ' ');
    std::string result;
    ZELToken tokens(text, 0);
    for (ZELUnicodeString token = tokens.GetNextToken("\n\r", nullptr); !token.IsEmpty();
         token = tokens.GetNextToken("\n\r", nullptr)) {
        if (!result.empty()) result += '\n';
        const size_t length = token.GetLengthInChar();
        const size_t q = length / width;
        const size_t r = length % width;
        for (size_t i = 0; i < q; ++i) {
            if (i > 0) result += '\n';
            if (!result.empty()) result += lead;
            result += token.SubString(i * width, width).View();
        }
        if (r > 0) {
            if (q > 0) result += '\n';
            if (!result.empty()) result += lead;
            result += token.SubString(length - r, r).View();
        }
    }
    return result;
}

const char* const kPrefixes[] = {"", "|", "!", "> ", "\xC3\xA9"};
constexpr size_t kReferenceLimit = 4096;  // the reference is quadratic

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The trace functions print; their text is checked through the folding, not read.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const int indent = static_cast<int>(data[0] % 72) - 1;  // -1 .. 70, a little past both ends
    const char* const prefix = kPrefixes[(data[0] / 72) % (sizeof kPrefixes / sizeof *kPrefixes)];
    const size_t leaderLength = std::min<size_t>(data[1] % 16, size - 2);
    const std::string_view leader(reinterpret_cast<const char*>(data + 2), leaderLength);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2 + leaderLength), size - 2 - leaderLength);
    const ZELUnicodeString text(bytes);

    // Folding.
    const ZELUnicodeString folded = WrapLines(text, indent, prefix);
    if (bytes.size() <= kReferenceLimit) Check(folded.View() == ReferenceFold(text, indent, prefix), "fold");
    std::string joined(leader);
    joined.append(bytes);
    std::string withLeader;
    AppendWrappedLines(leader, bytes, indent, prefix, withLeader);
    Check(withLeader == WrapLines(ZELUnicodeString(std::string_view(joined)), indent, prefix).View(), "leader");

    // Character counting.
    const size_t length = text.GetLengthInChar();
    const size_t split = length ? data[1] % (length + 1) : 0;
    std::string rejoined(text.SubString(0, split).View());
    rejoined += text.SubString(split, length).View();
    Check(rejoined == bytes, "SubString");

    // Quoting and byte describers.
    Check(QuoteString(text).View() == "\"" + std::string(bytes) + "\"", "QuoteString");
    const ZELUnicodeString truncated = QuoteTruncated(text);
    if (length >= 48)
        Check(truncated.View() == "\"" + std::string(text.SubString(0, 45).View()) + "...\"", "QuoteTruncated cut");
    else
        Check(truncated == QuoteString(text), "QuoteTruncated whole");
    Check(DescribeBytes(bytes.data(), bytes.size()) == QuoteString(text), "DescribeBytes");
    const ZELUnicodeString content = DescribeMemoryBytes(bytes.data(), bytes.size());
    if (ZELCodePage::IsUTF8(bytes.data(), bytes.size()))
        Check(content.View() == bytes, "DescribeMemoryBytes UTF-8");
    else
        Check(ZELCodePage::IsUTF8(content.CastToCharPtr(), content.GetLengthInByte()), "DescribeMemoryBytes UTF-16");

    // The printed units, for the sanitizers.
    TraceCallHeader(ZELUnicodeString(leader), text);
    TraceInput(data[1], text);
    ZELError::ZELSetLastError(E_FAIL, text);
    DumpErrorIfFailed(E_FAIL);
    ZELError::ZELClearLastError();
    return 0;
}
