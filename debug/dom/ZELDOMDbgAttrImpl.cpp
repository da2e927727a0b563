#include "ZELDOMDbgAttrImpl.h"

#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgAttrImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgAttrImpl::~ZELDOMDbgAttrImpl() = default;

HRESULT ZELDOMDbgAttrImpl::GetName(ZELUnicodeString& name)
{
    return TracedStringGetter("ZELIDOMAttr::GetName", RealNode(), name, &ZELIDOMAttr::GetName);
}

HRESULT ZELDOMDbgAttrImpl::GetSpecified(ZELBoolean& specified)
{
    return TracedBooleanGetter("ZELIDOMAttr::GetSpecified", RealNode(), specified, &ZELIDOMAttr::GetSpecified);
}

HRESULT ZELDOMDbgAttrImpl::GetValue(ZELUnicodeString& value)
{
    return TracedStringGetter("ZELIDOMAttr::GetValue", RealNode(), value, &ZELIDOMAttr::GetValue);
}

HRESULT ZELDOMDbgAttrImpl::SetValue(const ZELUnicodeString& value)
{
    return TracedStringSetter("ZELIDOMAttr::SetValue", RealNode(), value, &ZELIDOMAttr::SetValue);
}

HRESULT ZELDOMDbgAttrImpl::GetOwnerElement(ZELIDOMElement_var& owner)
{
    return TracedNodeGetter("ZELIDOMAttr::GetOwnerElement", RealNode(), owner, &ZELIDOMAttr::GetOwnerElement);
}
