// Inserting, replacing and removing children under the DOM's rules, and Normalize.
#include "ZELDOMMutation.h"

#include <vector>

#include "ZELDOMAttributes.h"
#include "ZELDOMDocumentImpl.h"
#include "ZELDOMException.h"
#include "ZELDOMLifetime.h"
#include "ZELDOMNamespaces.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

namespace ZELDOMMutation {

// Iterators and namespaces are dealt with while the node is still linked, because both depend on
// its old place: its namespaces may be declared on ancestors that it can no longer reach after the
// unlink. With a null state only the unlink happens.
void Detach(ZELDOMDocumentState* state, xmlNode* node)
{
    if (state) {
        state->WillRemove(node);
        ZELDOMNamespaces::MakeSelfContained(state, node);
    }
    xmlUnlinkNode(node);
    if (state) state->Touch();
}

// May free `node` along with everything under it, so a caller that is walking siblings must fetch
// the next one from a node that stays.
void Remove(ZELDOMDocumentState* state, xmlNode* node)
{
    Detach(state, node);
    ZELDOMCollect(node, state);
}

namespace {

// The DOM's table of which node types may be children of which.
bool MayContain(int32_t parentType, int32_t childType)
{
    switch (parentType) {
    // Text is refused directly under a document. The limit of one element child depends on the
    // other children, so CheckIncoming counts that separately.
    case ZELDOM_DOCUMENT_NODE:
        return childType == ZELDOM_ELEMENT_NODE || childType == ZELDOM_PROCESSING_INSTRUCTION_NODE ||
               childType == ZELDOM_COMMENT_NODE;
    case ZELDOM_ELEMENT_NODE:
    case ZELDOM_DOCUMENT_FRAGMENT_NODE:
    case ZELDOM_ENTITY_REFERENCE_NODE:
    case ZELDOM_ENTITY_NODE:
        return childType == ZELDOM_ELEMENT_NODE || childType == ZELDOM_PROCESSING_INSTRUCTION_NODE ||
               childType == ZELDOM_COMMENT_NODE || childType == ZELDOM_TEXT_NODE ||
               childType == ZELDOM_CDATA_SECTION_NODE || childType == ZELDOM_ENTITY_REFERENCE_NODE;
    case ZELDOM_ATTRIBUTE_NODE:
        return childType == ZELDOM_TEXT_NODE || childType == ZELDOM_ENTITY_REFERENCE_NODE;
    // Character data, processing instructions, notations and the like are leaves.
    default:
        return false;
    }
}

HRESULT Hierarchy(const char* text) { return ZELDOMFail(ZELDOM_HIERARCHY_REQUEST_ERR, text); }

// A child of `parent` named by the client (the reference or old child), or the error.
HRESULT ChildOf(xmlNode* parent, const ZELIDOMNode_var& node, const char* what, xmlNode*& child)
{
    child = nullptr;
    ZELDOMNodeCore* core = ZELDOMCoreOf(node);
    xmlNode* n = core ? core->Tree() : nullptr;
    // A null handle, a foreign node, a node object without a tree node and a child of some other
    // parent all end in the same NOT_FOUND_ERR.
    if (!n || Parent(n) != parent) {
        std::string text = what;
        text += " is not a child of this node";
        return ZELDOMFail(ZELDOM_NOT_FOUND_ERR, ZELUnicodeString(text));
    }
    child = n;
    return S_OK;
}

// Checks that `newChild` may be put under `parent` (in place of `replacing`, if not
// null) and lists the nodes that would move there: the node, or a fragment's children.
HRESULT CheckIncoming(ZELDOMNodeCore& parentCore, const ZELIDOMNode_var& newChild, xmlNode* replacing,
                      std::vector<xmlNode*>& incoming)
{
    if (!newChild) return ZELDOMNullArgument("the new child");
    xmlNode* parent = parentCore.Tree();
    if (parentCore.IsReadOnly()) return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the node is read-only");
    if (!parent) return Hierarchy("this node cannot have children");
    ZELDOMNodeCore* core = ZELDOMCoreOf(newChild);
    if (!core) return ZELDOMFail(ZELDOM_WRONG_DOCUMENT_ERR, "the new child is not a node of this toolkit");
    xmlNode* child = core->Tree();
    const int32_t parentType = DOMType(parent);
    const int32_t childType = core->NodeType();
    // This comes before the general refusal below, so a document type given to a document yields
    // NOT_SUPPORTED_ERR and one given to any other parent yields HIERARCHY_REQUEST_ERR.
    if (childType == ZELDOM_DOCUMENT_TYPE_NODE && parentType == ZELDOM_DOCUMENT_NODE)
        return ZELDOMFail(ZELDOM_NOT_SUPPORTED_ERR, "a document type is given to a document by CreateDocument");
    if (!child || childType == ZELDOM_ATTRIBUTE_NODE || childType == ZELDOM_DOCUMENT_NODE ||
        childType == ZELDOM_ENTITY_NODE || childType == ZELDOM_DOCUMENT_TYPE_NODE)
        return Hierarchy("a node of this type cannot be a child");
    if (child->doc != parent->doc) return ZELDOMFail(ZELDOM_WRONG_DOCUMENT_ERR, "the new child belongs to another document");
    // The walk starts at `parent` itself, so putting a node into itself is caught too. Linking an
    // ancestor below its own descendant would make a cycle that no walk up or down could leave.
    for (xmlNode* n = parent; n; n = n->parent)
        if (n == child) return Hierarchy("the new child is this node or one of its ancestors");
    // Moving a node also changes the parent it leaves, so that parent must be writable as well.
    if (child->parent && ZELDOMTree::IsReadOnly(child->parent))
        return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the new child's parent is read-only");

    incoming.clear();
    if (childType == ZELDOM_DOCUMENT_FRAGMENT_NODE) {
        // The children are listed before anything moves, because moving one unlinks it from the
        // sibling chain this loop follows.
        for (xmlNode* n = FirstChild(child); n; n = NextSibling(n)) incoming.push_back(n);
    } else {
        incoming.push_back(child);
    }
    int elements = 0;
    for (xmlNode* n : incoming) {
        const int32_t type = DOMType(n);
        if (!MayContain(parentType, type)) return Hierarchy("this node cannot have a child of that type");
        // An element that already sits under `parent` only changes its place, so it adds nothing
        // to the count.
        if (type == ZELDOM_ELEMENT_NODE && n->parent != parent) ++elements;
    }
    // Elements already in the document are added to the incoming ones, except the one being
    // replaced. With <a> present, inserting <b> counts 1 + 1 = 2 and fails, while replacing <a> by
    // <b> counts 1 and passes.
    if (parentType == ZELDOM_DOCUMENT_NODE && elements > 0) {
        for (xmlNode* n = FirstChild(parent); n; n = NextSibling(n))
            if (n->type == XML_ELEMENT_NODE && n != replacing) ++elements;
        if (elements > 1) return Hierarchy("a document has one element child");
    }
    return S_OK;
}

// An attribute whose children change keeps its ID entry and becomes specified.
struct AttributeChange {
    // The entry is removed before the children change because libxml2 keys its ID table by the
    // attribute's value, and the old value is gone afterwards. The destructor does the second
    // half, so the object must live in a scope that encloses the whole change. For a parent that
    // is not an attribute both halves do nothing.
    AttributeChange(ZELDOMDocumentState* state, xmlNode* parent)
        : state_(state), attr_(parent->type == XML_ATTRIBUTE_NODE ? AsAttr(parent) : nullptr)
    {
        if (attr_ && attr_->atype == XML_ATTRIBUTE_ID && attr_->doc) xmlRemoveID(attr_->doc, attr_);
    }
    ~AttributeChange()
    {
        if (!attr_) return;
        ZELDOMAttributes::RegisterID(attr_);
        if (state_) state_->SetSpecified(attr_, true);
    }
    ZELDOMDocumentState* state_;
    xmlAttr* attr_;
};

// Expects a list that CheckIncoming has passed. Every node is linked in front of the same
// `before`, which keeps their order: x and y moved before r give x, y, r. A null `before` appends.
void MoveIn(ZELDOMDocumentState* state, xmlNode* parent, const std::vector<xmlNode*>& incoming, xmlNode* before)
{
    AttributeChange change(state, parent);
    for (xmlNode* n : incoming) {
        if (n->parent) Detach(state, n);
        LinkChild(parent, n, before);
    }
    // Needed for nodes that had no parent, for which Detach and its Touch did not run.
    if (state) state->Touch();
}

}  // namespace

// A null `refChild` means the end of the child list, which is how AppendChild uses it. Both the
// incoming nodes and the reference are checked before the first link changes.
HRESULT InsertBefore(ZELDOMNodeCore& parent, const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& refChild)
{
    std::vector<xmlNode*> incoming;
    HRESULT hr = CheckIncoming(parent, newChild, nullptr, incoming);
    if (FAILED(hr)) return hr;
    xmlNode* ref = nullptr;
    if (refChild) {
        hr = ChildOf(parent.Tree(), refChild, "the reference child", ref);
        if (FAILED(hr)) return hr;
    }
    // Without this, MoveIn would unlink the node and then try to link it in front of itself.
    if (ref && ZELDOMCoreOf(newChild)->Tree() == ref) return S_OK;  // before itself: nothing moves
    MoveIn(parent.State(), parent.Tree(), incoming, ref);
    return S_OK;
}

// Puts the new nodes in front of the old child and then removes the old one, which marks the place
// until then.
HRESULT ReplaceChild(ZELDOMNodeCore& parent, const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& oldChild)
{
    if (!oldChild) return ZELDOMNullArgument("the old child");
    xmlNode* old = nullptr;
    // At this point `old` is not yet known to be a child of `parent`. CheckIncoming only compares
    // the pointer, so errors about the new child are reported ahead of NOT_FOUND_ERR for the old
    // one.
    if (parent.Tree()) {
        ZELDOMNodeCore* oldCore = ZELDOMCoreOf(oldChild);
        old = oldCore ? oldCore->Tree() : nullptr;
    }
    std::vector<xmlNode*> incoming;
    HRESULT hr = CheckIncoming(parent, newChild, old, incoming);
    if (FAILED(hr)) return hr;
    hr = ChildOf(parent.Tree(), oldChild, "the old child", old);
    if (FAILED(hr)) return hr;
    if (old->type == XML_DTD_NODE) return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the document type cannot be replaced");
    if (ZELDOMCoreOf(newChild)->Tree() == old) return S_OK;
    ZELDOMDocumentState* state = parent.State();
    MoveIn(state, parent.Tree(), incoming, old);
    // The AttributeChange inside MoveIn has ended by now, with both children in the value:
    // replacing "a" by "b" passes through "ba". This second one covers the removal, so that the ID
    // follows the final value "b".
    AttributeChange change(state, parent.Tree());
    // The client's handle means a node object stands for `old`, so its tree is kept for the
    // registry and not freed here.
    Remove(state, old);
    return S_OK;
}

HRESULT RemoveChild(ZELDOMNodeCore& parent, const ZELIDOMNode_var& oldChild)
{
    if (!oldChild) return ZELDOMNullArgument("the old child");
    if (parent.IsReadOnly()) return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the node is read-only");
    xmlNode* old = nullptr;
    HRESULT hr = ChildOf(parent.Tree(), oldChild, "the old child", old);
    if (FAILED(hr)) return hr;
    // The document type can be found among a document's children, so it passes ChildOf and has to
    // be refused by type.
    if (old->type == XML_DTD_NODE) return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the document type cannot be removed");
    ZELDOMDocumentState* state = parent.State();
    AttributeChange change(state, parent.Tree());
    Remove(state, old);
    return S_OK;
}

// Merges each run of adjacent text nodes into its first node and drops text that is empty. CDATA
// sections are not XML_TEXT_NODE, so they are kept and they end a run: "a", "b", CDATA, "c"
// becomes "ab", CDATA, "c".
HRESULT Normalize(ZELDOMNodeCore& core)
{
    xmlNode* root = core.Tree();
    ZELDOMDocumentState* state = core.State();
    // A read-only node, or one that belongs to no document, is left as it is without an error.
    if (!root || !state || core.IsReadOnly()) return S_OK;
    // First the nodes whose children may change, then the changes: only text children
    // are merged or removed, and those are never in the list.
    std::vector<xmlNode*> parents;
    Walk(root, [&](xmlNode* n) {
        if (n->children && (n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE ||
                            n->type == XML_DOCUMENT_FRAG_NODE || n->type == XML_DOCUMENT_NODE))
            parents.push_back(n);
    });
    // Looks before anything is touched. An attribute with nothing to merge must not get an
    // AttributeChange, whose destructor would mark it as specified.
    auto needsWork = [](xmlNode* parent) {
        for (xmlNode* child = parent->children; child; child = child->next)
            if (child->type == XML_TEXT_NODE &&
                (!child->content || !*child->content || (child->next && child->next->type == XML_TEXT_NODE)))
                return true;
        return false;
    };
    bool changed = false;
    for (xmlNode* parent : parents) {
        if (!needsWork(parent) || ZELDOMTree::IsReadOnly(parent)) continue;
        AttributeChange change(state, parent);
        for (xmlNode* child = parent->children; child;) {
            xmlNode* next = child->next;
            if (child->type == XML_TEXT_NODE) {
                while (next && next->type == XML_TEXT_NODE) {
                    // The text is appended before `next` is removed, because Remove may free it;
                    // the next sibling is then read again from `child`, which stays. For "a", "",
                    // "b" the first node grows to "ab" and the other two go.
                    xmlTextConcat(child, next->content, xmlStrlen(next->content));
                    Remove(state, next);
                    next = child->next;
                    changed = true;
                }
                // Tested after merging, so an empty node followed by "b" takes over that text and
                // survives. Only a run with no text at all disappears.
                if (!child->content || !*child->content) {
                    Remove(state, child);
                    changed = true;
                }
            }
            child = next;
        }
    }
    if (changed) state->Touch();
    return S_OK;
}

}  // namespace ZELDOMMutation
