// A client error handler that answers a failure stops the parse where libxml2 is in the
// middle of its own work (an attribute list half read, an encoding being switched): the
// parse must wind down without touching freed input, and give the client's code back,
// through the document builder (file and input source) and the SAX reader alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ZELToolkitTestSupport.h"
#include "ZELClassRegistry.h"
#include "sax/ZELSAXFactoryImpl.h"

namespace {

using namespace ZELToolkitTest;

constexpr HRESULT kClientFailure = ZEL_HR(0x80041234u);

// Fails every problem it is told of, with a message of its own, and counts them.
class FailingHandler : public ZELISAXErrorHandler {
public:
    HRESULT Error(ZELError*) override { return Fail(); }
    HRESULT FatalError(ZELError*) override { return Fail(); }
    HRESULT Warning(ZELError*) override { return Fail(); }
    int told = 0;

protected:
    ~FailingHandler() override = default;

private:
    HRESULT Fail()
    {
        ++told;
        return ZELFail(kClientFailure, "the client gave up");
    }
};

struct StopCase {
    const char* name;
    std::string bytes;
    bool readerHearsOfIt;  // the SAX reader reports it too (it checks no DTD validity)
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

const StopCase kCases[] = {
    // The second ID is reported from inside the start tag, while libxml2 still reads
    // the element's other attributes out of its input buffer.
    {"DuplicateIdInAStartTag",
     "<!DOCTYPE r [<!ATTLIST e id ID #IMPLIED>]>\n"
     "<r><e id=\"a\"/><e id=\"a\" b=\"some value\" c=\"more\"/></r>\n",
     false},
    // A warning about the namespace name, given while the attributes after it are
    // still in the input buffer.
    {"NamespaceWarningInAStartTag", "<r xmlns=\"relative\" b=\"some value\" c=\"more\"><e f=\"g\"/></r>", true},
    // Four bytes that look like UCS-4 and then are not: reported while the encoding is
    // switched.
    {"BadUCS4WhileSwitchingEncoding", std::string("\x3C\x00\x00\x00\x3C\x72\x2F\x3E\n", 9), true},
    {"BadUCS4WithoutLineFeed", std::string("\x3C\x00\x00\x00\x3C\x72\x2F\x3E", 8), true},
};

ZELIXMLSAX2Factory_var NewFactory()
{
    ZELIXMLSAX2Factory_var factory;
    ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer());
    return factory;
}

ZELISAXInputSource_var MemorySource(const std::string& bytes)
{
    ZELISAXInputSource_var source;
    EXPECT_EQ(NewFactory()->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(std::string_view(bytes)), "", source),
              S_OK);
    return source;
}

class ZELClientStop : public testing::TestWithParam<StopCase> {
protected:
    ZELVar<FailingHandler> handler_ = ZELVar<FailingHandler>::Adopt(new FailingHandler);
    ZELISAXErrorHandler_var Handler() { return ZELISAXErrorHandler_var(handler_.GetPointer()); }
};

TEST_P(ZELClientStop, TheBuilderParsingAFileGivesTheHandlersCodeBack)
{
    ScratchDirectory dir;
    ZELIDOMDocument_var doc;
    EXPECT_EQ(TryParse(dir.Put("doc.xml", GetParam().bytes), {}, doc, nullptr, Handler()), kClientFailure);
    EXPECT_FALSE(doc);
    EXPECT_EQ(handler_->told, 1) << "nothing is reported after the stop";
    EXPECT_EQ(LastError(kClientFailure), "the client gave up");
}

TEST_P(ZELClientStop, TheBuilderParsingAnInputSourceGivesTheHandlersCodeBack)
{
    ZELIDOMDocument_var doc;
    EXPECT_EQ(NewBuilder()->Parse(MemorySource(GetParam().bytes), doc, ZELListValZELUnicodeString(),
                                  ZELListValZELUnicodeString(), nullptr, Handler()),
              kClientFailure);
    EXPECT_FALSE(doc);
    EXPECT_EQ(handler_->told, 1);
    EXPECT_EQ(LastError(kClientFailure), "the client gave up");
}

TEST_P(ZELClientStop, TheSAXReaderGivesTheHandlersCodeBack)
{
    ZELISAXXMLReader_var reader;
    ASSERT_EQ(NewFactory()->CreateXMLReader(reader), S_OK);
    ASSERT_EQ(reader->SetErrorHandler(Handler()), S_OK);
    const bool told = GetParam().readerHearsOfIt;
    EXPECT_EQ(reader->Parse(MemorySource(GetParam().bytes)), told ? kClientFailure : S_OK);
    EXPECT_EQ(handler_->told, told ? 1 : 0);
    if (told) {
        EXPECT_EQ(LastError(kClientFailure), "the client gave up");
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, ZELClientStop, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

}  // namespace

namespace {

// Asks for no source and counts how often it is asked.
class CountingResolver : public ZELISAXEntityResolver {
public:
    HRESULT ResolveEntity(const ZELUnicodeString&, const ZELUnicodeString&, ZELISAXInputSource_var& source) override
    {
        source = nullptr;
        ++asked;
        return S_OK;
    }
    int asked = 0;

protected:
    ~CountingResolver() override = default;
};

// libxml2 goes on to the second reference of the parameter entity after the handler
// stopped the parse at the malformed declaration between the two: the resolver must
// not hear of it.
const char kStopBetweenReferences[] =
    "<!DOCTYPE r [<!ENTITY % p SYSTEM \"p.ent\"> %p; <!ENTITY x> %p; <!ENTITY y SYSTEM \"y.ent\">]><r>&y;</r>";

TEST(ZELClientStopOrder, TheBuilderCallsNoClientAfterTheStop)
{
    ScratchDirectory dir;
    const ZELVar<FailingHandler> handler = ZELVar<FailingHandler>::Adopt(new FailingHandler);
    const ZELVar<CountingResolver> resolver = ZELVar<CountingResolver>::Adopt(new CountingResolver);
    ZELIDOMDocument_var doc;
    EXPECT_EQ(TryParse(dir.Put("doc.xml", kStopBetweenReferences), {}, doc,
                       ZELISAXEntityResolver_var(resolver.GetPointer()), ZELISAXErrorHandler_var(handler.GetPointer())),
              kClientFailure);
    EXPECT_EQ(handler->told, 1);
    EXPECT_EQ(resolver->asked, 1) << "only the first reference, before the stop";
}

TEST(ZELClientStopOrder, TheSAXReaderCallsNoClientAfterTheStop)
{
    const ZELVar<FailingHandler> handler = ZELVar<FailingHandler>::Adopt(new FailingHandler);
    const ZELVar<CountingResolver> resolver = ZELVar<CountingResolver>::Adopt(new CountingResolver);
    ZELISAXXMLReader_var reader;
    ASSERT_EQ(NewFactory()->CreateXMLReader(reader), S_OK);
    reader->SetErrorHandler(ZELISAXErrorHandler_var(handler.GetPointer()));
    reader->SetEntityResolver(ZELISAXEntityResolver_var(resolver.GetPointer()));
    EXPECT_EQ(reader->Parse(MemorySource(kStopBetweenReferences)), kClientFailure);
    EXPECT_EQ(handler->told, 1);
    EXPECT_EQ(resolver->asked, 1) << "only the first reference, before the stop";
}

}  // namespace
