#include "ZELDOMDbgNotationImpl.h"

#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNotationImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgNotationImpl::~ZELDOMDbgNotationImpl() = default;

HRESULT ZELDOMDbgNotationImpl::GetPublicId(ZELUnicodeString& publicId)
{
    return TracedStringGetter("ZELIDOMNotation::GetPublicId", RealNode(), publicId, &ZELIDOMNotation::GetPublicId);
}

HRESULT ZELDOMDbgNotationImpl::GetSystemId(ZELUnicodeString& systemId)
{
    return TracedStringGetter("ZELIDOMNotation::GetSystemId", RealNode(), systemId, &ZELIDOMNotation::GetSystemId);
}
