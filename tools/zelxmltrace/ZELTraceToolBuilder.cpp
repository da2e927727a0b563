// zelxmltrace: loading the document builder and parsing FILE.
#include "ZELTraceToolBuilder.h"

#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolReport.h"
#include "loader/ZELXMLLoader.h"

int ZELLoadBuilderAndParse(const ZELTraceToolContext& context, const std::string& file,
                           ZELIXMLDOMDocumentBuilder_var& builder, ZELIDOMDocument_var& document)
{
    builder = nullptr;
    document = nullptr;
    HRESULT hr = ZELLoadDocumentBuilder(builder, context.options.trace ? ZELTraceChoice::On : ZELTraceChoice::Off);
    if (FAILED(hr) || !builder) return ZELReportRejected(FAILED(hr) ? hr : E_FAIL, "loading the document builder");

    hr = builder->Parse(ZELUnicodeString(file.c_str()), document, {}, {}, nullptr, nullptr);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLDOMDocumentBuilder::Parse");
    if (!document) return ZELReportFailure("the builder gave no document for \"" + file + "\"");
    return ZELTraceToolExit::Done;
}
