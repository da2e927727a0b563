#include "ZELDOMDbgEntityImpl.h"

#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgEntityImpl, ZELDOMDbgNodeImpl::ClassMetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgEntityImpl::~ZELDOMDbgEntityImpl() = default;

HRESULT ZELDOMDbgEntityImpl::GetPublicId(ZELUnicodeString& publicId)
{
    return TracedStringGetter("ZELIDOMEntity::GetPublicId", RealNode(), publicId, &ZELIDOMEntity::GetPublicId);
}

HRESULT ZELDOMDbgEntityImpl::GetSystemId(ZELUnicodeString& systemId)
{
    return TracedStringGetter("ZELIDOMEntity::GetSystemId", RealNode(), systemId, &ZELIDOMEntity::GetSystemId);
}

HRESULT ZELDOMDbgEntityImpl::GetNotationName(ZELUnicodeString& notationName)
{
    return TracedStringGetter("ZELIDOMEntity::GetNotationName", RealNode(), notationName,
                              &ZELIDOMEntity::GetNotationName);
}
