// zelxmltrace dom FILE: the whole document walked and written back.
#include "ZELDocumentWalk.h"
#include "ZELTraceToolBuilder.h"
#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolReport.h"

// Parses the operand, walks every node of the document to exercise its getters, then writes the
// document back with the context's write options. The builder writes straight to a destination
// file; otherwise it gives text that goes out through the context. A failure at any step ends the
// command with that step's exit status.
int ZELRunDomCommand(const ZELTraceToolContext& context)
{
    ZELIXMLDOMDocumentBuilder_var builder;
    ZELIDOMDocument_var document;
    const int status = ZELLoadBuilderAndParse(context, context.Operand(0), builder, document);
    if (status != ZELTraceToolExit::Done) return status;

    ZELDocumentWalk walk;
    // Comes before any writing, so a failed walk leaves no output.
    HRESULT hr = walk.WalkSubtree(ZELIDOMNode_var(document));
    if (FAILED(hr)) return ZELReportRejectedWalk(hr, walk);

    const ZELIDOMNode_var node(document);
    const ZELParallelLists options(context.options.writeOptions);
    if (context.output.ToFile()) {
        hr = builder->WriteToFile(node, ZELUnicodeString(context.output.Destination().c_str()), options.names,
                                  options.values);
        return FAILED(hr) ? ZELReportRejected(hr, "ZELIXMLDOMDocumentBuilder::WriteToFile") : ZELTraceToolExit::Done;
    }
    ZELUnicodeString text;
    hr = builder->Write(node, text, options.names, options.values);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLDOMDocumentBuilder::Write");
    return context.output.Write(std::string(text.View()));
}
