#include "ZELSAXDbgAttributesImpl.h"

#include "ZELSAXWrapping.h"

ZEL_DEFINE_CLASS(ZELSAXDbgAttributesImpl, ZELISAXAttributes::MetaObject(), "ZELnull", "Valdrune")

ZELSAXDbgAttributesImpl::~ZELSAXDbgAttributesImpl() = default;

HRESULT WrapAttributes(const ZELISAXAttributes_var& real, ZELISAXAttributes_var& out)
{
    return WrapInto<ZELSAXDbgAttributesImpl>(real, out, E_FAIL);
}

// All overloads of one name share its title.
HRESULT ZELSAXDbgAttributesImpl::GetIndex(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                          uint32_t& index)
{
    return TracedForward("ZELISAXAttributes::GetIndex", real_, &ZELISAXAttributes::GetIndex,
                         In(namespaceUri, QuoteString), In(localName, QuoteString), Out(index, DescribeUnsigned));
}

HRESULT ZELSAXDbgAttributesImpl::GetIndex(const ZELUnicodeString& qualifiedName, uint32_t& index)
{
    return TracedForward("ZELISAXAttributes::GetIndex", real_, &ZELISAXAttributes::GetIndex,
                         In(qualifiedName, QuoteString), Out(index, DescribeUnsigned));
}

HRESULT ZELSAXDbgAttributesImpl::GetLength(uint32_t& length)
{
    return TracedForward("ZELISAXAttributes::GetLength", real_, &ZELISAXAttributes::GetLength,
                         Out(length, DescribeUnsigned));
}

HRESULT ZELSAXDbgAttributesImpl::GetLocalName(uint32_t index, ZELUnicodeString& localName)
{
    return TracedForward("ZELISAXAttributes::GetLocalName", real_, &ZELISAXAttributes::GetLocalName,
                         In(index, DescribeUnsigned), Out(localName, QuoteString));
}

HRESULT ZELSAXDbgAttributesImpl::GetQName(uint32_t index, ZELUnicodeString& qualifiedName)
{
    return TracedForward("ZELISAXAttributes::GetQName", real_, &ZELISAXAttributes::GetQName,
                         In(index, DescribeUnsigned), Out(qualifiedName, QuoteString));
}

HRESULT ZELSAXDbgAttributesImpl::GetType(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                         ZELUnicodeString& type)
{
    return TracedForward("ZELISAXAttributes::GetType", real_, &ZELISAXAttributes::GetType,
                         In(namespaceUri, QuoteString), In(localName, QuoteString), Out(type, QuoteString));
}

HRESULT ZELSAXDbgAttributesImpl::GetType(const ZELUnicodeString& qualifiedName, ZELUnicodeString& type)
{
    return TracedForward("ZELISAXAttributes::GetType", real_, &ZELISAXAttributes::GetType,
                         In(qualifiedName, QuoteString), Out(type, QuoteString));
}

HRESULT ZELSAXDbgAttributesImpl::GetType(uint32_t index, ZELUnicodeString& type)
{
    return TracedForward("ZELISAXAttributes::GetType", real_, &ZELISAXAttributes::GetType,
                         In(index, DescribeUnsigned), Out(type, QuoteString));
}

HRESULT ZELSAXDbgAttributesImpl::GetURI(uint32_t index, ZELUnicodeString& namespaceUri)
{
    return TracedForward("ZELISAXAttributes::GetURI", real_, &ZELISAXAttributes::GetURI,
                         In(index, DescribeUnsigned), Out(namespaceUri, QuoteString));
}

HRESULT ZELSAXDbgAttributesImpl::GetValue(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                          ZELUnicodeString& value)
{
    return TracedForward("ZELISAXAttributes::GetValue", real_, &ZELISAXAttributes::GetValue,
                         In(namespaceUri, QuoteString), In(localName, QuoteString), Out(value, QuoteString));
}

HRESULT ZELSAXDbgAttributesImpl::GetValue(const ZELUnicodeString& qualifiedName, ZELUnicodeString& value)
{
    return TracedForward("ZELISAXAttributes::GetValue", real_, &ZELISAXAttributes::GetValue,
                         In(qualifiedName, QuoteString), Out(value, QuoteString));
}

HRESULT ZELSAXDbgAttributesImpl::GetValue(uint32_t index, ZELUnicodeString& value)
{
    return TracedForward("ZELISAXAttributes::GetValue", real_, &ZELISAXAttributes::GetValue,
                         In(index, DescribeUnsigned), Out(value, QuoteString));
}
