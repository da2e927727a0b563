// zelxml-walk: a client of the installed toolkit. It parses a document with the document
// builder the toolkit's loader hands out and prints its elements, attributes and texts
// as an indented outline. Run with ZELXML_TRACE=1, the same program gets the traced
// builder and every call it makes is printed too, with no change to its code.
//
//   zelxml-walk FILE
#include <cstdint>
#include <cstdio>
#include <string>

#include "ZELDOM.h"
#include "ZELDOMConstants.h"
#include "ZELError.h"
#include "ZELXMLLoader.h"

namespace {

// What the toolkit recorded about the failure `hr`, or its code when nothing was.
std::string Reason(HRESULT hr)
{
    std::string text;
    if (ZELError* error = ZELError::ZELGetLastError(hr, nullptr)) {
        text = error->GetMessageText().CastToCharPtr();
        error->Release();
    }
    if (text.empty()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
        text = code;
    }
    return text;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// `node` and what is below it: an element with its attributes, a text that is not blank.
HRESULT PrintOutline(const ZELIDOMNode_var& node, int depth)
{
    int32_t type = 0;
    ZELUnicodeString name, value;
    HRESULT hr = node->GetNodeType(type);
    if (SUCCEEDED(hr)) hr = node->GetNodeName(name);
    if (SUCCEEDED(hr)) hr = node->GetNodeValue(value);
    if (FAILED(hr)) return hr;

    const std::string indent(2 * depth, ' ');
    if (type == ZELDOM_ELEMENT_NODE) {
        std::string line = indent + name.CastToCharPtr();
        ZELIDOMNamedNodeMap_var attributes;
        int32_t count = 0;
        hr = node->GetAttributes(attributes);
        if (SUCCEEDED(hr) && attributes) hr = attributes->GetLength(count);
        for (int32_t i = 0; SUCCEEDED(hr) && i < count; ++i) {
            ZELIDOMNode_var attribute;
            ZELUnicodeString attributeName, attributeValue;
            hr = attributes->Item(i, attribute);
            if (SUCCEEDED(hr)) hr = attribute->GetNodeName(attributeName);
            if (SUCCEEDED(hr)) hr = attribute->GetNodeValue(attributeValue);
            line += std::string(" ") + attributeName.CastToCharPtr() + "=\"" + attributeValue.CastToCharPtr() + "\"";
        }
        if (FAILED(hr)) return hr;
        std::printf("%s\n", line.c_str());
    } else if ((type == ZELDOM_TEXT_NODE || type == ZELDOM_CDATA_SECTION_NODE) && !IsBlank(value.CastToCharPtr())) {
        std::printf("%s\"%s\"\n", indent.c_str(), value.CastToCharPtr());
    }

    const int childDepth = type == ZELDOM_DOCUMENT_NODE ? depth : depth + 1;
    ZELIDOMNode_var child;
    for (hr = node->GetFirstChild(child); SUCCEEDED(hr) && child;) {
        hr = PrintOutline(child, childDepth);
        ZELIDOMNode_var next;
        if (SUCCEEDED(hr)) hr = child->GetNextSibling(next);
        child = next;
    }
    return FAILED(hr) ? hr : S_OK;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelxml-walk FILE\n");
        return 2;
    }
    // The toolkit's own builder, or the traced one when ZELXML_TRACE asks for it.
    ZELIXMLDOMDocumentBuilder_var builder;
    HRESULT hr = ZELLoadDocumentBuilder(builder);
    if (FAILED(hr)) {
        std::fprintf(stderr, "zelxml-walk: no document builder: %s\n", Reason(hr).c_str());
        return 1;
    }
    ZELIDOMDocument_var document;
    hr = builder->Parse(argv[1], document, ZELListValZELUnicodeString(), ZELListValZELUnicodeString(),
                        ZELISAXEntityResolver_var(), ZELISAXErrorHandler_var());
    if (SUCCEEDED(hr)) hr = PrintOutline(ZELIDOMNode_var(document), 0);
    if (FAILED(hr)) {
        std::fprintf(stderr, "zelxml-walk: %s: %s\n", argv[1], Reason(hr).c_str());
        return 1;
    }
    return 0;
}
