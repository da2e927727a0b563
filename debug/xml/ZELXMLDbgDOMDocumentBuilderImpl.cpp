#include "ZELXMLDbgDOMDocumentBuilderImpl.h"

#include "ZELDOM.h"
#include "ZELPendingForwarding.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELXMLDbgDOMDocumentBuilderImpl, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

namespace {
constexpr const char* kParse = "ZELIXMLDOMDocumentBuilder::Parse";
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::GetSupportedOptions(ZELListValZELUnicodeString& optionNames)
{
    ResetOuts(optionNames);
    TracedCall call("ZELIXMLDOMDocumentBuilder::GetSupportedOptions", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    const HRESULT hr = real_->GetSupportedOptions(optionNames);
    if (SUCCEEDED(hr)) call.Output(0, DescribeStringList(optionNames));
    return call.Finish(hr);
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::Parse(const ZELUnicodeString&, ZELIDOMDocument_var& document,
                                               const ZELListValZELUnicodeString&, const ZELListValZELUnicodeString&,
                                               const ZELISAXEntityResolver_var&, const ZELISAXErrorHandler_var&)
{
    ResetOuts(document);
    TracedCall call(kParse, DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    return RefusePendingForwarding(call, kParse);
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::Parse(const ZELISAXInputSource_var&, ZELIDOMDocument_var& document,
                                               const ZELListValZELUnicodeString&, const ZELListValZELUnicodeString&,
                                               const ZELISAXEntityResolver_var&, const ZELISAXErrorHandler_var&)
{
    ResetOuts(document);
    TracedCall call(kParse, DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    return RefusePendingForwarding(call, kParse);
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::CreateDocument(ZELIDOMDocument_var& document)
{
    ResetOuts(document);
    TracedCall call("ZELIXMLDOMDocumentBuilder::CreateDocument", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    return RefusePendingForwarding(call, "ZELIXMLDOMDocumentBuilder::CreateDocument");
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::GetDOMImplementation(ZELIDOMImplementation_var& implementation)
{
    ResetOuts(implementation);
    TracedCall call("ZELIXMLDOMDocumentBuilder::GetDOMImplementation", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    return RefusePendingForwarding(call, "ZELIXMLDOMDocumentBuilder::GetDOMImplementation");
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::Write(const ZELIDOMNode_var&, ZELUnicodeString& text,
                                               const ZELListValZELUnicodeString&, const ZELListValZELUnicodeString&)
{
    ResetOuts(text);
    TracedCall call("ZELIXMLDOMDocumentBuilder::Write", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    return RefusePendingForwarding(call, "ZELIXMLDOMDocumentBuilder::Write");
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::WriteToFile(const ZELIDOMNode_var&, const ZELUnicodeString&,
                                                     const ZELListValZELUnicodeString&,
                                                     const ZELListValZELUnicodeString&)
{
    TracedCall call("ZELIXMLDOMDocumentBuilder::WriteToFile", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    return RefusePendingForwarding(call, "ZELIXMLDOMDocumentBuilder::WriteToFile");
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::PreloadSchema(const ZELUnicodeString&, const ZELISAXInputSource_var&)
{
    TracedCall call("ZELIXMLSchemaLoader::PreloadSchema", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    return RefusePendingForwarding(call, "ZELIXMLSchemaLoader::PreloadSchema");
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::ClearSchemaCache()
{
    TracedCall call("ZELIXMLSchemaLoader::ClearSchemaCache", DescribeHandle(real_));
    if (!real_) return call.NoRealObject();
    ZELIXMLSchemaLoader_var loader(real_);
    if (!loader) return call.Finish(E_FAIL);
    return call.Finish(loader->ClearSchemaCache());
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::SetRealBuilder(const ZELIXMLDOMDocumentBuilder_var& builder)
{
    real_ = builder;
    return S_OK;
}
