// The document builder's operations.
#include "ZELXMLDOMDocumentBuilderImpl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "ZELComponent.h"
#include "ZELError.h"
#include "ZELFileReplacement.h"
#include "ZELSAX.h"
#include "ZELXMLBuilderOptions.h"
#include "ZELXMLDocumentParser.h"
#include "ZELXMLSerializer.h"
#include "common/ZELLibxmlError.h"
#include "dom/ZELDOMDocumentImpl.h"
#include "dom/ZELDOMImplementationImpl.h"
#include "dom/ZELDOMNodeFactory.h"

// Turns documents into DOM trees and DOM nodes back into text, reporting each outcome as an
// HRESULT. A parse first reads the caller's paired option lists into settings, then hands the work
// to a parser made for that call alone. Writing goes the other way through one shared serializing
// step, whose text is either returned or put in a file. The schema cache is the state that calls
// share: preloading fills it, clearing empties it, and validating parses look schemas up in it, so
// a schema must be loaded before the parse that needs it.
ZEL_DEFINE_CLASS(ZELXMLDOMDocumentBuilderImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

ZELXMLDOMDocumentBuilderImpl::~ZELXMLDOMDocumentBuilderImpl() = default;

HRESULT ZELXMLDOMDocumentBuilderImpl::GetSupportedOptions(ZELListValZELUnicodeString& optionNames)
{
    ZELXMLBuilderOptions::Names(optionNames);
    return S_OK;
}

HRESULT ZELXMLDOMDocumentBuilderImpl::Parse(const ZELUnicodeString& location, ZELIDOMDocument_var& document,
                                            const ZELListValZELUnicodeString& optionNames,
                                            const ZELListValZELUnicodeString& optionValues,
                                            const ZELISAXEntityResolver_var& resolver,
                                            const ZELISAXErrorHandler_var& errorHandler)
{
    // Cleared before the options are read, because a bad option returns before the parser, which
    // also clears it, is reached.
    document = nullptr;
    ZELXMLParseSettings settings;
    HRESULT hr = ZELXMLBuilderOptions::ReadParse(optionNames, optionValues, settings);
    if (FAILED(hr)) return hr;
    // A parser serves one parse only: its stop result and failure counts are never reset. It
    // borrows the cache by pointer, so the builder must outlive the call.
    ZELXMLDocumentParser parser(settings, resolver, errorHandler, &schemas_);
    return parser.ParseFile(location, document);
}

HRESULT ZELXMLDOMDocumentBuilderImpl::Parse(const ZELISAXInputSource_var& source, ZELIDOMDocument_var& document,
                                            const ZELListValZELUnicodeString& optionNames,
                                            const ZELListValZELUnicodeString& optionValues,
                                            const ZELISAXEntityResolver_var& resolver,
                                            const ZELISAXErrorHandler_var& errorHandler)
{
    document = nullptr;
    ZELXMLParseSettings settings;
    HRESULT hr = ZELXMLBuilderOptions::ReadParse(optionNames, optionValues, settings);
    if (FAILED(hr)) return hr;
    ZELXMLDocumentParser parser(settings, resolver, errorHandler, &schemas_);
    // Unlike the path overload, this takes the document's name and encoding from the source;
    // without a system id, messages call it "the input source".
    return parser.ParseSource(source, document);
}

HRESULT ZELXMLDOMDocumentBuilderImpl::CreateDocument(ZELIDOMDocument_var& document)
{
    ZELDOMDocumentImpl* created = ZELDOMDocumentImpl::CreateEmpty();
    // Adopt takes over the reference the new document starts with, so no Release follows here.
    document = created ? ZELIDOMDocument_var::Adopt(created) : ZELIDOMDocument_var();
    return created ? S_OK : E_OUTOFMEMORY;
}

HRESULT ZELXMLDOMDocumentBuilderImpl::GetDOMImplementation(ZELIDOMImplementation_var& implementation)
{
    implementation = ZELIDOMImplementation_var::Adopt(new ZELBarred<ZELDOMImplementationImpl, ZELIDOMImplementation>);
    return S_OK;
}

// Both writing methods come through here. Options are checked before the node, so a bad option is
// the failure reported even when the node is null too.
HRESULT ZELXMLDOMDocumentBuilderImpl::Serialize(const ZELIDOMNode_var& node,
                                                const ZELListValZELUnicodeString& optionNames,
                                                const ZELListValZELUnicodeString& optionValues, std::string& text)
{
    ZELXMLWriteSettings settings;
    HRESULT hr = ZELXMLBuilderOptions::ReadWrite(optionNames, optionValues, settings);
    if (FAILED(hr)) return hr;
    if (!node) return ZELFail(E_POINTER, "the node to write is null");
    ZELXMLSerializer serializer(settings);
    return serializer.Write(ZELDOMCoreOf(node), text);
}

HRESULT ZELXMLDOMDocumentBuilderImpl::Write(const ZELIDOMNode_var& node, ZELUnicodeString& text,
                                            const ZELListValZELUnicodeString& optionNames,
                                            const ZELListValZELUnicodeString& optionValues)
{
    std::string written;
    HRESULT hr = Serialize(node, optionNames, optionValues, written);
    // A failed write hands back empty text, so the caller never sees a partly written node.
    text = SUCCEEDED(hr) ? ZELUnicodeString(written) : ZELUnicodeString();
    return hr;
}

HRESULT ZELXMLDOMDocumentBuilderImpl::WriteToFile(const ZELIDOMNode_var& node, const ZELUnicodeString& path,
                                                  const ZELListValZELUnicodeString& optionNames,
                                                  const ZELListValZELUnicodeString& optionValues)
{
    std::string written;
    // The whole text is built in memory before the file is touched, so a node that fails to
    // serialize leaves the file as it was.
    HRESULT hr = Serialize(node, optionNames, optionValues, written);
    if (FAILED(hr)) return hr;
    if (path.IsEmpty()) return ZELFail(E_INVALIDARG, "the path to write to is empty");
    // All or nothing: a failure leaves what the file held before.
    const int error = ZELReplaceFile(std::string(path.View()), written);
    // Zero means success; any other value is an errno code, which strerror turns into words below.
    if (!error) return S_OK;
    std::string message = "cannot write \"";
    message += path.View();
    message += "\": ";
    message += std::strerror(error);
    return ZELFail(ZEL_E_XML_IO, ZELUnicodeString(message));
}

// A parse finds its schema by the namespace of the root element, or by "" when the root has none.
HRESULT ZELXMLDOMDocumentBuilderImpl::PreloadSchema(const ZELUnicodeString& schemaName,
                                                    const ZELISAXInputSource_var& source)
{
    // The builder has no resolver or error handler of its own: includes come from local
    // files, and problems only from the last error.
    ZELSAXResolution resolution;
    ZELSAXErrorReporter reporter{ZELISAXErrorHandler_var()};
    return schemas_.Preload(schemaName, source, resolution, reporter);
}

HRESULT ZELXMLDOMDocumentBuilderImpl::ClearSchemaCache()
{
    schemas_.Clear();
    return S_OK;
}

HRESULT ZELXMLDOMDocumentBuilderImpl::SetVersion(int32_t version)
{
    // A refused value, such as 5, leaves the earlier version in place.
    if (version != 4 && version != 6) return ZELFail(E_INVALIDARG, "the builder version is 4 or 6");
    version_ = version;
    return S_OK;
}
