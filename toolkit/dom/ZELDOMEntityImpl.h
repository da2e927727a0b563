// A general entity declared in the document type (node type 6), read-only. Its
// children are the content libxml2 parsed for it, which it does for an entity the
// document refers to; an entity never referred to has none.
#pragma once

#include "ZELClass.h"
#include "ZELDOMNodeBase.h"

class ZELDOMEntityImpl : public ZELDOMNodeBase<ZELIDOMEntity> {
    ZEL_DECLARE_CLASS(ZELDOMEntityImpl)

public:
    ZELDOMEntityImpl(xmlNode* node, ZELDOMDocumentImpl* document) : ZELDOMNodeBase(node, document) {}

    HRESULT GetPublicId(ZELUnicodeString& publicId) override;
    HRESULT GetSystemId(ZELUnicodeString& systemId) override;
    // The notation of an unparsed entity; empty for a parsed one.
    HRESULT GetNotationName(ZELUnicodeString& notationName) override;

protected:
    ~ZELDOMEntityImpl() override = default;
};
