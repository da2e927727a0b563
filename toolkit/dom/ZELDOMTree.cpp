// The DOM's view of libxml2's tree: node types, parents, children, siblings, walks and linking.
#include "ZELDOMTree.h"

namespace ZELDOMTree {

int32_t DOMType(const xmlNode* node)
{
    if (!node) return 0;
    switch (node->type) {
    case XML_ELEMENT_NODE: return 1;
    case XML_ATTRIBUTE_NODE: return 2;
    case XML_TEXT_NODE: return 3;
    case XML_CDATA_SECTION_NODE: return 4;
    case XML_ENTITY_REF_NODE: return 5;
    case XML_ENTITY_DECL: {
        const auto* entity = reinterpret_cast<const xmlEntity*>(node);
        // Parameter entities answer 0 and so stay hidden from the sibling and child functions;
        // other entities answer 6.
        return (entity->etype == XML_INTERNAL_PARAMETER_ENTITY || entity->etype == XML_EXTERNAL_PARAMETER_ENTITY)
                   ? 0
                   : 6;
    }
    case XML_PI_NODE: return 7;
    case XML_COMMENT_NODE: return 8;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return 9;
    case XML_DTD_NODE: return 10;
    case XML_DOCUMENT_FRAG_NODE: return 11;
    default: return 0;
    }
}

bool HasOwnReplacement(const xmlNode* reference)
{
    return reference && reference->type == XML_ENTITY_REF_NODE && reference->children &&
           reference->children->type != XML_ENTITY_DECL;
}

namespace {

// Whether the DOM shows the node's children.
bool ShowsChildren(const xmlNode* node)
{
    // A document type falls to the default, so its declarations never surface through FirstChild
    // or LastChild even though libxml2 links them under it.
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
    case XML_ENTITY_DECL:
        return true;
    case XML_ENTITY_REF_NODE:
        return HasOwnReplacement(node);
    default:
        return false;
    }
}

// Whether the node is one of its parent's children in the DOM.
bool IsChild(const xmlNode* node)
{
    // libxml2 sets a parent on attributes and entity declarations too, so they must be refused by
    // type before the parent is looked at.
    if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_ENTITY_DECL) return false;
    return node->parent && ShowsChildren(node->parent);
}

// Starts with the node itself, so callers pass the first candidate, such as node->next, and not
// the node they stand on.
xmlNode* ShownForward(xmlNode* node)
{
    while (node && DOMType(node) == 0) node = node->next;
    return node;
}

xmlNode* ShownBackward(xmlNode* node)
{
    while (node && DOMType(node) == 0) node = node->prev;
    return node;
}

}  // namespace

xmlNode* Parent(const xmlNode* node)
{
    if (!node || !IsChild(node)) return nullptr;
    return node->parent;
}

xmlNode* FirstChild(const xmlNode* node)
{
    return (node && ShowsChildren(node)) ? ShownForward(node->children) : nullptr;
}

xmlNode* LastChild(const xmlNode* node)
{
    return (node && ShowsChildren(node)) ? ShownBackward(node->last) : nullptr;
}

xmlNode* NextSibling(const xmlNode* node)
{
    // The IsChild test matters for attributes: their next pointer leads to the element's next
    // attribute, which is no DOM sibling.
    return (node && IsChild(node)) ? ShownForward(node->next) : nullptr;
}

xmlNode* PreviousSibling(const xmlNode* node)
{
    return (node && IsChild(node)) ? ShownBackward(node->prev) : nullptr;
}

xmlNode* Following(const xmlNode* node, const xmlNode* root, bool skipChildren)
{
    if (!skipChildren)
        if (xmlNode* child = FirstChild(node)) return child;
    // Climbs until an ancestor has a next sibling, testing for root first so root's own siblings
    // are never reached. With root A holding B and C, and D inside B: from D the walk climbs to B
    // and answers C; from C it climbs to A and answers null.
    while (node && node != root) {
        if (xmlNode* sibling = NextSibling(node)) return sibling;
        node = Parent(node);
    }
    return nullptr;
}

// Follows libxml2's raw parent pointers, unlike Parent, so an attribute leads up through its
// element.
xmlNode* Top(xmlNode* node)
{
    while (node && node->parent) node = node->parent;
    return node;
}

bool IsInDocument(xmlNode* node)
{
    xmlNode* top = Top(node);
    if (!top) return false;
    if (top->type == XML_DOCUMENT_NODE || top->type == XML_HTML_DOCUMENT_NODE) return true;
    // The external subset hangs from no parent but belongs to its document.
    if (top->type == XML_DTD_NODE && top->doc) {
        xmlDtd* dtd = reinterpret_cast<xmlDtd*>(top);
        // A doc pointer alone does not prove membership, since a detached document type can carry
        // one; the document must point back at it.
        return top->doc->intSubset == dtd || top->doc->extSubset == dtd;
    }
    return false;
}

bool IsReadOnly(const xmlNode* node)
{
    // Starts at the node itself, so an entity reference is read-only as well as its content.
    for (const xmlNode* n = node; n; n = n->parent) {
        if (n->type == XML_ENTITY_REF_NODE || n->type == XML_ENTITY_DECL || n->type == XML_DTD_NODE) return true;
        if (n->type == XML_DOCUMENT_NODE) return false;
    }
    return false;
}

std::string QualifiedName(const xmlNode* node)
{
    std::string name;
    // A prefix counts only when its namespace has a URI. Prefix "p" and name "item" give "p:item".
    // The node itself must not be null.
    if (node->ns && node->ns->prefix && node->ns->href) {
        name = Chars(node->ns->prefix);
        name += ':';
    }
    name += Chars(node->name);
    return name;
}

void LinkChild(xmlNode* parent, xmlNode* child, xmlNode* before)
{
    // The child's former links are overwritten, not undone, so it must already be detached. Its
    // doc pointer is left alone.
    child->parent = parent;
    if (!before) {
        child->prev = parent->last;
        child->next = nullptr;
        if (parent->last) parent->last->next = child;
        else parent->children = child;
        parent->last = child;
        return;
    }
    child->next = before;
    // before->prev must be read here and on the next step, ahead of its overwrite below.
    // parent->last needs no change, as a child placed before another is never the last.
    child->prev = before->prev;
    if (before->prev) before->prev->next = child;
    else parent->children = child;
    before->prev = child;
}

void LinkAttribute(xmlNode* element, xmlAttr* attr, xmlAttr* before)
{
    attr->parent = element;
    if (!before) {
        attr->next = nullptr;
        attr->prev = nullptr;
        if (!element->properties) {
            element->properties = attr;
            return;
        }
        // An element keeps no pointer to its last attribute, so the tail is found by walking the
        // list. Names are not compared here.
        xmlAttr* last = element->properties;
        while (last->next) last = last->next;
        last->next = attr;
        attr->prev = last;
        return;
    }
    attr->next = before;
    attr->prev = before->prev;
    if (before->prev) before->prev->next = attr;
    else element->properties = attr;
    before->prev = attr;
}

}  // namespace ZELDOMTree
