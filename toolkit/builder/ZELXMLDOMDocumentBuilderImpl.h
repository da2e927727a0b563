// The document builder, registered under CLSID_MSXML4_DOM and CLSID_MSXML6_DOM: it
// parses files into documents, makes empty documents, hands out the DOM
// implementation and writes nodes as text (options: ZELXMLBuilderOptions.h).
// Offers ZELIXMLDOMDocumentBuilder, ZELIXMLSchemaLoader and ZELIXMLMSVersion, each
// through a tie; it holds no state but its version and its schema cache, so builders
// may be used from any thread, one call at a time each.
//
// Parse also reads any input source of the SAX factory (or the client's own, from its
// system id). PreloadSchema compiles an XML Schema into the builder's cache (keyed by
// target namespace, as the SAX reader's: sax/ZELXMLSchemaCache.h; includes are read
// from local files next to the schema), which ZELValidateSchema parses validate against.
#pragma once

#include "ZELBuilder.h"
#include "ZELClass.h"
#include "ZELDOM.h"
#include "sax/ZELXMLSchemaCache.h"

class ZELXMLDOMDocumentBuilderImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELXMLDOMDocumentBuilderImpl)

public:
    explicit ZELXMLDOMDocumentBuilderImpl(int32_t version) : version_(version) {}

    // ZELIXMLDOMDocumentBuilder.
    virtual HRESULT GetSupportedOptions(ZELListValZELUnicodeString& optionNames);
    virtual HRESULT Parse(const ZELUnicodeString& location, ZELIDOMDocument_var& document,
                          const ZELListValZELUnicodeString& optionNames,
                          const ZELListValZELUnicodeString& optionValues, const ZELISAXEntityResolver_var& resolver,
                          const ZELISAXErrorHandler_var& errorHandler);
    virtual HRESULT Parse(const ZELISAXInputSource_var& source, ZELIDOMDocument_var& document,
                          const ZELListValZELUnicodeString& optionNames,
                          const ZELListValZELUnicodeString& optionValues, const ZELISAXEntityResolver_var& resolver,
                          const ZELISAXErrorHandler_var& errorHandler);
    virtual HRESULT CreateDocument(ZELIDOMDocument_var& document);
    virtual HRESULT GetDOMImplementation(ZELIDOMImplementation_var& implementation);
    virtual HRESULT Write(const ZELIDOMNode_var& node, ZELUnicodeString& text,
                          const ZELListValZELUnicodeString& optionNames,
                          const ZELListValZELUnicodeString& optionValues);
    virtual HRESULT WriteToFile(const ZELIDOMNode_var& node, const ZELUnicodeString& path,
                                const ZELListValZELUnicodeString& optionNames,
                                const ZELListValZELUnicodeString& optionValues);

    // ZELIXMLSchemaLoader.
    virtual HRESULT PreloadSchema(const ZELUnicodeString& schemaName, const ZELISAXInputSource_var& source);
    virtual HRESULT ClearSchemaCache();

    // ZELIXMLMSVersion: 4 or 6 (the builder's behaviour is the same for both).
    virtual HRESULT SetVersion(int32_t version);
    int32_t Version() const { return version_; }

protected:
    ~ZELXMLDOMDocumentBuilderImpl() override;

private:
    HRESULT Serialize(const ZELIDOMNode_var& node, const ZELListValZELUnicodeString& optionNames,
                      const ZELListValZELUnicodeString& optionValues, std::string& text);

    int32_t version_;
    ZELXMLSchemaCache schemas_;
};

// The class registry's creator for CLSID_MSXML4_DOM (Version 4) and CLSID_MSXML6_DOM
// (Version 6): a new builder of that version.
template <int Version>
HRESULT ZELCreateXMLDOMDocumentBuilder(const IID& iid, void** out)
{
    auto* builder = new ZELXMLDOMDocumentBuilderImpl(Version);
    HRESULT hr = builder->QueryInterface(iid, out);
    builder->Release();
    return hr;
}
