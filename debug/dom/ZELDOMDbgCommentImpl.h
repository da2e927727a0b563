// The debug comment (node type 8): character data with nothing of its own to trace.
// Offered as ZELIDOMComment through its tie.
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgCharacterDataImpl.h"

class ZELDOMDbgCommentImpl : public ZELDOMDbgCharacterDataImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgCommentImpl)

public:
    explicit ZELDOMDbgCommentImpl(const ZELIDOMComment_var& real) : ZELDOMDbgCharacterDataImpl(real) {}

protected:
    ~ZELDOMDbgCommentImpl() override;
};
