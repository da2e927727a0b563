// Copies of nodes (CloneNode, ImportNode) and the entity references' own copies of
// their entities' content.
//
// libxml2 links an entity reference to its declaration and lets the reference share
// the entity's nodes. The DOM gives each reference its own read-only children, whose
// parent is the reference; the toolkit therefore gives every reference a copy of the
// entity's content (an expansion budget bounds the total, so a document that expands
// out of proportion fails instead of exhausting memory) and drops those copies before
// libxml2, which does not know them, frees the references.
#pragma once

#include <libxml/tree.h>

#include <cstddef>

#include "ZELDOM.h"

class ZELDOMDocumentImpl;
class ZELDOMDocumentState;
class ZELDOMNodeCore;

// How many nodes, and bytes of text, entity references may still add to a document.
struct ZELDOMExpansionBudget {
    size_t nodes;
    size_t bytes;
};

// A copy of `source` that belongs to `target` and to no parent. `import` follows
// ImportNode (defaulted attributes are left out and the target's defaults given),
// otherwise CloneNode (the same document). Entities and notations are copied as
// entities and notations of no document type (the document type is read-only), an
// entity with its content when deep. Documents and document types are refused with
// NOT_SUPPORTED_ERR.
HRESULT ZELDOMCopyNode(ZELDOMNodeCore& source, ZELDOMDocumentImpl* target, bool deep, bool import,
                       ZELIDOMNode_var& copy);

// Gives every entity reference under `root` (attributes included) that still shares
// its entity's content a copy of its own. False when that would pass the budget (what
// was copied stays, to be dropped with the tree).
bool ZELDOMExpandEntityReferences(ZELDOMDocumentState* state, xmlNode* root, ZELDOMExpansionBudget& budget);
// The same for a whole document: its tree and the content of its entities.
bool ZELDOMExpandDocumentEntities(ZELDOMDocumentState* state, xmlDoc* doc, ZELDOMExpansionBudget& budget);

// Frees the entity references' own copies under `root` (before libxml2 frees `root`).
void ZELDOMDropEntityCopies(xmlNode* root);
// The same for a whole document, before it is freed.
void ZELDOMDropDocumentEntityCopies(xmlDoc* doc);
