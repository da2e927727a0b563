// A comment (node type 8).
#pragma once

#include "ZELClass.h"
#include "ZELDOMCharacterData.h"

// Gives comments the shared character-data operations by forwarding to ZELDOMCharacterData; unlike
// text, it offers no SplitText.
class ZELDOMCommentImpl : public ZELDOMCharacterDataBase<ZELIDOMComment> {
    ZEL_DECLARE_CLASS(ZELDOMCommentImpl)

public:
    ZELDOMCommentImpl(xmlNode* node, ZELDOMDocumentImpl* document) : ZELDOMCharacterDataBase(node, document) {}

protected:
    ~ZELDOMCommentImpl() override = default;
};
