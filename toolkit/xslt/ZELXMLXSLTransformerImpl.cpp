// The toolkit's transformer: stylesheet, parameters, options, sources, Transform.
#include "ZELXMLXSLTransformerImpl.h"

#include <algorithm>
#include <cstdio>

#include "ZELError.h"
#include "ZELXSLTTransformation.h"

// Keeps a compiled stylesheet together with the parameters, options and sources for its runs. The
// setters only store their values, and Transform uses whatever is set when it is called, so one
// transformer can run repeatedly with changed settings. Transform holds the whole result in memory
// and then hands it to the output source in bounded runs.
ZEL_DEFINE_CLASS(ZELXMLXSLTransformerImpl, ZELIXMLXSLTransformer::MetaObject(), "ZELnull")

namespace {

// A client's output source may take a run of any size; this keeps each one sensible.
constexpr size_t kLongestWrite = size_t{64} << 20;

// The output source's own last error for hr if it recorded one during the call (none
// is recorded before it), else what failed and when.
HRESULT OutputFailed(HRESULT hr, const char* operation, size_t written, size_t total)
{
    // Only the existence of a recorded error matters here, so the returned object is released at
    // once. The test relies on Transform having cleared the last error before it began writing.
    if (ZELError* own = ZELError::ZELGetLastError(hr, nullptr)) {
        own->Release();
        return hr;
    }
    // snprintf cuts the text to fit. A failure in the second run of a 100000000 byte result reads:
    // the output source's Write failed with 0x80004005 after 67108864 of 100000000 bytes.
    char text[160];
    std::snprintf(text, sizeof text, "the output source's %s failed with 0x%08X after %zu of %zu bytes", operation,
                  static_cast<unsigned>(hr), written, total);
    return ZELFail(hr, text);
}

}  // namespace

ZELIXMLXSLTransformer_var ZELXMLXSLTransformerImpl::Create(std::unique_ptr<ZELXSLTStylesheet> stylesheet,
                                                           const ZELISAXInputSource_var& xslSource)
{
    return ZELIXMLXSLTransformer_var::Adopt(new ZELBarred<ZELXMLXSLTransformerImpl, ZELIXMLXSLTransformer>(std::move(stylesheet), xslSource));
}

ZELXMLXSLTransformerImpl::ZELXMLXSLTransformerImpl(std::unique_ptr<ZELXSLTStylesheet> stylesheet,
                                                   const ZELISAXInputSource_var& xslSource)
    : stylesheet_(std::move(stylesheet)), xslSource_(xslSource)
{
}

HRESULT ZELXMLXSLTransformerImpl::GetDefinedParameters(ZELListValZELUnicodeString& namespaceUris,
                                                       ZELListValZELUnicodeString& localNames)
{
    // Lists what the stylesheet declares, whatever values SetParameter has stored.
    stylesheet_->DefinedParameters(namespaceUris, localNames);
    return S_OK;
}

HRESULT ZELXMLXSLTransformerImpl::GetParameter(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                               ZELUnicodeString& value)
{
    return parameters_.Get(namespaceUri, localName, value);
}

HRESULT ZELXMLXSLTransformerImpl::SetParameter(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                               const ZELUnicodeString& value)
{
    return parameters_.Set(namespaceUri, localName, value);
}

HRESULT ZELXMLXSLTransformerImpl::ClearParameters()
{
    // Options and sources keep their values; only the parameters go.
    parameters_.Clear();
    return S_OK;
}

HRESULT ZELXMLXSLTransformerImpl::GetDefinedOptions(ZELListValZELUnicodeString& optionNames)
{
    ZELXSLTOptions::Names(optionNames);
    return S_OK;
}

HRESULT ZELXMLXSLTransformerImpl::GetOption(const ZELUnicodeString& name, ZELUnicodeString& value)
{
    return ZELXSLTOptions::Get(settings_, name, value);
}

HRESULT ZELXMLXSLTransformerImpl::SetOption(const ZELUnicodeString& name, const ZELUnicodeString& value)
{
    return ZELXSLTOptions::Set(settings_, name, value);
}

HRESULT ZELXMLXSLTransformerImpl::GetXslSource(ZELISAXInputSource_var& source)
{
    source = xslSource_;
    return S_OK;
}

HRESULT ZELXMLXSLTransformerImpl::GetInputSource(ZELISAXInputSource_var& source)
{
    source = inputSource_;
    return S_OK;
}

HRESULT ZELXMLXSLTransformerImpl::SetInputSource(const ZELISAXInputSource_var& source)
{
    inputSource_ = source;
    return S_OK;
}

HRESULT ZELXMLXSLTransformerImpl::GetOutputSource(ZELIXMLPPOutputSource_var& output)
{
    output = output_;
    return S_OK;
}

HRESULT ZELXMLXSLTransformerImpl::SetOutputSource(const ZELIXMLPPOutputSource_var& output)
{
    // A null handle is accepted and unsets the output, after which Transform answers E_POINTER.
    output_ = output;
    return S_OK;
}

HRESULT ZELXMLXSLTransformerImpl::Transform()
{
    // Both ends are checked before any input is read, so a missing output source does not cost a
    // transformation.
    if (!inputSource_) return ZELFail(E_POINTER, "no input source to transform: SetInputSource first");
    if (!output_) return ZELFail(E_POINTER, "no output source for the result: SetOutputSource first");
    // The sources stay alive whatever a client's stream or output source does meanwhile.
    const ZELISAXInputSource_var input = inputSource_;
    const ZELIXMLPPOutputSource_var output = output_;
    std::string result;
    ZELXSLTDocuments documents;  // freed once the result is written
    HRESULT hr = ZELXSLTTransform(*stylesheet_, settings_, parameters_, input, result, documents);
    if (FAILED(hr)) return hr;
    // Removes anything left on this thread by the transformation, so that an error found by
    // OutputFailed comes from the output source.
    ZELError::ZELClearLastError();
    // A result of 150 MiB goes out in runs of 64, 64 and 22 MiB. An empty result makes no Write
    // call, only the Flush.
    for (size_t written = 0; written < result.size();) {
        const size_t run = std::min(kLongestWrite, result.size() - written);
        // The cap on each run also keeps the cast to uint32_t free of loss.
        hr = output->Write(result.data() + written, static_cast<uint32_t>(run));
        // `written` counts only the runs already accepted. Those stay with the output source;
        // nothing is rolled back.
        if (FAILED(hr)) return OutputFailed(hr, "Write", written, result.size());
        written += run;
    }
    hr = output->Flush();
    if (FAILED(hr)) return OutputFailed(hr, "Flush", result.size(), result.size());
    return S_OK;
}
