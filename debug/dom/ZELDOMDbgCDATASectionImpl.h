// The debug CDATA section (node type 4): a text node under its own interface, with
// nothing of its own to trace. Offered as ZELIDOMCDATASection through its tie.
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgTextImpl.h"

class ZELDOMDbgCDATASectionImpl : public ZELDOMDbgTextImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgCDATASectionImpl)

public:
    explicit ZELDOMDbgCDATASectionImpl(const ZELIDOMCDATASection_var& real) : ZELDOMDbgTextImpl(real) {}

protected:
    ~ZELDOMDbgCDATASectionImpl() override;
};
