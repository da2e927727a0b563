// zelxmltrace pull FILE: FILE read with a pull reader of the pull-parser factory the
// loader hands out and written back through a streaming writer of the same factory,
// event by event (ZELPullCopy); with -o the document written.
#include <string>

#include "ZELPullCopy.h"
#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolReport.h"
#include "ZELXMLLoader.h"

namespace {

// A failed call, or one that succeeded without giving its object.
int Rejected(HRESULT hr, const char* operation)
{
    return ZELReportRejected(FAILED(hr) ? hr : E_FAIL, operation);
}

// The bytes of `buffer`.
std::string Bytes(const ZELXMLPPMemoryBuffer& buffer)
{
    const void* data = nullptr;
    size_t size = 0;
    buffer.GetBuffer(data, size);
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

}  // namespace

int ZELRunPullCommand(const ZELTraceToolContext& context)
{
    const ZELTraceChoice choice = context.options.trace ? ZELTraceChoice::On : ZELTraceChoice::Off;
    ZELIXMLPPFactory2_var factory;
    HRESULT hr = ZELLoadPPFactory(factory, choice);
    if (FAILED(hr) || !factory) return Rejected(hr, "loading the pull-parser factory");
    // The reader reads an input source of the SAX factory, traced with it.
    ZELIXMLSAX2Factory_var sax;
    hr = ZELLoadSAXFactory(sax, choice);
    if (FAILED(hr) || !sax) return Rejected(hr, "loading the SAX factory");

    // Standard input is read as the file it is, as the other commands read it.
    const std::string& file = context.Operand(0);
    ZELISAXInputSource_var source;
    hr = sax->CreateInputSourceFromFile(ZELUnicodeString(file == "-" ? "/dev/stdin" : file.c_str()),
                                        ZELUnicodeString(), source);
    if (FAILED(hr) || !source) return Rejected(hr, "ZELIXMLSAXFactory::CreateInputSourceFromFile");
    const ZELListValZELUnicodeString noOptions;
    ZELIXMLPPReader_var reader;
    hr = factory->CreateReader(source, reader, noOptions, noOptions, nullptr);
    if (FAILED(hr) || !reader) return Rejected(hr, "ZELIXMLPPFactory::CreateReader");

    // The document is written into memory, so that -o gets it whole or not at all.
    ZELXMLPPMemoryBuffer written;
    {
        ZELIXMLPPOutputSource_var output;
        hr = factory->CreateOutputSourceFromMemoryBuffer(written, output);
        if (FAILED(hr) || !output) return Rejected(hr, "ZELIXMLPPFactory::CreateOutputSourceFromMemoryBuffer");
        ZELIXMLPPWriter_var writer;
        hr = factory->CreateXMLWriter(output, writer, noOptions, noOptions);
        if (FAILED(hr) || !writer) return Rejected(hr, "ZELIXMLPPFactory::CreateXMLWriter");
        ZELPullCopy copy;
        hr = copy.Copy(*reader, *writer);
        if (FAILED(hr)) return ZELReportRejected(hr, copy.FailedOperation() ? copy.FailedOperation() : "the copy");
    }
    return context.output.Write(Bytes(written));
}
