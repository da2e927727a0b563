// The debug document builder: the traced entry to the DOM.
//
// Created empty by its class object; the toolkit's loader hands it the real builder
// through ZELIXMLDOMDocumentBuilderDbg::SetRealBuilder. Until then every operation
// prints its header and fails with E_FAIL. Offered as ZELIXMLDOMDocumentBuilder,
// ZELIXMLDOMDocumentBuilderDbg and ZELIXMLSchemaLoader through ties.
//
// Documents and the DOM implementation come back as debug objects; debug input sources
// and nodes handed in reach the real builder as the real objects behind them; the
// client's entity resolver and error handler reach it wrapped, so that its calls into
// them during a parse are traced inside the Parse.
#pragma once

#include "ZELBuilder.h"
#include "ZELClass.h"
#include "ZELFactoryDebug.h"

class ZELXMLDbgDOMDocumentBuilderImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELXMLDbgDOMDocumentBuilderImpl)

public:
    ZELXMLDbgDOMDocumentBuilderImpl() = default;

    virtual HRESULT GetSupportedOptions(ZELListValZELUnicodeString& optionNames);
    virtual HRESULT Parse(const ZELUnicodeString& location, ZELIDOMDocument_var& document,
                          const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues,
                          const ZELISAXEntityResolver_var& resolver, const ZELISAXErrorHandler_var& errorHandler);
    virtual HRESULT Parse(const ZELISAXInputSource_var& source, ZELIDOMDocument_var& document,
                          const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues,
                          const ZELISAXEntityResolver_var& resolver, const ZELISAXErrorHandler_var& errorHandler);
    virtual HRESULT CreateDocument(ZELIDOMDocument_var& document);
    virtual HRESULT GetDOMImplementation(ZELIDOMImplementation_var& implementation);
    virtual HRESULT Write(const ZELIDOMNode_var& node, ZELUnicodeString& text,
                          const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues);
    virtual HRESULT WriteToFile(const ZELIDOMNode_var& node, const ZELUnicodeString& path,
                                const ZELListValZELUnicodeString& optionNames,
                                const ZELListValZELUnicodeString& optionValues);
    virtual HRESULT PreloadSchema(const ZELUnicodeString& schemaName, const ZELISAXInputSource_var& source);
    virtual HRESULT ClearSchemaCache();
    // Stores the handle as given (no query); always S_OK.
    virtual HRESULT SetRealBuilder(const ZELIXMLDOMDocumentBuilder_var& builder);

protected:
    ~ZELXMLDbgDOMDocumentBuilderImpl() override = default;

private:
    ZELIXMLDOMDocumentBuilder_var real_;
};
