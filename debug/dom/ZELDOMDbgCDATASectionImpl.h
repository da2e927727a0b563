// The debug CDATA section (node type 4): a text node under its own interface, with
// nothing of its own to trace. Offered as ZELIDOMCDATASection through its tie.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgTextImpl.h"

class ZELDOMDbgCDATASectionImpl : public ZELDOMDbgTextImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgCDATASectionImpl)

public:
    explicit ZELDOMDbgCDATASectionImpl(ZELIDOMCDATASection_var real) : ZELDOMDbgTextImpl(std::move(real)) {}

protected:
    ~ZELDOMDbgCDATASectionImpl() override;
};
