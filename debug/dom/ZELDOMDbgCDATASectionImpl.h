// The debug CDATA section (node type 4): a text node under its own interface, with
// nothing of its own to trace. Offered as ZELIDOMCDATASection through its tie.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgTextImpl.h"

class ZELDOMDbgCDATASectionImpl : public ZELDbgDerived<ZELDOMDbgCDATASectionImpl, ZELDOMDbgTextImpl, ZELTies<ZELIDOMCDATASection>> {
    ZEL_DBG_CLASS(ZELDOMDbgCDATASectionImpl)

public:
    explicit ZELDOMDbgCDATASectionImpl(ZELIDOMCDATASection_var real) : ZELDbgBase(std::move(real)) {}
};
