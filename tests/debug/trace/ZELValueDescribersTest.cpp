// The text of each kind of value.
#include "ZELValueDescribers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ZELTraceTestText.h"

namespace {

// Compares the text each describer returns with text spelled out by hand, without a traced call or
// any printing. Tables of cases go to ExpectTexts, which adds the case name to a failure and
// carries on with the next. Describers that ask an object for its content get small fakes whose
// result, text and bytes are chosen by the test. One test instead calls the pointer describer from
// several threads at once, and joins them before it reads their counts.
struct TextCase {
    const char* name;
    ZELUnicodeString actual;
    std::string expected;
};

void ExpectTexts(const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the whole view as a std::string counts the length and any NUL inside, which a
        // C string comparison would miss.
        EXPECT_EQ(std::string(c.actual.View()), c.expected);
    }
}

ZELUnicodeString Text(const std::string& bytes) { return ZELUnicodeString(std::string_view(bytes)); }

const std::string kE = "\xC3\xA9";  // é

TEST(ValueDescribersTest, Quoting)
{
    // Quotes and line breaks inside the text are kept as they are, not escaped. Truncation starts
    // at 48 characters: 47 are shown whole, while 48 become the first 45 plus "...". Characters
    // count, not bytes, so 47 two-byte ones, 94 bytes, still fit and a cut does not fall inside
    // one.
    ExpectTexts({
        {"empty", QuoteString(""), "\"\""},
        {"nothing escaped", QuoteString("say \"hi\"\nthen go"), "\"say \"hi\"\nthen go\""},
        {"truncated: 47 shown whole", QuoteTruncated(Text(Repeat("a", 47))), "\"" + Repeat("a", 47) + "\""},
        {"truncated: 48 cut", QuoteTruncated(Text(Repeat("a", 48))), "\"" + Repeat("a", 45) + "...\""},
        {"truncated: 100 cut", QuoteTruncated(Text(Repeat("0123456789", 10))),
         "\"" + Repeat("0123456789", 4) + "01234...\""},
        {"truncated: counts characters", QuoteTruncated(Text(Repeat(kE, 47))), "\"" + Repeat(kE, 47) + "\""},
        {"truncated: cuts after characters", QuoteTruncated(Text(Repeat(kE, 48))), "\"" + Repeat(kE, 45) + "...\""},
        {"truncated: empty", QuoteTruncated(""), "\"\""},
    });
}

TEST(ValueDescribersTest, Scalars)
{
    // 256 has a zero low byte, so narrowing it to a byte before the test would print "false". The
    // smallest int has no positive counterpart in 32 bits, so its digits cannot come from simply
    // negating it.
    ExpectTexts({
        {"false", DescribeBool(0), "false"},
        {"true", DescribeBool(1), "true"},
        {"any non-zero byte is true", DescribeBool(uint8_t{2}), "true"},
        {"a wide non-zero value is true", DescribeBool(256), "true"},
        {"bool", DescribeBool(false), "false"},
        {"int", DescribeInt(-42), "-42"},
        {"smallest int", DescribeInt(INT32_MIN), "-2147483648"},
        {"unsigned", DescribeUnsigned(7), "7"},
        {"largest unsigned", DescribeUnsigned(UINT32_MAX), "4294967295"},
    });
}

TEST(ValueDescribersTest, BytesAndLists)
{
    ZELListValZELUnicodeString none;
    ZELListValZELUnicodeString one;
    one.Append("x");
    ZELListValZELUnicodeString two;
    two.Append("a");
    two.Append("b \"c\"");
    // A null pointer gives empty quotes whatever the length says. The expected text with the NUL
    // needs its length of 5, or it would end at the NUL. List items are quoted one by one and
    // joined with ", ", with inner quotes again left alone.
    ExpectTexts({
        {"first length bytes", DescribeBytes("abcdef", 3), "\"abc\""},
        {"no bytes", DescribeBytes(nullptr, 4), "\"\""},
        {"an embedded NUL is kept", DescribeBytes("a\0b", 3), std::string("\"a\0b\"", 5)},
        {"empty list", DescribeStringList(none), "[]"},
        {"one item", DescribeStringList(one), "[\"x\"]"},
        {"two items", DescribeStringList(two), "[\"a\", \"b \"c\"\"]"},
    });
}

