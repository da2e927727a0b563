// The toolkit's transformer (BOA ZELIXMLXSLTransformer): a compiled stylesheet with
// its parameters and options, the document's input source and the output source.
//
// Made by the XSL factory (ZELXMLXSLFactoryImpl). Parameters are named by namespace
// URI and local name (ZELXSLTParameters.h); GetDefinedParameters lists the
// stylesheet's top-level xsl:param, imports included (ZELXSLTStylesheet.h); options
// are listed in ZELXSLTOptions.h. GetXslSource, GetInputSource and GetOutputSource
// give back the very objects set (a null handle when none is).
//
// Transform reads the input source, transforms it and serialises the result
// completely (ZELXSLTTransformation.h) before it writes anything: a transformation
// that fails writes nothing to the output source. On success the whole result goes to
// the output source's Write (one call per 64 MiB), then Flush. E_POINTER when no input
// source or output source is set; a failing Write or Flush ends Transform with its
// code (and the output source's last error when it recorded one).
//
// Every failure records a readable last error. A transformer is used by one thread at
// a time; different transformers run on different threads at once.
#pragma once

#include <memory>

#include "ZELClass.h"
#include "ZELXSLT.h"
#include "ZELXSLTOptions.h"
#include "ZELXSLTParameters.h"
#include "ZELXSLTStylesheet.h"

class ZELXMLXSLTransformerImpl : public ZELIXMLXSLTransformer {
    ZEL_DECLARE_CLASS(ZELXMLXSLTransformerImpl)

public:
    static ZELIXMLXSLTransformer_var Create(std::unique_ptr<ZELXSLTStylesheet> stylesheet,
                                            const ZELISAXInputSource_var& xslSource);

    HRESULT GetDefinedParameters(ZELListValZELUnicodeString& namespaceUris,
                                 ZELListValZELUnicodeString& localNames) override;
    HRESULT GetParameter(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                         ZELUnicodeString& value) override;
    HRESULT SetParameter(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                         const ZELUnicodeString& value) override;
    HRESULT ClearParameters() override;
    HRESULT GetDefinedOptions(ZELListValZELUnicodeString& optionNames) override;
    HRESULT GetOption(const ZELUnicodeString& name, ZELUnicodeString& value) override;
    HRESULT SetOption(const ZELUnicodeString& name, const ZELUnicodeString& value) override;
    HRESULT GetXslSource(ZELISAXInputSource_var& source) override;
    HRESULT GetInputSource(ZELISAXInputSource_var& source) override;
    HRESULT SetInputSource(const ZELISAXInputSource_var& source) override;
    HRESULT GetOutputSource(ZELIXMLPPOutputSource_var& output) override;
    HRESULT SetOutputSource(const ZELIXMLPPOutputSource_var& output) override;
    HRESULT Transform() override;

protected:
    ~ZELXMLXSLTransformerImpl() override = default;

private:
    ZELXMLXSLTransformerImpl(std::unique_ptr<ZELXSLTStylesheet> stylesheet, const ZELISAXInputSource_var& xslSource);

    std::unique_ptr<ZELXSLTStylesheet> stylesheet_;
    ZELISAXInputSource_var xslSource_;
    ZELISAXInputSource_var inputSource_;
    ZELIXMLPPOutputSource_var output_;
    ZELXSLTParameters parameters_;
    ZELXSLTSettings settings_;
};
