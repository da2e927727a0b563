// Tests of the JSON text of the trace record.
//
// JSON text: every character JSON does not take raw is escaped, invalid UTF-8 becomes
// one U+FFFD a byte, numbers and codes have their fixed forms; inside a script element
// no text can end the element.
#include "ZELJsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Json(std::string_view text)
{
    std::string out = "x";  // appended to what is there
    AppendJsonString(out, text);
    return out;
}

TEST(JsonTextTest, StringsAreEscapedAsJsonRequires)
{
    using namespace std::string_literals;
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"", "x\"\""},
        {"plain text 0x0000FF -- ELEMENT -- a", "x\"plain text 0x0000FF -- ELEMENT -- a\""},
        {"say \"hi\" \\ there", "x\"say \\\"hi\\\" \\\\ there\""},
        {"a\nb\rc\td\be\ff", "x\"a\\nb\\rc\\td\\be\\ff\""},
        {"\x01\x1f\x7f"s, "x\"\\u0001\\u001F\x7f\""},
        {"nul\0here"s, "x\"nul\\u0000here\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB3", "x\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB3\""},
        // One U+FFFD a byte that starts no valid sequence: a cut sequence, a stray
        // continuation byte, an overlong form, a surrogate, a byte never used.
        {"\xC3(", "x\"\xEF\xBF\xBD(\""},
        {"\xE2\x82", "x\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\x80!", "x\"\xEF\xBF\xBD!\""},
        {"\xC0\xAF", "x\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "x\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xFF", "x\"\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Json(c.text), c.json) << c.text;
}

// Texts are crossed a block at a time: a character to escape is found wherever it
// stands in a text of any length, and a text without one is copied whole.
TEST(JsonTextTest, ACharacterToEscapeIsFoundAtEveryPosition)
{
    const struct {
        std::string character;
        std::string json;
        std::string script;
    } marks[] = {
        {"\"", "\\\"", "\\\""},     {"\\", "\\\\", "\\\\"}, {"\n", "\\n", "\\n"},
        {"\x1f", "\\u001F", "\\u001F"}, {"\xC3", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}, {"<", "<", "\\u003C"}, {"&", "&", "\\u0026"},
        {"\xE2\x80\xA8", "\xE2\x80\xA8", "\\u2028"},
    };
    for (size_t length = 0; length <= 40; ++length) {
        const std::string plain(length, 'a');
        EXPECT_EQ(Json(plain), "x\"" + plain + "\"");
        for (const auto& mark : marks) {
            for (size_t at = 0; at <= length; ++at) {
                const std::string text = plain.substr(0, at) + mark.character + plain.substr(at);
                const std::string before = plain.substr(0, at);
                const std::string after = plain.substr(at);
                ASSERT_EQ(Json(text), "x\"" + before + mark.json + after + "\"") << length << " " << at;
                std::string script;
                AppendJsonStringForScript(script, text);
                ASSERT_EQ(script, "\"" + before + mark.script + after + "\"") << length << " " << at;
            }
        }
    }
}

TEST(JsonTextTest, AQuotedTextIsTheStringOfTheTextInQuotes)
{
    std::string out;
    AppendJsonQuotedString(out, "a \"b\"\n");
    EXPECT_EQ(out, "\"\\\"a \\\"b\\\"\\n\\\"\"");
}

TEST(JsonTextTest, InsideAScriptNoTextEndsTheElement)
{
    std::string out;
    AppendJsonStringForScript(out, "</script><!-- & \xE2\x80\xA8\xE2\x80\xA9 \"\xC3\xA9\"");
    EXPECT_EQ(out, "\"\\u003C/script\\u003E\\u003C!-- \\u0026 \\u2028\\u2029 \\\"\xC3\xA9\\\"\"");
}

TEST(JsonTextTest, MicrosecondsKeepThreeDecimals)
{
    const struct {
        uint64_t nanoseconds;
        const char* text;
    } cases[] = {{0, "0.000"}, {1, "0.001"}, {999, "0.999"}, {1000, "1.000"}, {12345678, "12345.678"},
                 {18446744073709551615u, "18446744073709551.615"}};
    for (const auto& c : cases) {
        std::string out;
        AppendMicroseconds(out, c.nanoseconds);
        EXPECT_EQ(out, c.text);
    }
}

TEST(JsonTextTest, ResultsAreEightUpperCaseDigits)
{
    const struct {
        int32_t hr;
        const char* text;
    } cases[] = {{0, "\"0x00000000\""}, {1, "\"0x00000001\""}, {static_cast<int32_t>(0x80004005u), "\"0x80004005\""},
                 {static_cast<int32_t>(0xC00CEE2Bu), "\"0xC00CEE2B\""}};
    for (const auto& c : cases) {
        std::string out;
        AppendJsonResult(out, c.hr);
        EXPECT_EQ(out, c.text);
    }
}

}  // namespace
