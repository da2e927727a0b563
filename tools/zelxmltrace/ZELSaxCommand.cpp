// zelxmltrace sax FILE: FILE parsed through the SAX factory the loader hands out, with
// the --option features set on the reader and every handler installed
// (ZELSAXEventLog), and with -o the log of the events received.
#include <string>
#include <string_view>

#include "ZELSAXEventLog.h"
#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolReport.h"
#include "ZELXMLLoader.h"

int ZELRunSaxCommand(const ZELTraceToolContext& context)
{
    ZELIXMLSAX2Factory_var factory;
    HRESULT hr = ZELLoadSAXFactory(factory, context.options.trace ? ZELTraceChoice::On : ZELTraceChoice::Off);
    if (FAILED(hr) || !factory) return ZELReportRejected(FAILED(hr) ? hr : E_FAIL, "loading the SAX factory");

    ZELISAXXMLReader_var reader;
    hr = factory->CreateXMLReader(reader);
    if (FAILED(hr) || !reader) return ZELReportRejected(FAILED(hr) ? hr : E_FAIL, "ZELIXMLSAXFactory::CreateXMLReader");
    for (const auto& [name, value] : context.options.features) {
        hr = reader->SetFeature(name.c_str(), value == "true");
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELISAXXMLReader::SetFeature");
    }
    // The log's lines go on as they come to the temporary file -o's destination gets at the end.
    ZELTraceToolOutput& output = context.output;
    const ZELVar<ZELSAXEventLog> log =
        ZELSAXEventLog::Create(output.Wanted(), [&output](std::string_view lines) { output.Append(lines); });
    hr = log->InstallOn(reader);
    if (FAILED(hr)) return ZELReportRejected(hr, "installing the handlers");

    ZELISAXInputSource_var source;
    // Standard input is read as the file it is, as the document commands read it.
    const std::string& file = context.Operand(0);
    hr = factory->CreateInputSourceFromFile(ZELUnicodeString(file == "-" ? "/dev/stdin" : file.c_str()),
                                            ZELUnicodeString(), source);
    if (FAILED(hr) || !source)
        return ZELReportRejected(FAILED(hr) ? hr : E_FAIL, "ZELIXMLSAXFactory::CreateInputSourceFromFile");
    const HRESULT parsed = reader->Parse(source);

    // The log is written whatever the parse gave: up to a fatal error, it is what the
    // handlers received, the error included.
    log->Finish();
    const int written = output.Commit();
    if (FAILED(parsed)) return ZELReportRejected(parsed, "ZELISAXXMLReader::Parse");
    return written;
}
