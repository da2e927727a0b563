// A traced SAX parse under trace filters, through the debug reader over the real
// toolkit reader: each filter prints exactly the blocks of the calls it picks, as
// they print unfiltered, callbacks shown or not by their own titles whatever becomes
// of the Parse they run inside, and records only those; the parse goes on alike. With
// `failed`, a failing callback's block comes when it has failed, after the line
// naming the Parse it ran inside, then the Parse's own.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ZELSAXDbgInputSourceImpl.h"
#include "ZELSAXDbgXMLReaderImpl.h"
#include "ZELSAXTestSupport.h"
#include "ZELScratchDir.h"
#include "ZELTraceFocusTesting.h"
#include "ZELTraceRecordTesting.h"

namespace {

const char* const kDocument = "<a>hi</a>";

class SAXFocusTest : public ZELSAXTest {
protected:
    void SetUp() override
    {
        ZELSAXTest::SetUp();
        ASSERT_EQ(RealSAXFactory()->CreateXMLReader(real_), S_OK);
        ASSERT_EQ(WrapXMLReader(real_, debug_), S_OK);
        client_ = ZELClientContentHandler::New();
        client_->onLocator = [&](const ZELISAXLocator_var& l) { locator_ = RealLocatorOf(l); };
        client_->onStartElement = [&](const ZELUnicodeString& name, const ZELISAXAttributes_var& a) {
            list_ = RealAttributesOf(a);
            started_.push_back(std::string(name.View()));
        };
        PrintedBy([&] { ASSERT_EQ(debug_->SetContentHandler(As<ZELISAXContentHandler>(client_)), S_OK); });
    }
    void TearDown() override
    {
        debug_ = nullptr;
        real_ = nullptr;
        client_ = nullptr;
        ZELSAXTest::TearDown();
    }

    // Parses kDocument through the debug reader; what it printed (Block gives this
    // parse's blocks after it).
    std::string Parse(HRESULT expected)
    {
        started_.clear();
        realSource_ = RealTextSource(kDocument);
        ZELISAXInputSource_var source;
        EXPECT_EQ(WrapInputSource(realSource_, source), S_OK);
        HRESULT hr = E_UNEXPECTED;
        const std::string printed = PrintedBy([&] { hr = debug_->Parse(source); });
        EXPECT_EQ(hr, expected);
        EXPECT_EQ(started_, std::vector<std::string>{"a"}) << "the client got other events";
        return printed;
    }

    // The block each call of the last parse prints unfiltered, by its operation
    // ("Parse": the reader's header and input; its end comes after the callbacks).
    std::string Block(const std::string& operation) const
    {
        const std::string h = P(client_);
        const std::string names = ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"a\"") + ExpectedInput(2, "\"a\"");
        if (operation == "Parse")
            return ExpectedHeader("ZELISAXXMLReader::Parse", P(real_)) + ExpectedInput(0, P(realSource_));
        const std::string title = "ZELISAXContentHandler::" + operation;
        if (operation == "SetDocumentLocator") return ExpectedHeader(title, h) + ExpectedInput(0, locator_);
        if (operation == "StartElement") return ExpectedHeader(title, h) + names + ExpectedInput(3, list_);
        if (operation == "Characters") return ExpectedHeader(title, h) + ExpectedInput(0, "\"hi\"");
        if (operation == "EndElement") return ExpectedHeader(title, h) + names;
        return ExpectedHeader(title, h);
    }
    std::string Blocks(const std::vector<std::string>& operations) const
    {
        std::string text;
        for (const std::string& operation : operations) text += Block(operation);
        return text;
    }

    const ZELScopedTraceSettings settings_{0, 5};
    ZELISAXXMLReader_var real_;
    ZELISAXXMLReader_var debug_;
    ZELVar<ZELClientContentHandler> client_;
    ZELISAXInputSource_var realSource_;
    std::string locator_;
    std::string list_;
    std::vector<std::string> started_;
};

