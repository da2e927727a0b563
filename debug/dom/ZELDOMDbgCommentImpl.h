// The debug comment (node type 8): character data with nothing of its own to trace.
// Offered as ZELIDOMComment through its tie.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgCharacterDataImpl.h"

class ZELDOMDbgCommentImpl : public ZELDbgDerived<ZELDOMDbgCommentImpl, ZELDOMDbgCharacterDataImpl, ZELTies<ZELIDOMComment>> {
    ZEL_DBG_CLASS(ZELDOMDbgCommentImpl)

public:
    explicit ZELDOMDbgCommentImpl(ZELIDOMComment_var real) : ZELDbgBase(std::move(real)) {}
};
