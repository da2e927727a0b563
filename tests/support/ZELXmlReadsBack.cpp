// Reading a transformation's XML result back through the registry's document builder.
#include "ZELXmlReadsBack.h"

#include "ZELBuilder.h"
#include "ZELDOM.h"
#include "ZELClassRegistry.h"
#include "ZELComponent.h"
#include "ZELError.h"
#include "ZELScratchDir.h"

::testing::AssertionResult ZELReadsBackAsXml(const std::string& output)
{
    // With a start position of 0, rfind compares only the beginning of the text, so a declaration
    // further in does not count.
    if (output.rfind("<?xml", 0) != 0) return ::testing::AssertionSuccess();
    std::string text = output;
    // A DOCTYPE may not stand inside an element, so a result that has one is parsed unwrapped and
    // needs a single root element.
    if (output.find("<!DOCTYPE") == std::string::npos) {
        const size_t end = output.find("?>");
        if (end == std::string::npos) return ::testing::AssertionFailure() << "an XML declaration without its end";
        // A declaration of 21 characters gives end 19 and a split at 21: it stays first, as XML
        // requires, and the wrapper becomes the one root.
        text = output.substr(0, end + 2) + "<zel-result>" + output.substr(end + 2) + "</zel-result>";
    }
    ZELIXMLDOMDocumentBuilder_var builder;
    if (FAILED(ZELCreateInstance(CLSID_MSXML4_DOM, nullptr, 0, ZELIXMLDOMDocumentBuilder::GetIID(),
                                 builder.OutPointer())))
        return ::testing::AssertionFailure() << "no document builder in the class registry";
    // Must outlive the parse below, since its destructor deletes the file.
    const ZELScratchDir dir;
    const std::string path = dir.File("result.xml");
    WriteWholeFile(path, text);
    // XML 1.0's well-formedness: without namespace processing, which would also ask
    // namespace names to be URIs (libxml2 checks that).
    ZELListValZELUnicodeString names, values;
    names.Append("ZELNamespaces");
    values.Append("false");
    ZELIDOMDocument_var document;
    const HRESULT hr = builder->Parse(ZELUnicodeString(path.c_str()), document, names, values, nullptr, nullptr);
    if (SUCCEEDED(hr)) return ::testing::AssertionSuccess();
    // May be null; otherwise the message is copied before the reference is released.
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    const std::string why = error ? std::string(error->GetMessageText().View()) : "no message";
    if (error) error->Release();
    return ::testing::AssertionFailure() << "the result does not read back as XML: " << why << "\n" << output;
}
