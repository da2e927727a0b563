#include "ZELValueDescribers.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ZELCharWalk.h"
#include "ZELCodePage.h"

namespace {

// The buffer in which an address is formatted: one per thread, so two threads
// describing addresses at once cannot overwrite each other's text.
thread_local char PointerTextBuffer[80];

constexpr size_t kTruncateFrom = 48;
constexpr size_t kTruncatedKeep = 45;

}  // namespace

ZELUnicodeString QuoteString(const ZELUnicodeString& text)
{
    ZELUnicodeString result("\"");
    result.Append(text);
    result.Append("\"", 1);
    return result;
}

ZELUnicodeString QuoteTruncated(const ZELUnicodeString& text)
{
    const std::string_view bytes = text.View();
    if (CountCharsUpTo(bytes, kTruncateFrom) < kTruncateFrom) return QuoteString(text);
    const char* const begin = bytes.data();
    const char* const cut = SkipChars(begin, begin + bytes.size(), kTruncatedKeep);
    ZELUnicodeString result("\"");
    result.Append(begin, static_cast<size_t>(cut - begin));
    result.Append("...\"", 4);
    return result;
}

ZELUnicodeString DescribePointer(const void* address)
{
    constexpr int kDigits = static_cast<int>(sizeof(void*) * 2);
    std::snprintf(PointerTextBuffer, sizeof PointerTextBuffer, "0x%0*" PRIXPTR, kDigits,
                  reinterpret_cast<uintptr_t>(address));
    return ZELUnicodeString(PointerTextBuffer);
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
