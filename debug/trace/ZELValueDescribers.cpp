#include "ZELValueDescribers.h"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "ZELCharWalk.h"
#include "ZELCodePage.h"

namespace {

constexpr size_t kTruncateFrom = 48;
constexpr size_t kTruncatedKeep = 45;

}  // namespace

// Each text is put together in one std::string of the right size and handed over to
// the result without a copy: these run several times for every traced call.
ZELUnicodeString QuoteString(const ZELUnicodeString& text)
{
    const std::string_view bytes = text.View();
    std::string result;
    result.reserve(bytes.size() + 2);
    result.push_back('"');
    result.append(bytes);
    result.push_back('"');
    return ZELUnicodeString(std::move(result));
}

void AppendQuotedTruncated(std::string_view text, std::string& out)
{
    out.push_back('"');
    if (CountCharsUpTo(text, kTruncateFrom) < kTruncateFrom) {
        out.append(text);
        out.push_back('"');
        return;
    }
    const char* const begin = text.data();
    const char* const cut = SkipChars(begin, begin + text.size(), kTruncatedKeep);
    out.append(begin, static_cast<size_t>(cut - begin));
    out.append("...\"", 4);
}

ZELUnicodeString QuoteTruncated(const ZELUnicodeString& text)
{
    std::string result;
    AppendQuotedTruncated(text.View(), result);
    return ZELUnicodeString(std::move(result));
}

// Written two digits a byte from a table, with no format string to parse: every traced
// call describes one address or more.
void AppendPointerText(const void* address, std::string& out)
{
    static constexpr auto kByteDigits = [] {
        constexpr char kHexDigits[] = "0123456789ABCDEF";
        std::array<char, 512> digits{};
        for (size_t byte = 0; byte < 256; ++byte) {
            digits[2 * byte] = kHexDigits[byte >> 4];
            digits[2 * byte + 1] = kHexDigits[byte & 0xF];
        }
        return digits;
    }();
    constexpr size_t kBytes = sizeof(void*);
    char text[2 + 2 * kBytes];
    text[0] = '0';
    text[1] = 'x';
    uintptr_t value = reinterpret_cast<uintptr_t>(address);
    for (size_t i = kBytes; i > 0; --i, value >>= 8) std::memcpy(text + 2 * i, &kByteDigits[2 * (value & 0xFF)], 2);
    out.append(text, sizeof text);
}

ZELUnicodeString DescribePointer(const void* address)
{
    std::string result;
    AppendPointerText(address, result);
    return ZELUnicodeString(std::move(result));
}

ZELUnicodeString DescribeInt(int32_t value)
{
    ZELUnicodeString result;
    result.BuildFromNum(static_cast<int>(value), "%d");
    return result;
}

ZELUnicodeString DescribeUnsigned(uint32_t value)
{
    ZELUnicodeString result;
    result.BuildFromNum(static_cast<unsigned>(value), "%u");
    return result;
}

ZELUnicodeString DescribeBytes(const char* data, size_t length)
{
    return QuoteString(ZELUnicodeString(data, data ? length : 0));
}

ZELUnicodeString DescribeStringList(const ZELListValZELUnicodeString& list)
{
    ZELUnicodeString result("[");
    for (int position = 1; position <= list.Size(); ++position) {
        if (position > 1) result.Append(", ", 2);
        result.Append("\"", 1);
        result.Append(list[position]);
        result.Append("\"", 1);
    }
    result.Append("]", 1);
    return result;
}

ZELUnicodeString DescribeSAXException(const ZELError* exception)
{
    ZELUnicodeString result("(SAXException)");
    result.Append(exception ? exception->GetMessageText() : ZELUnicodeString("NULL"));
    return result;
}

ZELUnicodeString DescribeMemoryBytes(const void* data, size_t size)
{
    ZELUnicodeString result;
    if (!data || size == 0) return result;
    if (ZELCodePage::IsUTF8(data, size)) {
        result.BuildFromUTF8(static_cast<const char*>(data), size);
    } else {
        // Copied into 16-bit storage: the bytes may sit at any alignment.
        std::vector<uint16_t> units(size / 2);
        if (!units.empty()) std::memcpy(units.data(), data, units.size() * sizeof(uint16_t));
        result.BuildFromUCChar(units.data(), units.size());
    }
    return result;
}
