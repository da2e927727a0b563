// The node part of every node class: a node interface (ZELIDOMElement, ZELIDOMText, ...)
// whose 25 ZELIDOMNode operations are those of ZELDOMNodeCore. The classes are BOA: the
// object is its own face of its interface and of every interface that one derives
// from, so a query never makes a new object and a node keeps one address.
#pragma once

#include "ZELDOMNodeCore.h"

#define ZEL_DOM_NODE_FORWARD(Name, Params, Args) \
    HRESULT Name Params override { return ZELDOMNodeCore::Name Args; }

template <class Itf>
class ZELDOMNodeBase : public Itf, public ZELDOMNodeCore {
public:
    ZELIDOMNode_OPS(ZEL_DOM_NODE_FORWARD)
    ZELIDOMNode* Face() override { return this; }

protected:
    using ZELDOMNodeCore::ZELDOMNodeCore;
    ~ZELDOMNodeBase() override = default;
};
