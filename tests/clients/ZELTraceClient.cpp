// A client of the toolkit for the trace's tests: it takes its objects from the loader
// (traced when ZELXML_TRACE asks for it) and runs one course, named by its argument:
//
//   fail-dom           a document's CreateElement refused (an invalid name)
//   fail-sax FILE      a SAX parse of FILE whose content handler fails StartElement
//   course-en          a small DOM course: a document, an element, its lang "en", ...
//   course-fr          the same course, the one attribute set to "fr"
//
// Before each call that a test looks for, it writes to standard error where that call
// stands, as "FUNCTION FILE:LINE CALL" (ZEL_AT), so a test knows the frames the trace
// should show. Built with debug information and without optimisation, so each of
// those functions is a frame of its own.
#include <cstdio>
#include <cstring>
#include <string>

#include "ZELDOM.h"
#include "ZELError.h"
#include "ZELSAX.h"
#include "ZELXMLLoader.h"

// Its functions are static, so that a frame names each by its name alone.

// Says where the call on the same line stands, then makes it.
#define ZEL_AT(call) (Note(__func__, __LINE__, #call), (call))

static void Note(const char* function, int line, const char* call)
{
    std::fprintf(stderr, "%s %s:%d %s\n", function, __FILE__, line, call);
}

static ZELIDOMDocument_var NewDocument()
{
    ZELIXMLDOMDocumentBuilder_var builder;
    ZELIDOMDocument_var document;
    if (FAILED(ZELLoadDocumentBuilder(builder))) return nullptr;
    if (FAILED(ZEL_AT(builder->CreateDocument(document)))) return nullptr;
    return document;
}

static HRESULT CreateBadElement(const ZELIDOMDocument_var& document)
{
    ZELIDOMElement_var element;
    const HRESULT hr = ZEL_AT(document->CreateElement("1st", element));
    return hr;
}

static int FailDom()
{
    const ZELIDOMDocument_var document = ZEL_AT(NewDocument());
    if (!document) return 1;
    const HRESULT hr = ZEL_AT(CreateBadElement(document));
    return FAILED(hr) ? 0 : 1;
}

namespace {

// A content handler that refuses the first element, with a message of its own.
class RefusingHandler : public ZELISAXContentHandler {
public:
#define ZEL_CLIENT_ANSWER(Name, Params, Args) \
    HRESULT Name Params override { return Answer(#Name); }
    ZELISAXContentHandler_OPS(ZEL_CLIENT_ANSWER)
#undef ZEL_CLIENT_ANSWER

private:
    static HRESULT Answer(const char* operation)
    {
        if (std::strcmp(operation, "StartElement") != 0) return S_OK;
        return ZELFail(E_FAIL, "the client refuses the element");
    }
};

}  // namespace

static HRESULT ParseRefused(const ZELISAXXMLReader_var& reader, const char* file)
{
    const HRESULT hr = ZEL_AT(reader->Parse(ZELUnicodeString(file)));
    return hr;
}

static int FailSax(const char* file)
{
    ZELIXMLSAX2Factory_var factory;
    ZELISAXXMLReader_var reader;
    if (FAILED(ZELLoadSAXFactory(factory)) || FAILED(factory->CreateXMLReader(reader))) return 1;
    const ZELISAXContentHandler_var handler = ZELISAXContentHandler_var::Adopt(new RefusingHandler);
    if (FAILED(reader->SetContentHandler(handler))) return 1;
    return FAILED(ZEL_AT(ParseRefused(reader, file))) ? 0 : 1;
}

static int Course(const char* language)
{
    const ZELIDOMDocument_var document = NewDocument();
    if (!document) return 1;
    ZELIDOMElement_var book;
    ZELUnicodeString tag;
    HRESULT hr = document->CreateElement("book", book);
    if (SUCCEEDED(hr)) hr = book->SetAttribute("lang", language);
    if (SUCCEEDED(hr)) hr = document->AppendChild(ZELIDOMNode_var(book));
    if (SUCCEEDED(hr)) hr = book->GetTagName(tag);
    return FAILED(hr) ? 1 : 0;
}

int main(int argc, char** argv)
{
    const std::string course = argc > 1 ? argv[1] : "";
    if (course == "fail-dom") return ZEL_AT(FailDom());
    if (course == "fail-sax" && argc > 2) return ZEL_AT(FailSax(argv[2]));
    if (course == "course-en") return Course("en");
    if (course == "course-fr") return Course("fr");
    std::fprintf(stderr, "usage: ZELTraceClient fail-dom | fail-sax FILE | course-en | course-fr\n");
    return 2;
}