TEST_F(SAXFocusTest, EachFilterPrintsTheBlocksOfTheCallsItPicksAndTheParseGoesOnAlike)
{
    const std::vector<std::string> all = {"Parse",        "SetDocumentLocator", "StartDocument", "StartElement",
                                          "Characters",   "EndElement",         "EndDocument"};
    const struct {
        const char* filter;
        std::vector<std::string> shown;
    } cases[] = {
        {"", all},
        {"*", all},
        {"ZELISAXContentHandler", {"SetDocumentLocator", "StartDocument", "StartElement", "Characters", "EndElement",
                                   "EndDocument"}},
        {"ZELISAXXMLReader::*", {"Parse"}},
        {"*::Start*,*::End*,!*::EndDocument", {"StartDocument", "StartElement", "EndElement"}},
        {"!ZELISAXContentHandler::Characters", {"Parse", "SetDocumentLocator", "StartDocument", "StartElement",
                                               "EndElement", "EndDocument"}},
        {"ZELISAXContentHandler::*,!*::*Document*,*::EndDocument", {"StartElement", "Characters", "EndElement",
                                                                    "EndDocument"}},
        {"!*", {}},
        {"failed", {}},
        {"ZELISAXContentHandler::Characters,failed", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const ZELScopedTraceFilter filter(c.filter);
        const std::string printed = Parse(S_OK);
        EXPECT_EQ(printed, Blocks(c.shown));
    }
}

TEST_F(SAXFocusTest, OnlyTheShownCallsAreRecorded)
{
    const ZELScratchDir dir;
    const std::string path = dir.File("record.json");
    {
        const ZELScopedTraceFilter filter("*::Start*,ZELISAXXMLReader");
        const ZELScopedTraceRecord record(path.c_str());
        ASSERT_TRUE(record.Started());
        const std::string printed = Parse(S_OK);
        EXPECT_EQ(printed, Blocks({"Parse", "StartDocument", "StartElement"}));
    }
    // Each event as the call ends: the callbacks before the Parse they ran in.
    const std::string text = ReadWholeFile(path);
    std::vector<std::string> names;
    const std::regex name("\"name\":\"([^\"]*)\"");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), name); m != std::sregex_iterator(); ++m)
        names.push_back((*m)[1]);
    EXPECT_EQ(names, (std::vector<std::string>{"ZELISAXContentHandler::StartDocument",
                                               "ZELISAXContentHandler::StartElement", "ZELISAXXMLReader::Parse"}));
}

// Under `failed`, a callback that fails is printed once its result is known, its block
// as it prints unfiltered after a line naming the Parse it ran inside; the Parse it
// stopped fails in turn and prints its own whole block; nothing else is printed.
TEST_F(SAXFocusTest, AFailingCallbackIsShownWithTheParseItRanInsideThenTheParse)
{
    client_->startElementAnswer = E_FAIL;
    const std::string unfiltered = Parse(E_FAIL);
    const std::string dump = ExpectedDumpWithMessage("the client refused");
    ASSERT_EQ(unfiltered, Blocks({"Parse", "SetDocumentLocator", "StartDocument", "StartElement"}) + dump + dump);

    for (const char* expression : {"failed", "failed,!*::Characters", "*::StartElement,ZELISAXXMLReader,failed"}) {
        SCOPED_TRACE(expression);
        const ZELScopedTraceFilter filter(expression);
        const std::string printed = Parse(E_FAIL);
        EXPECT_EQ(printed, "\n>> in ZELISAXXMLReader::Parse" + Block("StartElement") + dump + Block("Parse") + dump);
    }
    // The Parse left out: the callback ran inside no call that is shown.
    const ZELScopedTraceFilter filter("ZELISAXContentHandler,failed");
    const std::string printed = Parse(E_FAIL);
    EXPECT_EQ(printed, Block("StartElement") + dump);
}

}  // namespace
