// The debug XPath expression's descriptor and its wrap function; its operations are its rows.
#include "ZELXMLDbgXPathExpressionImpl.h"

ZEL_DEFINE_CLASS(ZELXMLDbgXPathExpressionImpl, ZELIXMLXPathExpression::MetaObject(), "ZELnull")

HRESULT WrapXPathExpression(const ZELIXMLXPathExpression_var& real, ZELIXMLXPathExpression_var& out)
{
    return ZELXMLDbgXPathExpressionImpl::WrapInto<ZELXMLDbgXPathExpressionImpl>(real, out, ZELWhenNull::GiveNull);
}
