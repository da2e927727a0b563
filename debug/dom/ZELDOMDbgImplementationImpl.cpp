#include "ZELDOMDbgImplementationImpl.h"

#include <new>

#include "ZELDOMNodeWrapping.h"
#include "ZELStructureDescribers.h"
#include "ZELValueDescribers.h"

ZEL_DEFINE_CLASS(ZELDOMDbgImplementationImpl, ZELIDOMImplementation::MetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgImplementationImpl::~ZELDOMDbgImplementationImpl() = default;

HRESULT ZELDOMDbgImplementationImpl::OutputAndWrap(const TracedCall& call, unsigned index,
                                                   const ZELIDOMImplementation_var& real,
                                                   ZELIDOMImplementation_var& out, HRESULT result)
{
    call.Output(index, DescribeHandle(real));
    // No real object stays no object: a wrapper around nothing would turn the
    // client's null test (a text node has no attribute map) into a different answer.
    if (!real) return result;
    ZELDOMDbgImplementationImpl* wrapper = new (std::nothrow) ZELDOMDbgImplementationImpl(real);
    if (!wrapper) return E_OUTOFMEMORY;
    out = ZELIDOMImplementation_var::Adopt(wrapper);
    return result;
}

HRESULT ZELDOMDbgImplementationImpl::HasFeature(const ZELUnicodeString& feature, const ZELUnicodeString& version,
                                                ZELBoolean& supported)
{
    const ZELIDOMImplementation_var real(real_);
    ResetOuts(supported);
    TracedCall call("ZELIDOMImplementation::HasFeature", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(feature));
    call.Input(1, QuoteString(version));
    const HRESULT hr = real->HasFeature(feature, version, supported);
    if (SUCCEEDED(hr)) call.Output(2, DescribeBool(supported));
    return call.Finish(hr);
}

HRESULT ZELDOMDbgImplementationImpl::CreateDocumentType(const ZELUnicodeString& qualifiedName,
                                                        const ZELUnicodeString& publicId,
                                                        const ZELUnicodeString& systemId,
                                                        ZELIDOMDocumentType_var& documentType)
{
    const ZELIDOMImplementation_var real(real_);
    ResetOuts(documentType);
    TracedCall call("ZELIDOMImplementation::CreateDocumentType", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(qualifiedName));
    call.Input(1, QuoteString(publicId));
    call.Input(2, QuoteString(systemId));
    ZELIDOMDocumentType_var result;
    HRESULT hr = real->CreateDocumentType(qualifiedName, publicId, systemId, result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 3, result, documentType);
    return call.Finish(hr);
}

HRESULT ZELDOMDbgImplementationImpl::CreateDocument(const ZELUnicodeString& namespaceURI,
                                                    const ZELUnicodeString& qualifiedName,
                                                    const ZELIDOMDocumentType_var& documentType,
                                                    ZELIDOMDocument_var& document)
{
    const ZELIDOMImplementation_var real(real_);
    ResetOuts(document);
    TracedCall call("ZELIDOMImplementation::CreateDocument", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realType;
    HRESULT hr = UnwrapNode(documentType, realType);
    if (FAILED(hr)) return call.Finish(hr);
    call.Input(0, QuoteString(namespaceURI));
    call.Input(1, QuoteString(qualifiedName));
    call.InputNode(2, realType);
    ZELIDOMDocument_var result;
    hr = real->CreateDocument(namespaceURI, qualifiedName, ZELIDOMDocumentType_var(realType), result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 3, result, document);
    return call.Finish(hr);
}
