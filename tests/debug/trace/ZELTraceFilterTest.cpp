// The trace filter's expression: each kind of term and what it decides for a title,
// the last matching term deciding; every way an expression is refused, with where;
// the wildcard; and the process's filter replaced and given back, each operation
// deciding anew.
#include "ZELTraceFilter.h"

#include <gtest/gtest.h>

#include <string>

#include "ZELTraceFocus.h"
#include "ZELTraceFocusTesting.h"

namespace {

constexpr ZELTraceShow kHidden = ZELTraceShow::Hidden;
constexpr ZELTraceShow kShown = ZELTraceShow::Shown;
constexpr ZELTraceShow kWhenFailed = ZELTraceShow::WhenFailed;

// Puts the decision into a word, so that a failed comparison prints "hidden" or "shown" where the
// bare value would say little. Whatever is neither of those two reads as "when failed".
const char* NameOf(ZELTraceShow show)
{
    return show == kHidden ? "hidden" : show == kShown ? "shown" : "when failed";
}

TEST(TraceFilterTest, EachTermDecidesTheTitlesItMatchesAndTheLastMatchWins)
{
    // Each row is parsed alone and asked for one title. When terms only exclude, a title that none
    // matches is shown, as GetNodeName under "!ZELIDOMNode::GetNodeType". Once a term includes,
    // such a title is hidden, as GetTagName under "ZELIDOMNode::*,!*::GetNodeType".
    const struct {
        const char* expression;
        const char* title;
        ZELTraceShow show;
    } cases[] = {
        {"", "ZELIDOMNode::GetNodeType", kShown},
        // One interface, an operation on any interface, a whole interface by its name.
        {"ZELIDOMElement::*", "ZELIDOMElement::GetAttribute", kShown},
        {"ZELIDOMElement::*", "ZELIDOMNode::GetNodeName", kHidden},
        {"ZELIDOMElement::*", "ZELIDOMElementX::GetAttribute", kHidden},
        {"*::GetAttribute*", "ZELIDOMElement::GetAttributeNode", kShown},
        {"*::GetAttribute*", "ZELIDOMNode::GetAttributes", kShown},
        {"*::GetAttribute*", "ZELIDOMElement::SetAttribute", kHidden},
        {"ZELISAXContentHandler", "ZELISAXContentHandler::StartElement", kShown},
        {"ZELISAXContentHandler", "ZELISAXContentHandlerDbg::GetWrapped", kHidden},
        {"ZELISAX*", "ZELISAXErrorHandler::FatalError", kShown},
        {"*Node::Get*Child", "ZELIDOMNode::GetFirstChild", kShown},
        {"*Node::Get*Child", "ZELIDOMNode::GetChildNodes", kHidden},
        {"*", "ZELIXMLPPReader::Next", kShown},
        {"*::*", "ZELIXMLPPReader::Next", kShown},
        // Case counts.
        {"zelidomnode::*", "ZELIDOMNode::GetNodeType", kHidden},
        // Exclusions alone: everything else shown.
        {"!ZELIDOMNode::GetNodeType", "ZELIDOMNode::GetNodeType", kHidden},
        {"!ZELIDOMNode::GetNodeType", "ZELIDOMNode::GetNodeName", kShown},
        {"!*", "ZELIDOMNode::GetNodeName", kHidden},
        // Inclusions and exclusions: the last term that matches decides.
        {"ZELIDOMNode::*,!*::GetNodeType", "ZELIDOMNode::GetNodeType", kHidden},
        {"ZELIDOMNode::*,!*::GetNodeType", "ZELIDOMNode::GetNodeName", kShown},
        {"ZELIDOMNode::*,!*::GetNodeType", "ZELIDOMElement::GetTagName", kHidden},
        {"!*::GetNodeType,ZELIDOMNode::*", "ZELIDOMNode::GetNodeType", kShown},
        {"!*,ZELIDOMText", "ZELIDOMText::SplitText", kShown},
        {"!*,ZELIDOMText", "ZELIDOMNode::GetNodeType", kHidden},
        // failed, wherever it stands: the calls shown wait for their result.
        {"failed", "ZELIDOMNode::GetNodeType", kWhenFailed},
        {"ZELIDOMElement::*,failed", "ZELIDOMElement::GetAttribute", kWhenFailed},
        {"failed,ZELIDOMElement::*", "ZELIDOMNode::GetNodeType", kHidden},
        {"!*::GetNodeType,failed", "ZELIDOMNode::GetNodeType", kHidden},
        {"!*::GetNodeType,failed,failed", "ZELIDOMNode::GetNodeName", kWhenFailed},
        // Blanks around terms are left out.
        {" ZELIDOMNode::GetNodeType ,\tfailed ", "ZELIDOMNode::GetNodeType", kWhenFailed},
    };
    for (const auto& c : cases) {
        ZELTraceFilter filter;
        std::string error;
        // A refused expression leaves no decision worth comparing, so the test stops here and
        // prints the refusal in place of going on to a misleading mismatch.
        ASSERT_TRUE(ZELTraceFilter::Parse(c.expression, filter, error)) << c.expression << ": " << error;
        // One side is made a std::string so that the texts are compared; two plain character
        // pointers would be compared by address.
        EXPECT_EQ(NameOf(filter.Decide(c.title)), std::string(NameOf(c.show))) << c.expression << " / " << c.title;
    }
}

TEST(TraceFilterTest, AnExpressionThatCannotBeReadIsRefusedWithWhere)
{
    // Positions count from 1 over the whole expression, blanks and commas included: in "x,
    // ::GetNodeType" the "::" begins at character 4. Where something is missing, the position is
    // the one just after what was read, so the 13 characters of "ZELIDOMNode::" give 14. Spaces
    // and tabs around a term are dropped, but a newline is refused like any other byte that has no
    // place there.
    const struct {
        const char* expression;
        const char* error;
    } cases[] = {
        {",", "at character 1 (term 1): the term is empty"},
        {"ZELIDOMNode::*,", "at character 16 (term 2): the term is empty"},
        {"a,,b", "at character 3 (term 2): the term is empty"},
        {" ", "at character 2 (term 1): the term is empty"},
        {"ZELIDOMNode::", "at character 14 (term 1): no operation after \"::\" (* stands for any)"},
        {"x, ::GetNodeType", "at character 4 (term 2): no interface before \"::\" (* stands for any)"},
        {"A::B::C", "at character 5 (term 1): a second \"::\" in one term"},
        {"ZELIDOMNode:GetNodeType", "at character 12 (term 1): \":\" stands only in \"::\", between the interface and "
                                    "the operation"},
        {"A:::B", "at character 2 (term 1): \":\" stands only in \"::\", between the interface and the operation"},
        {"!", "at character 2 (term 1): nothing after \"!\""},
        {"!failed", "at character 2 (term 1): \"failed\" cannot be left out"},
        {"!!A", "at character 2 (term 1): \"!\" stands only at the start of a term"},
        {"A::Get Node", "at character 7 (term 1): a blank cannot stand in a term (names, \"::\" and \"*\" only)"},
        {"A::B?", "at character 5 (term 1): \"?\" cannot stand in a term (names, \"::\" and \"*\" only)"},
        {"A;B", "at character 2 (term 1): \";\" cannot stand in a term (names, \"::\" and \"*\" only)"},
        {"A::\xC3\xA9", "at character 4 (term 1): the byte 0xC3 cannot stand in a term (names, \"::\" and \"*\" only)"},
        {"A::B\n", "at character 5 (term 1): the byte 0x0A cannot stand in a term (names, \"::\" and \"*\" only)"},
    };
    for (const auto& c : cases) {
        ZELTraceFilter filter;
        std::string error;
        EXPECT_FALSE(ZELTraceFilter::Parse(c.expression, filter, error)) << c.expression;
        // The whole message is compared, so a change of the wording, of the position or of the
        // term's number fails here.
        EXPECT_EQ(error, c.error) << c.expression;
    }
    // A NUL is a character like any other that a term cannot hold.
    ZELTraceFilter filter;
    std::string error;
    // The length is given because a view made from the literal alone would end at the NUL and hold
    // just "A", which is a well-formed term.
    EXPECT_FALSE(ZELTraceFilter::Parse(std::string_view("A\0B", 3), filter, error));
    EXPECT_EQ(error, "at character 2 (term 1): the byte 0x00 cannot stand in a term (names, \"::\" and \"*\" only)");
}

TEST(TraceFilterTest, TheWildcardStandsForAnyRunOfCharacters)
{
    // A pattern has to cover the whole text, so "a*" does not match "ba". The rows "*ab*ab" and
    // "*aab" need a matcher that goes back: in the run of a's, "aa" fits at once but no b follows,
    // so the star must take one more character and try again until the last three are left.
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"", "", true},           {"", "a", false},          {"*", "", true},
        {"*", "anything", true},  {"a*", "a", true},         {"a*", "ba", false},
        {"*a", "ba", true},       {"*a", "ab", false},       {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false}, {"**", "x", true},       {"*ab*ab", "abababab", true},
        {"*aab", "aaaaaaaaab", true}, {"GetNodeType", "GetNodeType", true}, {"GetNodeType", "GetNodeTypes", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZELMatchesWildcard(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
}

// Each operation keeps its title's decision; a new filter makes them all decide anew,
// and giving the environment's back does too.
TEST(TraceFocusTest, EveryOperationDecidesAnewWhenTheFilterChanges)
{
    // One cache lives through every filter set below, so a decision wrongly kept from an earlier
    // filter shows up as a wrong answer.
    ZELTraceFocusCache cache;
    constexpr std::string_view title = "ZELIDOMNode::GetNodeType";
    // Taken from the filter the process started with, whatever that is, so the test does not
    // depend on the environment it runs in.
    const ZELTraceShow before = cache.Get(title);
    {
        const ZELScopedTraceFilter filter("!*::GetNodeType");
        EXPECT_EQ(cache.Get(title), kHidden);
        // Asked again under the same filter, the cache has to repeat its answer, whether kept or
        // decided anew.
        EXPECT_EQ(cache.Get(title), kHidden);
        EXPECT_EQ(ZELTraceFocus::Decide(title), kHidden);
        EXPECT_EQ(ZELTraceFocus::Decide("ZELIDOMNode::GetNodeName"), kShown);
        // Replaces the filter a second time inside the same scope. The scope's end must still
        // bring back the first one of all, which the checks after the block compare with `before`.
        ZELTraceFocusTesting::Set("ZELIDOMNode,failed");
        EXPECT_EQ(cache.Get(title), kWhenFailed);
        EXPECT_EQ(ZELTraceFocus::Decide(title), kWhenFailed);
        std::string error;
        // A refused text does not leave the previous filter in force: under "ZELIDOMNode,failed"
        // the title would still be shown when failed, yet the checks below find it hidden.
        EXPECT_FALSE(ZELTraceFocusTesting::Set("ZELIDOMNode::", &error));
        EXPECT_EQ(error, "at character 14 (term 1): no operation after \"::\" (* stands for any)");
        EXPECT_EQ(cache.Get(title), kHidden);  // a refused filter shows nothing
        EXPECT_EQ(ZELTraceFocus::Decide("ZELIDOMNode::GetNodeName"), kHidden);
    }
    EXPECT_EQ(cache.Get(title), before);
    EXPECT_EQ(ZELTraceFocus::Decide(title), before);
}

}  // namespace
