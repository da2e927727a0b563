// Turning real nodes into debug nodes and back. Neither conversion prints anything:
// the calling operation traces the real node itself.
//
// WrapNode builds a new debug node around a real node, of the debug class of its node
// type, and puts it into the caller's out handle, whatever node interface that handle
// is declared for: the handle receives the debug node's face of that interface, by
// query. There is no cache: wrapping one real node twice gives two debug nodes. The
// out handle is the debug node's only owner.
//
// UnwrapNode gives back the real node inside a debug node, which must offer
// ZELIDOMDbgNode; any other object fails with that query's result.
//
//     situation                                   result                   out
//     null handle                                 S_OK                     null
//     GetNodeType of the real node fails          its failure              null
//     node type outside 1 to 12                   E_FAIL                   null
//     real node lacks the interface of its type   GetNodeType's success    null
//     the out handle's interface is not offered   the query's failure      null
//     UnwrapNode of an object that is no debug    the ZELIDOMDbgNode       null
//       node                                        query's failure
//     ... whose query succeeds with no object     that success code        null
//     debug node holding no real node             S_OK                     null
#pragma once

#include <concepts>

#include "ZELDOM.h"
#include "ZELDOMDebug.h"

// Handles of ZELIDOMNode and of the node interfaces derived from it.
template <class Itf>
concept ZELNodeInterface = std::derived_from<Itf, ZELIDOMNode>;

// Builds the debug node of `real`'s type; `debugNode` holds its creation reference,
// or is null in the cases of the table above.
HRESULT NewDebugNode(ZELIDOMNode* real, ZELBaseUnknown_var& debugNode);

// The real node inside the debug node `node` (any object; null gives null).
HRESULT UnwrapNodeObject(ZELBaseUnknown* node, ZELIDOMNode_var& real);

// Records why a debug node could not be put into a handle of `interfaceName` and
// returns the failure: the query's, or E_NOINTERFACE for a query that succeeded empty.
HRESULT DebugNodeLacksInterface(const char* interfaceName, HRESULT query);

template <ZELNodeInterface RealItf, ZELNodeInterface OutItf>
HRESULT WrapNode(const ZELVar<RealItf>& real, ZELVar<OutItf>& out)
{
    // `real` may be `out` itself, which the reset empties: then the node is held here
    // first. Any other handle keeps its node through the reset.
    ZELIDOMNode_var kept;
    if (static_cast<const void*>(&real) == static_cast<const void*>(&out)) kept.AssignAddingReference(real.GetPointer());
    ZELIDOMNode* const node = kept ? kept.GetPointer() : real.GetPointer();
    out = nullptr;
    ZELBaseUnknown_var debugNode;
    const HRESULT hr = NewDebugNode(node, debugNode);
    if (!debugNode) return hr;
    const HRESULT query = out.__CastTo(debugNode.GetPointer());
    return out ? hr : DebugNodeLacksInterface(OutItf::InterfaceName(), query);
}

template <ZELNodeInterface Itf>
HRESULT UnwrapNode(const ZELVar<Itf>& node, ZELIDOMNode_var& real)
{
    return UnwrapNodeObject(node.GetPointer(), real);
}
