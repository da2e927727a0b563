#include "ZELXMLDbgDOMDocumentBuilderImpl.h"

#include "ZELDOM.h"
#include "ZELDOMDbgImplementationImpl.h"
#include "ZELDOMNodeWrapping.h"
#include "ZELDOMTracedOperations.h"
#include "ZELSAXDbgEntityResolverWrapper.h"
#include "ZELSAXDbgErrorHandlerWrapper.h"
#include "ZELSAXDbgInputSourceImpl.h"
#include "ZELStructureDescribers.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELXMLDbgDOMDocumentBuilderImpl, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

namespace {

constexpr const char* kParse = "ZELIXMLDOMDocumentBuilder::Parse";

// What both Parse operations share after input line 0: the option lists and the
// client's own resolver and error handler as inputs 2 to 5, then the two wrapped (a
// failing wrap ends the call before the real one), the real parse into a local
// document, and on success output line 1 and the debug document in the client's
// handle. `parse` calls the real builder with the wrapped resolver and handler.
template <class RealParse>
HRESULT ParseCourse(const TracedCall& call, ZELIDOMDocument_var& document,
                    const ZELListValZELUnicodeString& optionNames, const ZELListValZELUnicodeString& optionValues,
                    const ZELISAXEntityResolver_var& resolver, const ZELISAXErrorHandler_var& errorHandler,
                    RealParse parse)
{
    call.Input(2, DescribeStringList(optionNames));
    call.Input(3, DescribeStringList(optionValues));
    call.Input(4, DescribeHandle(resolver));
    call.Input(5, DescribeHandle(errorHandler));
    ZELISAXEntityResolver_var tracedResolver;
    ZELISAXErrorHandler_var tracedHandler;
    HRESULT hr = WrapEntityResolver(resolver, tracedResolver);
    if (SUCCEEDED(hr)) hr = WrapErrorHandler(errorHandler, tracedHandler);
    if (FAILED(hr)) return call.Finish(hr);
    ZELIDOMDocument_var result;
    hr = parse(result, tracedResolver, tracedHandler);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 1, result, document);
    return call.Finish(hr);
}

}  // namespace

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::GetSupportedOptions(ZELListValZELUnicodeString& optionNames)
{
    return TracedValueGetter("ZELIXMLDOMDocumentBuilder::GetSupportedOptions", real_, optionNames,
                             &ZELIXMLDOMDocumentBuilder::GetSupportedOptions, &DescribeStringList);
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::Parse(const ZELUnicodeString& location, ZELIDOMDocument_var& document,
                                               const ZELListValZELUnicodeString& optionNames,
                                               const ZELListValZELUnicodeString& optionValues,
                                               const ZELISAXEntityResolver_var& resolver,
                                               const ZELISAXErrorHandler_var& errorHandler)
{
    const ZELIXMLDOMDocumentBuilder_var real = real_;
    ResetOuts(document);
    TracedCall call(kParse, DescribeHandle(real));
    if (!real) return call.NoRealObject();
    call.Input(0, location);  // the location as it is, unquoted
    return ParseCourse(call, document, optionNames, optionValues, resolver, errorHandler,
                       [&](ZELIDOMDocument_var& result, const ZELISAXEntityResolver_var& tracedResolver,
                           const ZELISAXErrorHandler_var& tracedHandler) {
                           return real->Parse(location, result, optionNames, optionValues, tracedResolver,
                                              tracedHandler);
                       });
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::Parse(const ZELISAXInputSource_var& source, ZELIDOMDocument_var& document,
                                               const ZELListValZELUnicodeString& optionNames,
                                               const ZELListValZELUnicodeString& optionValues,
                                               const ZELISAXEntityResolver_var& resolver,
                                               const ZELISAXErrorHandler_var& errorHandler)
{
    const ZELIXMLDOMDocumentBuilder_var real = real_;
    ResetOuts(document);
    TracedCall call(kParse, DescribeHandle(real));
    if (!real) return call.NoRealObject();
    ZELISAXInputSource_var realSource;
    const HRESULT unwrapped = UnwrapInputSource(source, realSource);
    if (FAILED(unwrapped)) return call.Finish(unwrapped);
    call.Input(0, DescribeHandle(realSource));
    return ParseCourse(call, document, optionNames, optionValues, resolver, errorHandler,
                       [&](ZELIDOMDocument_var& result, const ZELISAXEntityResolver_var& tracedResolver,
                           const ZELISAXErrorHandler_var& tracedHandler) {
                           return real->Parse(realSource, result, optionNames, optionValues, tracedResolver,
                                              tracedHandler);
                       });
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::CreateDocument(ZELIDOMDocument_var& document)
{
    return TracedNodeGetter("ZELIXMLDOMDocumentBuilder::CreateDocument", real_, document,
                            &ZELIXMLDOMDocumentBuilder::CreateDocument);
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::GetDOMImplementation(ZELIDOMImplementation_var& implementation)
{
    return TracedWrapperGetter<ZELDOMDbgImplementationImpl>("ZELIXMLDOMDocumentBuilder::GetDOMImplementation", real_,
                                                            implementation,
                                                            &ZELIXMLDOMDocumentBuilder::GetDOMImplementation);
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::Write(const ZELIDOMNode_var& node, ZELUnicodeString& text,
                                               const ZELListValZELUnicodeString& optionNames,
                                               const ZELListValZELUnicodeString& optionValues)
{
    const ZELIXMLDOMDocumentBuilder_var real = real_;
    ResetOuts(text);
    TracedCall call("ZELIXMLDOMDocumentBuilder::Write", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realNode;
    const HRESULT unwrapped = UnwrapNode(node, realNode);
    if (FAILED(unwrapped)) return call.Finish(unwrapped);
    call.InputNode(0, realNode);
    call.Input(2, DescribeStringList(optionNames));
    call.Input(3, DescribeStringList(optionValues));
    const HRESULT hr = real->Write(realNode, text, optionNames, optionValues);
    if (SUCCEEDED(hr)) call.OutputQuoted(1, text);
    return call.Finish(hr);
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::WriteToFile(const ZELIDOMNode_var& node, const ZELUnicodeString& path,
                                                     const ZELListValZELUnicodeString& optionNames,
                                                     const ZELListValZELUnicodeString& optionValues)
{
    const ZELIXMLDOMDocumentBuilder_var real = real_;
    TracedCall call("ZELIXMLDOMDocumentBuilder::WriteToFile", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realNode;
    const HRESULT unwrapped = UnwrapNode(node, realNode);
    if (FAILED(unwrapped)) return call.Finish(unwrapped);
    call.InputNode(0, realNode);
    call.Input(1, QuoteString(path));
    call.Input(2, DescribeStringList(optionNames));
    call.Input(3, DescribeStringList(optionValues));
    return call.Finish(real->WriteToFile(realNode, path, optionNames, optionValues));
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::PreloadSchema(const ZELUnicodeString& schemaName,
                                                       const ZELISAXInputSource_var& source)
{
    const ZELIXMLDOMDocumentBuilder_var real = real_;
    TracedCall call("ZELIXMLSchemaLoader::PreloadSchema", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    const ZELIXMLSchemaLoader_var loader(real);
    if (!loader) return call.Finish(E_FAIL);
    ZELISAXInputSource_var realSource;
    const HRESULT unwrapped = UnwrapInputSource(source, realSource);
    if (FAILED(unwrapped)) return call.Finish(unwrapped);
    call.Input(0, QuoteString(schemaName));
    call.Input(1, DescribeHandle(realSource));
    return call.Finish(loader->PreloadSchema(schemaName, realSource));
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::ClearSchemaCache()
{
    const ZELIXMLDOMDocumentBuilder_var real = real_;
    TracedCall call("ZELIXMLSchemaLoader::ClearSchemaCache", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    const ZELIXMLSchemaLoader_var loader(real);
    if (!loader) return call.Finish(E_FAIL);
    return call.Finish(loader->ClearSchemaCache());
}

HRESULT ZELXMLDbgDOMDocumentBuilderImpl::SetRealBuilder(const ZELIXMLDOMDocumentBuilder_var& builder)
{
    real_ = builder;
    return S_OK;
}
