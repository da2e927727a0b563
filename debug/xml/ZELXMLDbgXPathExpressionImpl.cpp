// The debug XPath expression's descriptor and its wrap function; its operations are its rows.
#include "ZELXMLDbgXPathExpressionImpl.h"

ZEL_DEFINE_CLASS(ZELXMLDbgXPathExpressionImpl, ZELIXMLXPathExpression::MetaObject(), "ZELnull")

HRESULT WrapXPathExpression(const ZELIXMLXPathExpression_var& real, ZELIXMLXPathExpression_var& out)
{
    return ZELXMLDbgXPathExpressionImpl::WrapInto<ZELXMLDbgXPathExpressionImpl>(real, out, ZELWhenNull::GiveNull);
}

std::string_view XPathResultTypeName(int32_t type)
{
    switch (type) {
    case ZELXPathResultTypes::NodeSet: return "node-set";
    case ZELXPathResultTypes::Boolean: return "boolean";
    case ZELXPathResultTypes::Number: return "number";
    case ZELXPathResultTypes::String: return "string";
    default: return "???";
    }
}
