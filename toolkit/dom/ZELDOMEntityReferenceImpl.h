// An entity reference (node type 5). Its children are its own read-only copy of the
// entity's content (ZELDOMCopy.h).
#pragma once

#include "ZELClass.h"
#include "ZELDOMNodeBase.h"

class ZELDOMEntityReferenceImpl : public ZELDOMNodeBase<ZELIDOMEntityReference> {
    ZEL_DECLARE_CLASS(ZELDOMEntityReferenceImpl)

public:
    ZELDOMEntityReferenceImpl(xmlNode* node, ZELDOMDocumentImpl* document) : ZELDOMNodeBase(node, document) {}

protected:
    ~ZELDOMEntityReferenceImpl() override = default;
};
