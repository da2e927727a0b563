// A text node (node type 3).
#pragma once

#include "ZELClass.h"
#include "ZELDOMCharacterData.h"

// Binds ZELDOMTextBase to ZELIDOMText; its constructor just forwards, and the protected destructor
// keeps outside code from deleting nodes.
class ZELDOMTextImpl : public ZELDOMTextBase<ZELIDOMText> {
    ZEL_DECLARE_CLASS(ZELDOMTextImpl)

public:
    ZELDOMTextImpl(xmlNode* node, ZELDOMDocumentImpl* document) : ZELDOMTextBase(node, document) {}

protected:
    ~ZELDOMTextImpl() override = default;
};
