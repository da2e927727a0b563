// A document fragment (node type 11): inserting it moves its children.
#pragma once

#include "ZELClass.h"
#include "ZELDOMNodeBase.h"

class ZELDOMDocumentFragmentImpl : public ZELDOMNodeBase<ZELIDOMDocumentFragment> {
    ZEL_DECLARE_CLASS(ZELDOMDocumentFragmentImpl)

public:
    ZELDOMDocumentFragmentImpl(xmlNode* node, ZELDOMDocumentImpl* document) : ZELDOMNodeBase(node, document) {}

protected:
    ~ZELDOMDocumentFragmentImpl() override = default;
};
