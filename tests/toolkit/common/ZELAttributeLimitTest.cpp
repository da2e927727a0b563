// An element may have at most ZELMaxAttributes attributes (10000 by default) in every
// mode, counted before libxml2 2.9 spends n² steps on them: one more is refused with a
// message naming the file and the line, whether the attributes are in the document, in
// an internal entity's text or declared with defaults by the DTD; 0 sets no limit. What
// only looks like attributes ('=' in values, text, comments, CDATA, PIs, DTD literals)
// does not count, wherever libxml2's reads cut the bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ZELParseModes.h"
#include "../ZELToolkitTestSupport.h"
#include "common/ZELAttributeLimit.h"

namespace {

using namespace ZELParseModes;
using ZELToolkitTest::kParseFailed;

// ` a0="0" a1="1" ...`: n attributes, their values between `quote`s.
std::string Attributes(int n, char quote = '"')
{
    std::string text;
    for (int i = 0; i < n; ++i) text += " a" + std::to_string(i) + "=" + quote + std::to_string(i) + quote;
    return text;
}

const std::string kOverLimit = "more than 10000 attributes (ZELMaxAttributes)";

TEST(ZELAttributeLimit, EveryParserTakesTheLimitAndRefusesOneMore)
{
    const std::string atLimit = "<?xml version=\"1.0\"?>\n<r" + Attributes(10000) + "/>";
    const std::string overLimit = "<?xml version=\"1.0\"?>\n<r>\n<e" + Attributes(10001) + "/></r>";
    Settings unlimited;
    unlimited.attributeLimit = false;
    for (const Mode mode : kModes) {
        SCOPED_TRACE(NameOf(mode));
        EXPECT_EQ(ParseText(mode, atLimit).hr, S_OK);
        const Outcome refused = ParseText(mode, overLimit);
        EXPECT_EQ(refused.hr, kParseFailed);
        EXPECT_EQ(refused.message, "doc.xml:3: an element has " + kOverLimit);
        EXPECT_EQ(ParseText(mode, overLimit, unlimited).hr, S_OK);
    }
}

TEST(ZELAttributeLimit, WhatTheDtdAddsCounts)
{
    std::string defaults = "<!ATTLIST e";
    for (int i = 0; i <= 10000; ++i) defaults += " d" + std::to_string(i) + " CDATA 'x'";
    const struct {
        const char* name;
        std::string document;
        std::string message;
    } cases[] = {
        {"an internal entity's element",
         "<!DOCTYPE r [<!ENTITY big \"<e" + Attributes(10001, '\'') + "/>\">]>\n<r>&big;</r>",
         "doc.xml: the entity 'big' holds an element with " + kOverLimit},
        {"the DTD's defaults", "<!DOCTYPE r [" + defaults + ">]>\n<r><e/></r>",
         "doc.xml: the DTD gives the element 'e' more than 10000 attributes with defaults (ZELMaxAttributes)"},
    };
    for (const auto& c : cases) {
        for (const Mode mode : kModes) {
            SCOPED_TRACE(std::string(c.name) + " through the " + NameOf(mode));
            const Outcome outcome = ParseText(mode, c.document);
            EXPECT_EQ(outcome.hr, kParseFailed);
            EXPECT_EQ(outcome.message, c.message);
        }
    }
}

TEST(ZELAttributeLimit, OnlyAttributesCount)
{
    const std::string equals(30000, '=');
    const std::string document = "<?xml version='1.0'?>\n<!DOCTYPE r [<!-- " + equals + " < -->\n"
                                 "<!ENTITY t '" + equals + "'><?pi " + equals + "?>]>\n"
                                 "<r a=\"" + equals + ">\" b='x<y' c=\"'\">" + equals + "<!-- <" + equals +
                                 " --><![CDATA[<" + equals + "]]><?pi <" + equals + "?>&t;<e" + Attributes(10000) +
                                 "/></r>\n";
    for (const Mode mode : kModes) {
        SCOPED_TRACE(NameOf(mode));
        // b='x<y' is not well-formed: only that is said, not the counting.
        const Outcome outcome = ParseText(mode, document);
        EXPECT_EQ(outcome.message.find("ZELMaxAttributes"), std::string::npos) << outcome.message;
        std::string fixed = document;
        fixed.replace(fixed.find("x<y"), 3, "x&lt;y");
        EXPECT_EQ(ParseText(mode, fixed).hr, S_OK);
    }
}

// The counter itself, fed in pieces of every size: the verdict and the line do not
// depend on where libxml2's reads cut the bytes (small pieces are followed byte by
// byte, larger ones passed over up to their last '<').
TEST(ZELAttributeCounter, PiecesOfAnySizeGiveOneVerdict)
{
    const std::string head = "<?xml version='1.0'?>\n<!DOCTYPE r [<!ENTITY x '<e a=\"1\" b=\"2\" c=\"3\" d=\"4\"/>'>]>\n"
                             "<r t=\"=>\"><!-- <a b=1 c=2 d=3 e=4 --><![CDATA[<f a=1 b=2 c=3 d=4>]]>\n"
                             "<?p <g a=1 b=2 c=3 d=4?>text a=b c=d e=f g=h\n<h a='=' b=\"'\" c='\"'/>\n";
    const std::string over = "<i\na='1'\nb='2' c='3' d='4'/></r>";
    for (const bool tooMany : {false, true}) {
        const std::string bytes = head + (tooMany ? over : std::string("</r>"));
        for (size_t piece = 1; piece <= 24; ++piece) {
            SCOPED_TRACE(std::to_string(piece) + "-byte pieces" + (tooMany ? ", four attributes" : ""));
            ZELAttributeCounter counter(3);
            bool accepted = true;
            for (size_t at = 0; at < bytes.size() && accepted; at += piece)
                accepted = counter.Scan(bytes.data() + at, std::min(piece, bytes.size() - at));
            EXPECT_EQ(accepted, !tooMany);
            if (tooMany) {
                EXPECT_EQ(counter.Problem(), "6: an element has more than 3 attributes (ZELMaxAttributes)");
            }
        }
    }
}

TEST(ZELAttributeCounter, WideEncodingsAreFollowedToo)
{
    const std::string document = "<?xml version='1.0'?><r a='1' b='2' c='3' d='4'/>";
    auto widen = [&](size_t width, bool little, bool mark) {
        std::string bytes;
        if (mark && width == 2) bytes = little ? std::string("\xFF\xFE", 2) : std::string("\xFE\xFF", 2);
        for (const char c : document) {
            std::string unit(width, '\0');
            unit[little ? 0 : width - 1] = c;
            bytes += unit;
        }
        return bytes;
    };
    for (const size_t width : {size_t{2}, size_t{4}}) {
        for (const bool little : {true, false}) {
            for (const bool mark : {false, true}) {
                SCOPED_TRACE(std::to_string(width) + (little ? " LE" : " BE") + (mark ? " with a mark" : ""));
                const std::string bytes = widen(width, little, mark);
                ZELAttributeCounter counter(3), enough(4);
                EXPECT_FALSE(counter.Scan(bytes.data(), bytes.size()));
                EXPECT_TRUE(enough.Scan(bytes.data(), bytes.size()));
            }
        }
    }
}

}  // namespace
