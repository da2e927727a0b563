// zelxmltrace pull FILE: FILE read with a pull reader of the pull-parser factory the
// loader hands out and written back through a streaming writer of the same factory,
// event by event (ZELPullCopy), each made with the --option settings it takes; with
// -o the document written.
#include <string>
#include <string_view>

#include "ZELPullCopy.h"
#include "ZELTraceToolBuilder.h"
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

// What the writer has put in `buffer` goes on to -o's destination (as from a stream),
// and the buffer is emptied for what comes next.
int Drain(ZELXMLPPMemoryBuffer& buffer, ZELTraceToolOutput& output)
{
    const void* data = nullptr;
    size_t size = 0;
    buffer.GetBuffer(data, size);
    const int status = output.Append(std::string_view(static_cast<const char*>(data), data ? size : 0));
    buffer.Clear();
    return status;
}

constexpr size_t kDrainAt = 64 * 1024;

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
    const ZELParallelLists readerOptions(context.options.readerOptions);
    ZELIXMLPPReader_var reader;
    hr = factory->CreateReader(source, reader, readerOptions.names, readerOptions.values, nullptr);
    if (FAILED(hr) || !reader) return Rejected(hr, "ZELIXMLPPFactory::CreateReader");

    // The document is written into memory, from which it goes on, a piece at a time,
    // to the temporary file that -o's destination gets whole at the end, or not at all.
    ZELXMLPPMemoryBuffer written;
    {
        ZELIXMLPPOutputSource_var output;
        hr = factory->CreateOutputSourceFromMemoryBuffer(written, output);
        if (FAILED(hr) || !output) return Rejected(hr, "ZELIXMLPPFactory::CreateOutputSourceFromMemoryBuffer");
        const ZELParallelLists writerOptions(context.options.writerOptions);
        ZELIXMLPPWriter_var writer;
        hr = factory->CreateXMLWriter(output, writer, writerOptions.names, writerOptions.values);
        if (FAILED(hr) || !writer) return Rejected(hr, "ZELIXMLPPFactory::CreateXMLWriter");
        ZELPullCopy copy;
        hr = copy.Copy(*reader, *writer, [&] {
            return written.GetSize() < kDrainAt || Drain(written, context.output) == ZELTraceToolExit::Done;
        });
        if (hr == ZELPullCopy::kStopped) return ZELTraceToolExit::Rejected;  // the output failed, and said so
        if (FAILED(hr)) return ZELReportRejected(hr, copy.FailedOperation() ? copy.FailedOperation() : "the copy");
    }
    const int drained = Drain(written, context.output);
    return drained == ZELTraceToolExit::Done ? context.output.Commit() : drained;
}
