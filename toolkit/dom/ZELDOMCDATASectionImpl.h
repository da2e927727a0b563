// A CDATA section (node type 4): a text node whose text is written as CDATA.
#pragma once

#include "ZELClass.h"
#include "ZELDOMCharacterData.h"

class ZELDOMCDATASectionImpl : public ZELDOMTextBase<ZELIDOMCDATASection> {
    ZEL_DECLARE_CLASS(ZELDOMCDATASectionImpl)

public:
    ZELDOMCDATASectionImpl(xmlNode* node, ZELDOMDocumentImpl* document) : ZELDOMTextBase(node, document) {}

protected:
    ~ZELDOMCDATASectionImpl() override = default;
};
