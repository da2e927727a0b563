// zelxmltrace: loading the document builder and parsing FILE.
#include "ZELTraceToolBuilder.h"

#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolReport.h"
#include "ZELXMLLoader.h"

ZELParallelLists::ZELParallelLists(const std::vector<std::pair<std::string, std::string>>& options)
{
    for (const auto& [name, value] : options) {
        names.Append(name.c_str());
        values.Append(value.c_str());
    }
}

int ZELLoadBuilderAndParse(const ZELTraceToolContext& context, const std::string& file,
                           ZELIXMLDOMDocumentBuilder_var& builder, ZELIDOMDocument_var& document)
{
    builder = nullptr;
    document = nullptr;
    HRESULT hr = ZELLoadDocumentBuilder(builder, context.options.trace ? ZELTraceChoice::On : ZELTraceChoice::Off);
    if (FAILED(hr) || !builder) return ZELReportRejected(FAILED(hr) ? hr : E_FAIL, "loading the document builder");

    // Standard input is read as the file it is: the builder reads any descriptor it can
    // open, a pipe included, and names it in its messages.
    const std::string location = file == "-" ? "/dev/stdin" : file;
    const ZELParallelLists options(context.options.parseOptions);
    hr = builder->Parse(ZELUnicodeString(location.c_str()), document, options.names, options.values, nullptr, nullptr);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLDOMDocumentBuilder::Parse");
    if (!document) return ZELReportFailure("the builder gave no document for \"" + file + "\"");
    return ZELTraceToolExit::Done;
}
