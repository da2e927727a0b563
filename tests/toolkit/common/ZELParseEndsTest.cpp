// Every way a parse is stopped ends it, in bounded time: a fatal error, any client
// object (handler, error handler, resolver) failing at any of its calls, a stream that
// fails at any byte, through the document builder, the SAX reader, the pull reader and
// a transformation's document. The documents hold markup in parameter entities followed
// by blanks, where libxml2 skips blanks one character at a time and, were the stopped
// parser left at the byte it stood on, would never get past it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "../ZELParseModes.h"
#include "../ZELToolkitTestSupport.h"
#include "../sax/ZELSAXRecorder.h"
#include "../xslt/ZELXSLTTestSupport.h"
#include "ZELClassRegistry.h"
#include "sax/ZELSAXFactoryImpl.h"

namespace {

using namespace ZELParseModes;

// Runs `run` on a thread of its own; a run that has not ended after a minute is a hang,
// which ends the test program (no thread can be stopped from outside).
template <class Run>
void EndsInTime(const std::string& what, Run&& run)
{
    std::packaged_task<void()> task(std::forward<Run>(run));
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    if (done.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not end\n", what.c_str());
        std::abort();
    }
    thread.join();
}

struct Document {
    const char* name;
    const char* text;
};

void PrintTo(const Document& d, std::ostream* out) { *out << d.name; }

const Document kDocuments[] = {
    {"XMLDeclarationInAParameterEntity",
     "<!DOCTYPE doc [\n<!ELEMENT doc (#PCDATA)>\n<!ENTITY % e \"<?xml version='1.0' encoding='UTF-8'?>\">\n%e;\n]>\n"
     "<doc></doc>\n"},
    {"DeclarationsInAParameterEntity",
     "<!DOCTYPE doc [<!ENTITY % e \"<!ELEMENT doc ANY>   <!ATTLIST doc a CDATA #IMPLIED   b CDATA 'v'>   "
     "<!NOTATION n SYSTEM 'n'>   <!ENTITY g 'text'>   \">%e;  %e;  ]>\n<doc a='1'>&g;</doc>\n"},
    {"MalformedDeclarationInAParameterEntity",
     "<!DOCTYPE doc [<!ENTITY % e \"<!ELEMENT doc (a |  | b)>     <!ELEMENT a ANY>   \">%e;]><doc/>"},
    {"CommentAndPIInAParameterEntity",
     "<!DOCTYPE doc [<!ENTITY % e \"<!-- c -->   <?pi   data   ?>   <!-- d -->   \">%e;   ]>\n<doc/>"},
    {"TextDeclarationAfterMarkupInAParameterEntity",
     "<!DOCTYPE doc [<!ENTITY % e \"<!ELEMENT doc ANY>   <?xml version='1.0'?>   \">%e;]><doc/>"},
};

ZELIXMLSAX2Factory_var SAXFactory()
{
    ZELIXMLSAX2Factory_var factory;
    EXPECT_EQ(ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer()), S_OK);
    return factory;
}

ZELISAXInputSource_var FailingStream(const std::string& bytes, size_t failAfter)
{
    ZELISAXInputSource_var source;
    EXPECT_EQ(SAXFactory()->CreateInputSourceFromStream(
                  ZELIXMLInputStream_var(ZELSAXTestStream::Create(bytes, 3, failAfter, ZEL_HR(0x80004004u)).GetPointer()), "",
                  source),
              S_OK);
    return source;
}

// The SAX reader with every handler installed; `failAt` names the client call that fails.
HRESULT ParseWithClients(const std::string& text, size_t failAt, size_t& calls)
{
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
    recorder->failAt = failAt;
    ZELISAXXMLReader_var reader;
    EXPECT_EQ(SAXFactory()->CreateXMLReader(reader), S_OK);
    recorder->InstallOn(reader);
    ZELISAXInputSource_var source;
    EXPECT_EQ(SAXFactory()->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(text), "", source), S_OK);
    const HRESULT hr = reader->Parse(source);
    calls = recorder->events.size();
    return hr;
}

// The builder with the recorder as resolver and error handler.
HRESULT BuildWithClients(const std::string& text, size_t failAt, size_t& calls)
{
    ZELVar<ZELSAXRecorder> recorder = ZELSAXRecorder::Create();
    recorder->failAt = failAt;
    ZELISAXInputSource_var source;
    EXPECT_EQ(SAXFactory()->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(text), "", source), S_OK);
    ZELIDOMDocument_var document;
    const HRESULT hr = ZELToolkitTest::NewBuilder()->Parse(source, document, ZELListValZELUnicodeString(),
                                                           ZELListValZELUnicodeString(),
                                                           recorder->Face<ZELISAXEntityResolver>(),
                                                           recorder->Face<ZELISAXErrorHandler>());
    calls = recorder->events.size();
    return hr;
}

class ZELParseEnds : public testing::TestWithParam<Document> {};

TEST_P(ZELParseEnds, WhateverStopsIt)
{
    const std::string text = GetParam().text;
    EndsInTime("a parse of each mode", [&] {
        for (Mode mode : kModes) ParseText(mode, text);
    });
    // Counts the client calls of a parse that none fails, then fails each in turn.
    const auto failingEachClientCall = [&](HRESULT (*parse)(const std::string&, size_t, size_t&)) {
        return [&, parse] {
            size_t calls = 0;
            parse(text, SIZE_MAX, calls);
            for (size_t i = 0; i < calls; ++i) {
                size_t ignored = 0;
                EXPECT_EQ(parse(text, i, ignored), E_FAIL) << "the client call " << i << " fails";
            }
        };
    };
    EndsInTime("a SAX parse with every client", failingEachClientCall(ParseWithClients));
    EndsInTime("a builder's parse with every client", failingEachClientCall(BuildWithClients));
    EndsInTime("a parse of each mode over a failing stream", [&] {
        for (Mode mode : kModes) {
            for (size_t failAfter = 0; failAfter < text.size(); failAfter += 5)
                EXPECT_TRUE(FAILED(ParseSource(mode, FailingStream(text, failAfter)).hr)) << NameOf(mode) << " "
                                                                                          << failAfter;
        }
    });
    EndsInTime("a transformation of the document", [&] {
        using namespace ZELXSLTTest;
        const ZELIXMLXSLTransformer_var identity = Compile(TextSource(
            "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
            "<xsl:template match='/'><xsl:copy-of select='.'/></xsl:template></xsl:stylesheet>"));
        Transform(identity, TextSource(text, "doc.xml"));
        for (size_t failAfter = 0; failAfter < text.size(); failAfter += 5)
            EXPECT_TRUE(FAILED(Transform(identity, FailingStream(text, failAfter)).hr)) << failAfter;
    });
}

INSTANTIATE_TEST_SUITE_P(Documents, ZELParseEnds, testing::ValuesIn(kDocuments),
                         [](const testing::TestParamInfo<Document>& info) { return info.param.name; });

// The document that once kept the SAX reader spinning: every mode ends with libxml2's
// message, at its place.
TEST(ZELParseEndsWithTheMessage, AnXMLDeclarationInAParameterEntity)
{
    const std::string expected = "doc.xml:4:4: XML declaration allowed only at the start of the document";
    for (Mode mode : kModes) {
        Outcome outcome;
        EndsInTime(NameOf(mode), [&] { outcome = ParseText(mode, kDocuments[0].text); });
        EXPECT_EQ(outcome.hr, ZELToolkitTest::kParseFailed) << NameOf(mode);
        EXPECT_EQ(outcome.message, expected) << NameOf(mode);
    }
}

}  // namespace
