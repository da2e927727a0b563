#include "ZELDOMDbgDocumentTypeImpl.h"

#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgDocumentTypeImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgDocumentTypeImpl::~ZELDOMDbgDocumentTypeImpl() = default;

HRESULT ZELDOMDbgDocumentTypeImpl::GetName(ZELUnicodeString& name)
{
    // The name reaches the client but is not printed: the header alone.
    const ZELIDOMNode_var node = RealNode();
    ResetOuts(name);
    TracedCall call("ZELIDOMDocumentType::GetName", node);
    const ZELIDOMDocumentType_var real(node);
    if (!real) return call.NoRealObject();
    return call.Finish(real->GetName(name));
}

HRESULT ZELDOMDbgDocumentTypeImpl::GetEntities(ZELIDOMNamedNodeMap_var& entities)
{
    return TracedNamedNodeMapGetter("ZELIDOMDocumentType::GetEntities", RealNode(), entities,
                                    &ZELIDOMDocumentType::GetEntities);
}

HRESULT ZELDOMDbgDocumentTypeImpl::GetNotations(ZELIDOMNamedNodeMap_var& notations)
{
    return TracedNamedNodeMapGetter("ZELIDOMDocumentType::GetNotations", RealNode(), notations,
                                    &ZELIDOMDocumentType::GetNotations);
}

HRESULT ZELDOMDbgDocumentTypeImpl::GetPublicId(ZELUnicodeString& publicId)
{
    return TracedStringGetter("ZELIDOMDocumentType::GetPublicId", RealNode(), publicId,
                              &ZELIDOMDocumentType::GetPublicId);
}

HRESULT ZELDOMDbgDocumentTypeImpl::GetSystemId(ZELUnicodeString& systemId)
{
    return TracedStringGetter("ZELIDOMDocumentType::GetSystemId", RealNode(), systemId,
                              &ZELIDOMDocumentType::GetSystemId);
}

HRESULT ZELDOMDbgDocumentTypeImpl::GetInternalSubset(ZELUnicodeString& internalSubset)
{
    return TracedStringGetter("ZELIDOMDocumentType::GetInternalSubset", RealNode(), internalSubset,
                              &ZELIDOMDocumentType::GetInternalSubset);
}
