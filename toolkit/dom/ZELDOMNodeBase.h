// The node part of every node class: a node interface (ZELIDOMElement, ZELIDOMText, ...)
// whose 25 ZELIDOMNode operations are those of ZELDOMNodeCore. The classes are BOA: the
// object is its own face of its interface and of every interface that one derives
// from, so a query never makes a new object and a node keeps one address.
//
// A handle on a node counts on its document (ZELDOMNodeCore::AddRefNode), not on the
// node: the document's registry owns the node objects. The node part comes first, so
// the registry finds it at the start of the storage it built the object in.
//
// The node operations are barred in the core; a class's own interfaces get their
// barriers when its objects are made (ZELBarred, ZELInterface.h: ZELDOMNodeFactory).
#pragma once

#include "ZELDOMNodeCore.h"

// Each node operation reaches the core's barred entry (ZELDOMNodeCore.h).
#define ZEL_DOM_NODE_FORWARD(Name, Params, Args) \
    HRESULT Name Params override { return ZELDOMNodeCore::Barred##Name Args; }

template <class Itf>
class ZELDOMNodeBase : public ZELDOMNodeCore, public Itf {
public:
    ZELIDOMNode_OPS(ZEL_DOM_NODE_FORWARD)
    ZELIDOMNode* Face() override { return this; }
    ULONG AddRef() override { return AddRefNode(); }
    ULONG Release() override { return ReleaseNode(); }

protected:
    using ZELDOMNodeCore::ZELDOMNodeCore;
    ~ZELDOMNodeBase() override = default;
};
