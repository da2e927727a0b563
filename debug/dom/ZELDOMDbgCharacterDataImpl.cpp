#include "ZELDOMDbgCharacterDataImpl.h"

#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgCharacterDataImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgCharacterDataImpl::~ZELDOMDbgCharacterDataImpl() = default;

HRESULT ZELDOMDbgCharacterDataImpl::GetData(ZELUnicodeString& data)
{
    return TracedStringGetter("ZELIDOMCharacterData::GetData", RealNode(), data, &ZELIDOMCharacterData::GetData);
}

HRESULT ZELDOMDbgCharacterDataImpl::SetData(const ZELUnicodeString& data)
{
    return TracedStringSetter("ZELIDOMCharacterData::SetData", RealNode(), data, &ZELIDOMCharacterData::SetData);
}

HRESULT ZELDOMDbgCharacterDataImpl::GetLength(uint32_t& length)
{
    const ZELIDOMNode_var node = RealNode();
    ResetOuts(length);
    TracedCall call("ZELIDOMCharacterData::GetLength", node);
    const ZELIDOMCharacterData_var real(node);
    if (!real) return call.NoRealObject();
    const HRESULT hr = real->GetLength(length);
    if (SUCCEEDED(hr)) call.Output(0, DescribeUnsigned(length));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgCharacterDataImpl::SubstringData(uint32_t offset, uint32_t count, ZELUnicodeString& data)
{
    const ZELIDOMNode_var node = RealNode();
    ResetOuts(data);
    TracedCall call("ZELIDOMCharacterData::SubstringData", node);
    const ZELIDOMCharacterData_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeUnsigned(offset));
    call.Input(1, DescribeUnsigned(count));
    const HRESULT hr = real->SubstringData(offset, count, data);
    if (SUCCEEDED(hr)) call.Output(2, QuoteString(data));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgCharacterDataImpl::AppendData(const ZELUnicodeString& text)
{
    return TracedStringSetter("ZELIDOMCharacterData::AppendData", RealNode(), text,
                              &ZELIDOMCharacterData::AppendData);
}

HRESULT ZELDOMDbgCharacterDataImpl::InsertData(uint32_t offset, const ZELUnicodeString& text)
{
    const ZELIDOMNode_var node = RealNode();
    TracedCall call("ZELIDOMCharacterData::InsertData", node);
    const ZELIDOMCharacterData_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeUnsigned(offset));
    call.Input(1, text);  // bare, unlike AppendData's
    return call.Finish(real->InsertData(offset, text));
}

HRESULT ZELDOMDbgCharacterDataImpl::DeleteData(uint32_t offset, uint32_t count)
{
    const ZELIDOMNode_var node = RealNode();
    TracedCall call("ZELIDOMCharacterData::DeleteData", node);
    const ZELIDOMCharacterData_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeUnsigned(offset));
    call.Input(1, DescribeUnsigned(count));
    return call.Finish(real->DeleteData(offset, count));
}

HRESULT ZELDOMDbgCharacterDataImpl::ReplaceData(uint32_t offset, uint32_t count, const ZELUnicodeString& text)
{
    const ZELIDOMNode_var node = RealNode();
    TracedCall call("ZELIDOMCharacterData::ReplaceData", node);
    const ZELIDOMCharacterData_var real(node);
    if (!real) return call.NoRealObject();
    call.Input(0, DescribeUnsigned(offset));
    call.Input(1, DescribeUnsigned(count));
    call.Input(2, text);  // bare
    return call.Finish(real->ReplaceData(offset, count, text));
}
