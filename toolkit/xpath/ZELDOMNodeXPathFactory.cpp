// The nodes' ZELIXMLXPathFactory operation: an XPath expression compiled for the node's document.
#include "ZELXMLXPathExpressionImpl.h"
#include "dom/ZELDOMNodeCore.h"

HRESULT ZELDOMNodeCore::CreateExpression(const ZELUnicodeString& expression, ZELIXMLXPathExpression_var& compiled)
{
    ZELIXMLXPathExpression_var result;
    HRESULT hr = ZELXMLXPathExpressionImpl::Create(*this, expression, result);
    compiled = std::move(result);
    return hr;
}
