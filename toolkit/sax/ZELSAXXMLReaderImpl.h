// The toolkit's SAX2 reader, on libxml2.
//
// Holds the client's handlers, the features (ZELSAXFeatures.h), the declaration and
// lexical handler properties (ZELSAXXMLReaderOptions) and the schema cache; each Parse
// is a ZELSAXParse run that takes a snapshot of them when it starts, so a handler or
// feature changed during a parse applies from the next one, and a cache cleared during
// a parse does not disturb its validation. Parse may be called again, also from inside
// a callback of a running parse.
//
// Results: Parse answers as ZELSAXParse::Run, or ZEL_E_XML_IO / E_POINTER when the
// document cannot be opened; unknown feature or property names are ZEL_E_XML_BAD_OPTION;
// a property value without the handler interface is E_NOINTERFACE. Every failure
// records a last error.
//
// Offered through ties of ZELISAXXMLReader and ZELIXMLSchemaLoader; made by the SAX
// factory. One thread at a time.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXParse.h"
#include "ZELXMLSchemaCache.h"

class ZELSAXXMLReaderImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXXMLReaderImpl)

public:
    static ZELISAXXMLReader_var Create();

    // ZELISAXXMLReader
    HRESULT Parse(const ZELUnicodeString& systemId);
    HRESULT Parse(const ZELISAXInputSource_var& source);
    HRESULT GetContentHandler(ZELISAXContentHandler_var& handler);
    HRESULT SetContentHandler(const ZELISAXContentHandler_var& handler);
    HRESULT GetDTDHandler(ZELISAXDTDHandler_var& handler);
    HRESULT SetDTDHandler(const ZELISAXDTDHandler_var& handler);
    HRESULT GetEntityResolver(ZELISAXEntityResolver_var& resolver);
    HRESULT SetEntityResolver(const ZELISAXEntityResolver_var& resolver);
    HRESULT GetErrorHandler(ZELISAXErrorHandler_var& handler);
    HRESULT SetErrorHandler(const ZELISAXErrorHandler_var& handler);
    HRESULT GetFeature(const ZELUnicodeString& name, bool& value);
    HRESULT SetFeature(const ZELUnicodeString& name, bool value);
    HRESULT GetProperty(const ZELUnicodeString& name, ZELBaseUnknown_var& value);
    HRESULT SetProperty(const ZELUnicodeString& name, const ZELBaseUnknown_var& value);

    // ZELIXMLSchemaLoader: the schema name is its target namespace, or empty (ZELXMLSchemaCache).
    HRESULT PreloadSchema(const ZELUnicodeString& schemaName, const ZELISAXInputSource_var& source);
    HRESULT ClearSchemaCache();

protected:
    ZELSAXXMLReaderImpl() = default;
    ~ZELSAXXMLReaderImpl() override = default;

private:
    HRESULT Run(ZELSAXOpenedInput&& document);
    bool* Feature(const ZELUnicodeString& name);

    ZELSAXParse::Handlers handlers_;
    ZELSAXParse::Options options_;
    ZELXMLSchemaCache schemas_;
};
