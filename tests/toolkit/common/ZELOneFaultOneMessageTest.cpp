// One fault, one message: the document builder, the SAX reader and the pull reader fail
// on the same fault with the same text, placed (file:line:column), also where libxml2's
// decoder reports it without a place of its own.
#include <gtest/gtest.h>

#include <string>

#include "../ZELParseModes.h"
#include "../ZELToolkitTestSupport.h"

namespace {

using namespace ZELParseModes;

// Each code unit goes out low byte first, as the FF FE mark announces, with no check of surrogate
// pairing, so a lone 0xD800 reaches the parser as 00 D8.
std::string Utf16(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::u16string Lines(int count)
{
    std::u16string lines;
    for (int i = 0; i < count; ++i) lines += u"line\n";
    return lines;
}

struct Fault {
    const char* name;
    // Holds its length, since UTF-16 text has zero bytes.
    std::string bytes;
    const char* message;
};

void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

const Fault kFaults[] = {
    {"LoneSurrogateInUTF8", "<r>\n<e>a\xED\xA0\x80" "b</e></r>", "doc.xml:2:5: Char 0xD800 out of allowed range"},
    {"SurrogateCharacterReference", "<r>a&#xD800;b</r>", "doc.xml:1:13: xmlParseCharRef: invalid xmlChar value 55296"},
    {"LoneSurrogateInUTF16",
     Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r>" + Lines(2000) + u"a\xD800" u"b</r>\n"),
     "doc.xml:2002:2: input conversion failed due to input error, bytes 0x00 0xD8 0x62 0x00"},
};

class ZELOneFaultOneMessage : public testing::TestWithParam<Fault> {};

TEST_P(ZELOneFaultOneMessage, InEveryMode)
{
    const Outcome builder = ParseText(Mode::Builder, GetParam().bytes);
    EXPECT_EQ(builder.hr, ZELToolkitTest::kParseFailed);
    EXPECT_EQ(builder.message, GetParam().message);
    // With position 0, rfind matches only a prefix.
    EXPECT_EQ(builder.message.rfind("doc.xml:", 0), 0u) << builder.message;
    for (Mode mode : {Mode::SAX, Mode::Pull}) {
        const Outcome outcome = ParseText(mode, GetParam().bytes);
        EXPECT_EQ(outcome.hr, ZELToolkitTest::kParseFailed) << NameOf(mode);
        // Compared with the builder's actual text, so a mode that differs from it shows up.
        EXPECT_EQ(outcome.message, builder.message) << NameOf(mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ZELOneFaultOneMessage, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
