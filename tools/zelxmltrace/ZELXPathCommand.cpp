// zelxmltrace xpath FILE EXPR: the nodes an expression selects, each walked with its
// subtree and, with -o, written one per line.
#include <cstdint>

#include "ZELDocumentWalk.h"
#include "ZELTraceToolBuilder.h"
#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolReport.h"
#include "ZELXPath.h"

int ZELRunXPathCommand(const ZELTraceToolContext& context)
{
    ZELIXMLDOMDocumentBuilder_var builder;
    ZELIDOMDocument_var document;
    const int status = ZELLoadBuilderAndParse(context, context.Operand(0), builder, document);
    if (status != ZELTraceToolExit::Done) return status;

    ZELIDOMElement_var root;
    HRESULT hr = document->GetDocumentElement(root);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMDocument::GetDocumentElement");
    const ZELIXMLXPathFactory_var factory(root);
    if (!factory) return ZELReportFailure("the document element offers no XPath factory");
    ZELIXMLXPathExpression_var expression;
    hr = factory->CreateExpression(ZELUnicodeString(context.Operand(1).c_str()), expression);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXPathFactory::CreateExpression");
    ZELIDOMNodeList_var nodes;
    hr = expression->EvaluateAsNodeList(nodes);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXPathExpression::EvaluateAsNodeList");

    uint32_t length = 0;
    if (nodes) {
        hr = nodes->GetLength(length);
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMNodeList::GetLength");
    }
    std::string written;
    for (uint32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var node;
        hr = nodes->Item(i, node);
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMNodeList::Item");
        if (!node) continue;
        ZELDocumentWalk walk;
        hr = walk.WalkSubtree(node);
        if (FAILED(hr)) return ZELReportRejectedWalk(hr, walk);
        if (context.output.Wanted()) {
            ZELUnicodeString text;
            hr = builder->Write(node, text, {}, {});
            if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLDOMDocumentBuilder::Write");
            written.append(text.View());
            written.push_back('\n');
        }
    }
    return context.output.Write(written);
}
