// The wrappers of the client's DTD, declaration and lexical handlers, installed on the
// real toolkit reader: each declaration, comment, CDATA, DTD and entity boundary
// traced with its strings, a client that stops the parse in Comment, wrappers without
// a client, and the wrappers giving the client's handlers back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELSAXDbgDTDHandlerWrapper.h"
#include "ZELSAXDbgDeclHandlerWrapper.h"
#include "ZELSAXDbgLexicalHandlerWrapper.h"
#include "ZELSAXTestSupport.h"

namespace {

// The answer the client gives when told to fail. The test compares Parse's result with this same
// value, so a wrapper or reader that swapped it for a general failure code would be noticed.
constexpr HRESULT kRefused = ZEL_HR(0x80070005u);

using DTDClient = ZELClientHandler<ZELISAXDTDHandler>;
using DeclClient = ZELClientHandler<ZELISAXDeclHandler>;
using LexicalClient = ZELClientHandler<ZELISAXLexicalHandler>;

// The clients are members while the reader and the wrappers are locals of Parse, so a test can
// arrange a failure before the parse and still read what a client was told after the reader is
// gone.
class DeclarationHandlersTest : public ZELSAXTest {
protected:
    // Parses `text` with the real reader, the three clients receiving their events
    // through wrappers installed on it directly.
    HRESULT Parse(const char* text, std::string& printed)
    {
        ZELISAXXMLReader_var reader;
        EXPECT_EQ(RealSAXFactory()->CreateXMLReader(reader), S_OK);
        ZELISAXDTDHandler_var dtd;
        ZELISAXDeclHandler_var decl;
        ZELISAXLexicalHandler_var lexical;
        // Wrapping and installing happen outside PrintedBy, so `printed` holds what the parse
        // itself causes and nothing from the set-up.
        EXPECT_EQ(WrapDTDHandler(As<ZELISAXDTDHandler>(dtdClient_), dtd), S_OK);
        EXPECT_EQ(WrapDeclHandler(As<ZELISAXDeclHandler>(declClient_), decl), S_OK);
        EXPECT_EQ(WrapLexicalHandler(As<ZELISAXLexicalHandler>(lexicalClient_), lexical), S_OK);
        EXPECT_EQ(reader->SetDTDHandler(dtd), S_OK);
        // The SAX2 reader has no setter for declaration and lexical handlers. They are installed
        // as properties, which take any object, hence the conversion to the base handle.
        EXPECT_EQ(reader->SetProperty(ZELSAXXMLReaderOptions::DeclHandlerProperty, ZELBaseUnknown_var(decl)), S_OK);
        EXPECT_EQ(reader->SetProperty(ZELSAXXMLReaderOptions::LexicalHandlerProperty, ZELBaseUnknown_var(lexical)),
                  S_OK);
        const ZELISAXInputSource_var source = RealTextSource(text);
        // Starts as a failure, so a parse that was never run cannot pass for S_OK.
        HRESULT hr = E_UNEXPECTED;
        printed = PrintedBy([&] { hr = reader->Parse(source); });
        return hr;
    }

    // The header names the client's pointer, not the wrapper's: a reader of the trace sees the
    // object the application itself handed over. Decl and Lexical follow the same rule.
    std::string DTD(const char* operation) const
    {
        return ExpectedHeader(std::string("ZELISAXDTDHandler::") + operation, P(dtdClient_));
    }
    std::string Decl(const char* operation) const
    {
        return ExpectedHeader(std::string("ZELISAXDeclHandler::") + operation, P(declClient_));
    }
    std::string Lexical(const char* operation) const
    {
        return ExpectedHeader(std::string("ZELISAXLexicalHandler::") + operation, P(lexicalClient_));
    }