TEST(ValueDescribersTest, PointerText)
{
    static_assert(sizeof(void*) == 8 || sizeof(void*) == 4);
    const bool wide = sizeof(void*) == 8;
    // The text has two digits for each byte of a pointer, 16 or 8. On 32-bit builds the casts keep
    // the low half, so 0x0123456789ABCDEF reads 0x89ABCDEF. The last two values hold each hex
    // digit once, so a swapped or repeated digit shows.
    ExpectTexts({
        {"null", DescribePointer(nullptr), wide ? "0x0000000000000000" : "0x00000000"},
        {"zero-padded, upper case", DescribePointer(reinterpret_cast<const void*>(uintptr_t{0x00A41C28})),
         wide ? "0x0000000000A41C28" : "0x00A41C28"},
        {"all digits", DescribePointer(reinterpret_cast<const void*>(UINTPTR_MAX)),
         wide ? "0xFFFFFFFFFFFFFFFF" : "0xFFFFFFFF"},
        {"every digit in its place", DescribePointer(reinterpret_cast<const void*>(uintptr_t(0x0123456789ABCDEFull))),
         wide ? "0x0123456789ABCDEF" : "0x89ABCDEF"},
        {"every digit the other way", DescribePointer(reinterpret_cast<const void*>(uintptr_t(0xFEDCBA9876543210ull))),
         wide ? "0xFEDCBA9876543210" : "0x76543210"},
    });
    if (wide) {
        // Two addresses that differ only above 32 bits must read differently.
        const uint64_t high = 0xABCD000000000000ull;
        EXPECT_EQ(std::string(DescribePointer(reinterpret_cast<const void*>(high | 0x1234)).View()),
                  "0xABCD000000001234");
        EXPECT_NE(DescribePointer(reinterpret_cast<const void*>(high | 0x1234)),
                  DescribePointer(reinterpret_cast<const void*>(uintptr_t{0x1234})));
    }
}

TEST(ValueDescribersTest, PointerTextIsRightOnConcurrentThreads)
{
    // Four threads with 50000 rounds each give 200000 conversions, so that the calls overlap and
    // text built in shared storage would get mixed up.
    constexpr int kThreads = 4;
    constexpr int kRounds = 50000;
    // One counter for each thread, allocated before any thread starts: the threads write different
    // elements and need no lock.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it; the counters are captured
        // by reference and outlive the threads.
        threads.emplace_back([t, &wrong] {
            // Every digit of this thread's address is its own number + 1.
            const uintptr_t address = static_cast<uintptr_t>(0x1111111111111111ull * static_cast<unsigned>(t + 1));
            const ZELUnicodeString expected = DescribePointer(reinterpret_cast<const void*>(address));
            for (int round = 0; round < kRounds; ++round)
                if (DescribePointer(reinterpret_cast<const void*>(address)) != expected) ++wrong[t];
            // The expected text comes from the same describer and could be wrong itself, so it is
            // checked against plain digits: "1" repeated for thread 0, "4" repeated for thread 3.
            if (std::string(expected.View()) != "0x" + std::string(sizeof(void*) * 2, static_cast<char>('1' + t)))
                ++wrong[t];
        });
    }
    // Joining comes before the counters are read, and a std::thread destroyed while still joinable
    // would end the program.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// An object with the operations the describers call, failing on request.
class FakeObject : public ZELBaseUnknown {
public:
    FakeObject(HRESULT result, std::string expression, std::string bytes)
        : result_(result), expression_(std::move(expression)), bytes_(std::move(bytes))
    {
    }

    HRESULT GetExpression(ZELUnicodeString& text)
    {
        text = "partial";  // must not show when the call fails
        if (SUCCEEDED(result_)) text = ZELUnicodeString(std::string_view(expression_));
        return result_;
    }
    HRESULT GetBuffer(const void*& data, size_t& size)
    {
        // Data and size are filled in even when the result is a failure, so a describer that
        // ignores the result would show bytes it must not use.
        data = bytes_.empty() ? nullptr : bytes_.data();
        size = bytes_.size();
        return result_;
    }

private:
    HRESULT result_;
    std::string expression_;
    std::string bytes_;
};

