// Validity constraints decide nothing unless validation is asked for: a non-validating
// parse tells the error handler of them and succeeds, a validating one fails; the
// document builder, the SAX reader and the pull reader answer alike for each document.
#include <gtest/gtest.h>

#include <string>

#include "../ZELParseModes.h"

namespace {

using namespace ZELParseModes;

struct ValidityCase {
    const char* name;
    const char* text;
};

void PrintTo(const ValidityCase& c, std::ostream* out) { *out << c.name; }

const ValidityCase kCases[] = {
    {"DuplicateEnumerationToken",
     "<!DOCTYPE el [ <!ELEMENT el EMPTY> <!ATTLIST el at (one|two|two) #IMPLIED> ]>\n<el at=\"two\"/>\n"},
    {"DuplicateNotationToken",
     "<!DOCTYPE r [<!NOTATION n SYSTEM 'n'><!ATTLIST r at NOTATION (n|n) #IMPLIED>]>\n<r/>\n"},
    {"InvalidIDREFDefault", "<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r v IDREF \"42\">]><r/>\n"},
    {"InvalidNMTOKENDefault", "<!DOCTYPE r [<!ATTLIST r v NMTOKEN \"a b\">]><r/>\n"},
    {"ElementDeclaredTwice", "<!DOCTYPE r [<!ELEMENT r ANY><!ELEMENT r ANY>]><r/>\n"},
    {"TwoIDAttributes", "<!DOCTYPE r [<!ATTLIST r a ID #IMPLIED b ID #IMPLIED>]><r/>\n"},
    {"IDWithADefault", "<!DOCTYPE r [<!ATTLIST r a ID \"x\">]><r/>\n"},
    {"NotationSystemIdNotAURI", "<!DOCTYPE r [<!NOTATION n SYSTEM 'a b%%zz'>]><r/>\n"},
    {"UnparsedEntitySystemIdNotAURI",
     "<!DOCTYPE r [<!NOTATION n SYSTEM 'n'><!ENTITY u SYSTEM 'a b%%zz' NDATA n>]><r/>\n"},
    {"UndeclaredElementAndAttribute", "<!DOCTYPE r [<!ELEMENT r (a)>]><r b='1'><c/></r>\n"},
    {"MixedContentNameTwice", "<!DOCTYPE r [<!ELEMENT r (#PCDATA|a|a)*>]><r/>\n"},
    {"EntityTheUnreadDTDMayDeclare", "<!DOCTYPE r SYSTEM \"absent.dtd\"><r>&e;</r>\n"},
};

class ZELValidityVerdict : public testing::TestWithParam<ValidityCase> {};

// What libxml2 checks without validating (most of these) reaches the builder's and the
// SAX reader's error handler alike, never as a fatal error.
TEST_P(ZELValidityVerdict, ANonValidatingParseTellsTheHandlerAndSucceeds)
{
    for (Mode mode : kModes) {
        const Outcome outcome = ParseText(mode, GetParam().text);
        EXPECT_EQ(outcome.hr, S_OK) << NameOf(mode) << ": " << outcome.message;
        for (const std::string& told : outcome.told) EXPECT_NE(told.rfind("fatal", 0), 0u) << told;
    }
    EXPECT_EQ(ParseText(Mode::Builder, GetParam().text).told, ParseText(Mode::SAX, GetParam().text).told);
}

TEST_P(ZELValidityVerdict, AValidatingParseFails)
{
    Settings validating;
    validating.validate = true;
    for (Mode mode : kModes) {
        const Outcome outcome = ParseText(mode, GetParam().text, validating);
        EXPECT_TRUE(FAILED(outcome.hr)) << NameOf(mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Constraints, ZELValidityVerdict, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ValidityCase>& info) { return info.param.name; });

}  // namespace
