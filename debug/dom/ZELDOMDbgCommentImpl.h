// The debug comment (node type 8): character data with nothing of its own to trace.
// Offered as ZELIDOMComment through its tie.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgCharacterDataImpl.h"

class ZELDOMDbgCommentImpl : public ZELDOMDbgCharacterDataImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgCommentImpl)

public:
    explicit ZELDOMDbgCommentImpl(ZELIDOMComment_var real) : ZELDOMDbgCharacterDataImpl(std::move(real)) {}

protected:
    ~ZELDOMDbgCommentImpl() override;
};
