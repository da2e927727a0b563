// Freeing what has left the document.
//
// libxml2 frees a document's tree with the document. A subtree that was removed, or
// made and never inserted, belongs to no one in libxml2's eyes. The toolkit frees it
// at once when no node object stands for any of it (nobody can reach it again); one
// that node objects stand for stays, as they do, until the document dies, and is freed
// with it (ZELDOMNodeRegistry). Every operation that detaches a subtree asks for its
// tree to be collected.
#pragma once

#include <libxml/tree.h>

class ZELDOMDocumentState;

// Frees the detached tree that `node` belongs to when no node object stands for any of
// it, else leaves it to the document's registry; does nothing for a node of the
// document's tree. `state` may be null for a document type that belongs to no document.
void ZELDOMCollect(xmlNode* node, ZELDOMDocumentState* state);

// True when a node object stands for `root` or anything it owns.
bool ZELDOMHasNodeObjects(xmlNode* root);

// Frees a detached tree.
void ZELDOMFreeTree(xmlNode* top, ZELDOMDocumentState* state);