    // Declared before the clients, so the trace settings are in force before the clients are
    // created and are restored after they are released.
    const ZELScopedTraceSettings settings_{0, 5};
    const ZELVar<DTDClient> dtdClient_ = DTDClient::New();
    const ZELVar<DeclClient> declClient_ = DeclClient::New();
    const ZELVar<LexicalClient> lexicalClient_ = LexicalClient::New();
};

// Numbers the lines from 0 and quotes each text. An empty text still gets its line: {"r", "", ""}
// gives input 0 as "r" and inputs 1 and 2 as a bare pair of quotes.
std::string Inputs(const std::vector<const char*>& texts)
{
    std::string lines;
    for (unsigned i = 0; i < texts.size(); ++i) lines += ExpectedInput(i, std::string("\"") + texts[i] + "\"");
    return lines;
}

TEST_F(DeclarationHandlersTest, EveryDeclarationAndBoundaryIsTracedWithItsStrings)
{
    std::string printed;
    EXPECT_EQ(Parse("<!DOCTYPE r [\n"
                    "<!ELEMENT r (#PCDATA)>\n"
                    "<!ATTLIST r a CDATA #IMPLIED b (x|y) 'x'>\n"
                    "<!ENTITY i 'in'>\n"
                    "<!ENTITY x SYSTEM 'x.ent'>\n"
                    "<!NOTATION n PUBLIC '-//N//EN'>\n"
                    "<!ENTITY u SYSTEM 'u.bin' NDATA n>\n"
                    "<!-- c -->\n"
                    "]>\n"
                    "<r>&i;<![CDATA[d]]></r>",
                    printed),
              S_OK);
    // The blocks come in document order. An absent identifier, attribute mode or default is traced
    // as an empty string: attribute a has #IMPLIED and no value, b has no mode and the value x.
    // Entity x is declared but not referenced, so it has no StartEntity. The texts "in" and "d"
    // leave no line because no content handler is installed.
    EXPECT_EQ(printed, Lexical("StartDTD") + Inputs({"r", "", ""}) +
                           Decl("ElementDecl") + Inputs({"r", "(#PCDATA)"}) +
                           Decl("AttributeDecl") + Inputs({"r", "a", "CDATA", "#IMPLIED", ""}) +
                           Decl("AttributeDecl") + Inputs({"r", "b", "(x|y)", "", "x"}) +
                           Decl("InternalEntityDecl") + Inputs({"i", "in"}) +
                           Decl("ExternalEntityDecl") + Inputs({"x", "", "x.ent"}) +
                           DTD("NotationDecl") + Inputs({"n", "-//N//EN", ""}) +
                           DTD("UnparsedEntityDecl") + Inputs({"u", "", "u.bin", "n"}) +
                           Lexical("Comment") + Inputs({" c "}) +
                           Lexical("EndDTD") +
                           Lexical("StartEntity") + Inputs({"i"}) +
                           Lexical("EndEntity") + Inputs({"i"}) +
                           Lexical("StartCDATA") + Lexical("EndCDATA"));
    // The trace is printed by the wrapper, so it alone does not prove delivery. The client's own
    // record shows that each lexical event also reached it, in the same order.
    EXPECT_EQ(lexicalClient_->told, (std::vector<std::string>{"StartDTD", "Comment", "EndDTD", "StartEntity",
                                                               "EndEntity", "StartCDATA", "EndCDATA"}));
}

TEST_F(DeclarationHandlersTest, AClientFailingInCommentGetsItsDumpAndStopsTheParse)
{
    lexicalClient_->failOn = "Comment";
    lexicalClient_->failure = kRefused;
    std::string printed;
    // Of the two comments and the CDATA section, the first comment is refused. Neither "b" nor the
    // CDATA boundary may then appear in the client's record or in the trace, and the client's own
    // code comes out of Parse.
    EXPECT_EQ(Parse("<r><!--a--><!--b--><![CDATA[c]]></r>", printed), kRefused);
    EXPECT_EQ(lexicalClient_->told, std::vector<std::string>{"Comment"}) << "nothing after the refusal";
    EXPECT_EQ(ZELSAXLastErrorText(kRefused), "the client refused");
    // The input line is printed before the client is called and the dump after it has failed, so
    // the dump closes the Comment block.
    EXPECT_EQ(printed, Lexical("Comment") + Inputs({"a"}) + ExpectedDumpWithMessage("the client refused"));
}

TEST_F(DeclarationHandlersTest, WrappersWithoutAClientAcceptEveryEvent)
{
    const ZELISAXDTDHandler_var dtd(ZELBaseUnknown_var::Adopt(new ZELSAXDbgDTDHandlerWrapper(ZELISAXDTDHandler_var())));
    const ZELISAXDeclHandler_var decl(
        ZELBaseUnknown_var::Adopt(new ZELSAXDbgDeclHandlerWrapper(ZELISAXDeclHandler_var())));
    const ZELISAXLexicalHandler_var lexical(
        ZELBaseUnknown_var::Adopt(new ZELSAXDbgLexicalHandlerWrapper(ZELISAXLexicalHandler_var())));
    ASSERT_TRUE(dtd && decl && lexical);
    // The title serves twice, as the header expected in the trace and as the label of a failing
    // row, so it must be spelled exactly as the wrapper prints it.
    struct Case {
        const char* title;
        std::function<HRESULT()> call;
    } cases[] = {
        {"ZELISAXDTDHandler::NotationDecl", [&] { return dtd->NotationDecl("n", "", "n.exe"); }},
        {"ZELISAXDTDHandler::UnparsedEntityDecl", [&] { return dtd->UnparsedEntityDecl("u", "", "u.bin", "n"); }},
        {"ZELISAXDeclHandler::ElementDecl", [&] { return decl->ElementDecl("r", "EMPTY"); }},
        {"ZELISAXDeclHandler::AttributeDecl", [&] { return decl->AttributeDecl("r", "a", "CDATA", "", "1"); }},
        {"ZELISAXDeclHandler::InternalEntityDecl", [&] { return decl->InternalEntityDecl("i", "in"); }},
        {"ZELISAXDeclHandler::ExternalEntityDecl", [&] { return decl->ExternalEntityDecl("x", "", "x.ent"); }},
        {"ZELISAXLexicalHandler::Comment", [&] { return lexical->Comment("c"); }},
        {"ZELISAXLexicalHandler::EndCDATA", [&] { return lexical->EndCDATA(); }},
        {"ZELISAXLexicalHandler::EndDTD", [&] { return lexical->EndDTD(); }},
        {"ZELISAXLexicalHandler::EndEntity", [&] { return lexical->EndEntity("i"); }},
        {"ZELISAXLexicalHandler::StartCDATA", [&] { return lexical->StartCDATA(); }},
        {"ZELISAXLexicalHandler::StartDTD", [&] { return lexical->StartDTD("r", "", ""); }},
        {"ZELISAXLexicalHandler::StartEntity", [&] { return lexical->StartEntity("i"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        HRESULT hr = E_UNEXPECTED;
        // Without a client the receiver is shown as NULL_var and the arguments are left out:
        // NotationDecl with three strings prints its header alone. The result is S_OK, so such a
        // wrapper does not stop a parse.
        EXPECT_EQ(PrintedBy([&] { hr = c.call(); }), ExpectedHeader(c.title, "NULL_var"));
        EXPECT_EQ(hr, S_OK);
    }
}

TEST_F(DeclarationHandlersTest, WrapAndGetWrappedGiveTheClientsHandlersBack)
{
    // The same shared check runs for the three kinds. Each call pairs the public interface with
    // its debug interface, the client type, the wrapping function and the class name expected of
    // the wrapper.
    ExpectWrapAndGetWrapped<ZELISAXDTDHandler, ZELISAXDTDHandlerDbg, DTDClient>(&WrapDTDHandler,
                                                                                "ZELSAXDbgDTDHandlerWrapper");
    ExpectWrapAndGetWrapped<ZELISAXDeclHandler, ZELISAXDeclHandlerDbg, DeclClient>(&WrapDeclHandler,
                                                                                   "ZELSAXDbgDeclHandlerWrapper");
    ExpectWrapAndGetWrapped<ZELISAXLexicalHandler, ZELISAXLexicalHandlerDbg, LexicalClient>(
        &WrapLexicalHandler, "ZELSAXDbgLexicalHandlerWrapper");
}

}  // namespace