ZELVar<FakeObject> MakeFake(HRESULT result, std::string expression = "", std::string bytes = "")
{
    return ZELVar<FakeObject>::Adopt(new FakeObject(result, std::move(expression), std::move(bytes)));
}

// A buffer passed as a plain object rather than a handle.
struct FakeBuffer {
    std::string bytes;
    HRESULT GetBuffer(const void*& data, size_t& size) const
    {
        data = bytes.data();
        size = bytes.size();
        return S_OK;
    }
};

std::string Utf16Bytes(std::u16string_view text)
{
    // The characters are copied in the machine's own byte order, two bytes each, and the length is
    // given because ASCII characters contain a zero byte.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

TEST(ValueDescribersTest, Handles)
{
    // One object is kept for both sides of the comparison, since the expected text is its address.
    const ZELVar<FakeObject> object = MakeFake(S_OK);
    ExpectTexts({
        {"empty handle", DescribeHandle(ZELVar<FakeObject>()), "NULL_var"},
        {"handle", DescribeHandle(object), std::string(DescribePointer(object.GetPointer()).View())},
    });
}

TEST(ValueDescribersTest, XPathExpressions)
{
    FakeObject* raw = nullptr;
    // A failing GetExpression keeps the "xpath: " prefix and drops the text, including the
    // "partial" that the fake leaves in its out.
    ExpectTexts({
        {"empty handle", DescribeXPathExpression(ZELVar<FakeObject>()), "NULL_var"},
        {"null pointer", DescribeXPathExpression(raw), "NULL_var"},
        {"expression", DescribeXPathExpression(MakeFake(S_OK, "/book/@lang")), "xpath: /book/@lang"},
        {"failing GetExpression", DescribeXPathExpression(MakeFake(E_FAIL, "/book")), "xpath: "},
    });
}

TEST(ValueDescribersTest, MemoryBuffers)
{
    // Eight characters, 16 bytes, of one, two and three bytes each in UTF-8, so the conversion is
    // tried at all three lengths.
    const std::string utf16 = Utf16Bytes(u"h\u00E9llo \u65E5\u672C");
    // Missing, empty and failing buffers give empty text here, not NULL_var. With the extra byte
    // the buffer has 17 bytes: eight whole units are read and the last byte is left out.
    ExpectTexts({
        {"empty handle", DescribeMemoryBuffer(ZELVar<FakeObject>()), ""},
        {"empty buffer", DescribeMemoryBuffer(MakeFake(S_OK)), ""},
        {"failing GetBuffer", DescribeMemoryBuffer(MakeFake(E_FAIL, "", "data")), ""},
        {"UTF-8", DescribeMemoryBuffer(MakeFake(S_OK, "", "h" + kE + "llo")), "h" + kE + "llo"},
        {"UTF-16", DescribeMemoryBuffer(MakeFake(S_OK, "", utf16)), "h" + kE + "llo \xE6\x97\xA5\xE6\x9C\xAC"},
        {"UTF-16, odd last byte ignored", DescribeMemoryBuffer(FakeBuffer{utf16 + "\xFF"}),
         "h" + kE + "llo \xE6\x97\xA5\xE6\x9C\xAC"},
        {"no data", DescribeMemoryBytes(nullptr, 8), ""},
    });
}

TEST(ValueDescribersTest, UTF16AtAnOddAddress)
{
    // The bytes need not be aligned for 16-bit reading.
    const std::string stored = "." + Utf16Bytes(u"\u00E9\u00E9");
    // Starting one byte in puts the characters at an odd address when the string's storage starts
    // at an even one. Reading them through a char16_t pointer would then be misaligned.
    EXPECT_EQ(std::string(DescribeMemoryBytes(stored.data() + 1, stored.size() - 1).View()), kE + kE);
}

TEST(ValueDescribersTest, SAXExceptions)
{
    const ZELVar<ZELError> exception = ZELVar<ZELError>::Adopt(new ZELError(E_FAIL, "line 2: unclosed tag"));
    // The prefix stays in both cases, so a null exception still reads as an exception and not as
    // an empty handle.
    ExpectTexts({
        {"null", DescribeSAXException(nullptr), "(SAXException)NULL"},
        {"message", DescribeSAXException(exception.GetPointer()), "(SAXException)line 2: unclosed tag"},
    });
}

}  // namespace
