// The debug locator: the client's position queries during a real parse, a real
// locator that fails, and a locator created empty.
#include "ZELSAXDbgLocatorImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELDeclaredOperations.h"
#include "ZELSAXTestSupport.h"

namespace {

// Both members start with values that no query here should leave behind, so a test can tell an out
// that was reset from one that was not touched.
struct Outs {
    int32_t number = 99;
    ZELUnicodeString text = "stale";
};

// Two queries answer with a number and two with a text. Passing both outs lets one signature serve
// the four, each row picking the member it needs.
struct LocatorCase {
    const char* operation;
    std::function<HRESULT(ZELISAXLocator&, Outs&)> call;
};

// The order is part of the contract: it is compared with the interface's own list of operations,
// and the parse test picks rows by index.
std::vector<LocatorCase> Cases()
{
    using L = ZELISAXLocator;
    return {
        {"GetColumnNumber", [](L& l, Outs& o) { return l.GetColumnNumber(o.number); }},
        {"GetLineNumber", [](L& l, Outs& o) { return l.GetLineNumber(o.number); }},
        {"GetPublicId", [](L& l, Outs& o) { return l.GetPublicId(o.text); }},
        {"GetSystemId", [](L& l, Outs& o) { return l.GetSystemId(o.text); }},
    };
}

std::string Title(const LocatorCase& c) { return std::string("ZELISAXLocator::") + c.operation; }

class LocatorTest : public ZELSAXTest {};

TEST_F(LocatorTest, RowsAreTheInterfacesOperations)
{
    const std::vector<std::string> declared = ZELDeclaredOperations<ZELISAXLocator>();
    std::vector<std::string> rows;
    for (const LocatorCase& c : Cases()) rows.push_back(c.operation);
    EXPECT_EQ(rows, declared);
}

TEST_F(LocatorTest, PositionQueriesDuringARealParse)
{
    const std::string path = FixturePath("sax/namespaces.xml");
    auto handler = ZELClientContentHandler::New();
    ZELISAXLocator_var real;
    ZELISAXLocator_var debug;
    // SAX hands over the locator before the first element, so `debug` is filled by the time the
    // element callback uses it. Both handles live outside the callback because they are needed
    // later.
    handler->onLocator = [&](const ZELISAXLocator_var& locator) {
        real = locator;
        EXPECT_EQ(WrapLocator(locator, debug), S_OK);
    };
    std::string printed;
    int32_t column = 0;
    handler->onStartElement = [&](const ZELUnicodeString& name, const ZELISAXAttributes_var&) {
        // A locator's answers are meaningful only during a callback, so the queries are made while
        // the parse stands at this element.
        if (name != "p:child") return;
        // A failed ASSERT leaves just this callback, not the test. `printed` then stays empty and
        // the comparison after the parse fails.
        ASSERT_TRUE(debug);
        // The expected column is taken from the real locator at the same position, while the line
        // is fixed by the fixture document as 2.
        ASSERT_EQ(real->GetColumnNumber(column), S_OK);
        Outs outs;
        printed = PrintedBy([&] {
            for (const LocatorCase& c : Cases()) EXPECT_EQ(c.call(*debug, outs), S_OK) << c.operation;
        });
    };
    ASSERT_EQ(RealSAXParse(RealFileSource("sax/namespaces.xml"), handler), S_OK);
    const std::string receiver = P(real);
    EXPECT_EQ(printed, ExpectedHeader(Title(Cases()[0]), receiver) + ExpectedOutput(0, std::to_string(column)) +
                           ExpectedHeader(Title(Cases()[1]), receiver) + ExpectedOutput(0, "2") +
                           ExpectedHeader(Title(Cases()[2]), receiver) + ExpectedOutput(0, "\"\"") +
                           ExpectedHeader(Title(Cases()[3]), receiver) + ExpectedLongOutput(0, "\"" + path + "\""));
    // Still 0 if the element never arrived.
    EXPECT_GT(column, 0);
    EXPECT_EQ(ClassOf(debug), "ZELSAXDbgLocatorImpl");
    EXPECT_EQ(debug->GetRefCountForTesting(), 1u);
}

TEST_F(LocatorTest, ARealFailureIsDumpedAndAnEmptyLocatorFails)
{
    const ZELFakeVar<ZELISAXLocator> failing = ZELFake<ZELISAXLocator>::New();
    for (const LocatorCase& c : Cases()) failing->On(c.operation).Fail(E_UNEXPECTED, "parse ended");
    ZELISAXLocator_var debug;
    ASSERT_EQ(WrapLocator(ZELISAXLocator_var(failing.GetPointer()), debug), S_OK);
    const ZELISAXLocator_var empty = ZELISAXLocator_var::Adopt(new ZELSAXDbgLocatorImpl(ZELISAXLocator_var()));
    for (const LocatorCase& c : Cases()) {
        SCOPED_TRACE(c.operation);
        Outs outs;
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.call(*debug, outs), E_UNEXPECTED); }),
                  ExpectedHeader(Title(c), P(failing)) + ExpectedDumpWithMessage("parse ended"));
        // A fresh pair, so what the failing locator did to `outs` cannot hide a value the empty
        // one leaves in place.
        Outs reset;
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.call(*empty, reset), E_FAIL); }),
                  ExpectedHeader(Title(c), "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
        // Each query has one out, so just one half can hold: GetLineNumber turns 99 into 0 while
        // the text stays "stale", and GetPublicId empties the text while the number stays 99.
        EXPECT_TRUE(reset.number == 0 || reset.text.IsEmpty()) << "the case's one out is reset";
    }
}

TEST_F(LocatorTest, WrapLocatorRefusesANullLocator)
{
    // The out starts with an object in it, so the last check proves that a refused call clears it.
    // The refusal also prints nothing.
    ZELISAXLocator_var out = ZELISAXLocator_var::Adopt(new ZELSAXDbgLocatorImpl(ZELISAXLocator_var()));
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapLocator(ZELISAXLocator_var(), out), E_FAIL); }), "");
    EXPECT_FALSE(out);
}

}  // namespace
