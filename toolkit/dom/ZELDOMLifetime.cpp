// Freeing subtrees that left the document: at once, or with the document.
#include "ZELDOMLifetime.h"

#include <libxml/valid.h>

#include "ZELDOMCopy.h"
#include "ZELDOMDocumentState.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

// One set _private anywhere in the tree is enough. Namespace structures are checked as well as
// nodes, because a declaration can have a node object of its own.
bool ZELDOMHasNodeObjects(xmlNode* root)
{
    return WalkUntil(
        root, [](xmlNode* n) { return n->_private != nullptr; }, [](xmlNs* ns) { return ns->_private != nullptr; });
}

void ZELDOMCollect(xmlNode* node, ZELDOMDocumentState* state)
{
    if (!node || IsInDocument(node)) return;
    // The whole detached tree is judged, not `node` alone, since an object on an ancestor or
    // sibling can still lead to it.
    xmlNode* top = Top(node);
    if (!ZELDOMHasNodeObjects(top)) {
        ZELDOMFreeTree(top, state);
        return;
    }
    if (state) state->Nodes().KeepDetached(top);
}

void ZELDOMFreeTree(xmlNode* top, ZELDOMDocumentState* state)
{
    // Entries go first, while the pointers are still valid; a later node at the same address could
    // otherwise inherit them.
    if (state && state->HasNodeEntries())
        Walk(
            top, [state](xmlNode* n) { state->Forget(n); }, [state](xmlNs* ns) { state->Forget(ns); });
    ZELDOMDropEntityCopies(top);
    switch (top->type) {
    case XML_ATTRIBUTE_NODE: xmlFreeProp(AsAttr(top)); break;
    case XML_DTD_NODE: xmlFreeDtd(reinterpret_cast<xmlDtd*>(top)); break;
    default: xmlFreeNode(top); break;
    }
}
