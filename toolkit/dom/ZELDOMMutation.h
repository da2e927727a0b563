// Tree changes with the DOM's rules: which node may go where (HIERARCHY_REQUEST_ERR),
// nodes of one document only (WRONG_DOCUMENT_ERR), read-only subtrees
// (NO_MODIFICATION_ALLOWED_ERR), references that must be children (NOT_FOUND_ERR).
// A rule that fails changes nothing. Nodes are linked by pointer work, never by
// libxml2 calls that merge or free nodes.
#pragma once

#include <libxml/tree.h>

#include "ZELDOM.h"

class ZELDOMDocumentState;
class ZELDOMNodeCore;

namespace ZELDOMMutation {

HRESULT InsertBefore(ZELDOMNodeCore& parent, const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& refChild);
HRESULT ReplaceChild(ZELDOMNodeCore& parent, const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& oldChild);
HRESULT RemoveChild(ZELDOMNodeCore& parent, const ZELIDOMNode_var& oldChild);
HRESULT Normalize(ZELDOMNodeCore& node);

// Takes a node (or attribute) out of its parent: iterators hear of it first, its
// namespaces are made self-contained, the document's version changes. The node stays
// alive; Remove also collects it.
void Detach(ZELDOMDocumentState* state, xmlNode* node);
void Remove(ZELDOMDocumentState* state, xmlNode* node);

}  // namespace ZELDOMMutation
