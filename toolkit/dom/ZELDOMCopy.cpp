// Copies for CloneNode and ImportNode, and the entity references' own copies of their entities' content.
#include "ZELDOMCopy.h"

#include <libxml/entities.h>
#include <libxml/valid.h>
#include <libxml/xmlmemory.h>

#include <unordered_map>
#include <vector>

#include "ZELDOMAttributes.h"
#include "ZELDOMDocumentImpl.h"
#include "ZELDOMException.h"
#include "ZELDOMLifetime.h"
#include "ZELDOMNamespaces.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

namespace {

// What one entity reference made outside a parse may copy.
constexpr ZELDOMExpansionBudget kDefaultReferenceBudget{1000000, 64u << 20};
// Entities nest no deeper than this; libxml2 refuses loops, this is the backstop.
constexpr int kMaxEntityNesting = 64;
// Counts the ZELDOMExpandEntityReferences calls now active on this thread. Expansion re-enters
// itself through Copier::CopyOne, and a counter for each thread keeps parallel expansions from
// adding up.
thread_local int entityNesting = 0;

// The length of a node's text. Only these types keep text in `content`: an attribute
// has no such field (the bytes there are its type and PSVI), an element may have an
// XPath ordering index there.
int TextLength(const xmlNode* node)
{
    switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return node->content ? xmlStrlen(node->content) : 0;
    default: return 0;
    }
}

// Copies nodes into the target document. One Copier serves one copy operation: it remembers which
// namespace declarations it has copied, so later nodes point at the copies and not at the source's
// declarations. CopyTree walks the children, CopyOne makes single nodes, and a null from either
// ends the whole copy.
class Copier {
public:
    Copier(const ZELDOMDocumentState* sourceState, ZELDOMDocumentState* targetState, xmlDoc* target, bool import,
           ZELDOMExpansionBudget* budget)
        : sourceState_(sourceState), targetState_(targetState), target_(target), import_(import), budget_(budget)
    {
    }

    // A copy of `source` and, when deep, of everything below it; null on failure
    // (out of memory or budget), with nothing left behind.
    xmlNode* CopyTree(xmlNode* source, bool deep)
    {
        xmlNode* root = CopyOne(source);
        if (!root) return nullptr;
        struct Frame {
            xmlNode* next;
            xmlNode* parent;
        };
        // An explicit stack keeps deep trees from using up the call stack. Each frame holds the
        // next source sibling to copy and the copied parent it goes under.
        std::vector<Frame> stack;
        // CopyOne has already filled these two types: a reference from the target's entity, an
        // attribute with its value. Descending here would add their children twice.
        if (deep && source->type != XML_ENTITY_REF_NODE && source->type != XML_ATTRIBUTE_NODE)
            if (xmlNode* first = FirstChild(source)) stack.push_back({first, root});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            xmlNode* from = frame.next;
            if (!from) {
                stack.pop_back();
                continue;
            }
            // Advanced before the push_back below, which may reallocate the vector and leave the
            // frame reference dangling.
            frame.next = NextSibling(from);
            xmlNode* parent = frame.parent;
            xmlNode* to = CopyOne(from);
            if (!to) {
                // Every copy made so far is linked below root, so freeing root frees them all.
                ZELDOMFreeTree(root, targetState_);
                return nullptr;
            }
            LinkChild(parent, to, nullptr);
            if (from->type != XML_ENTITY_REF_NODE)
                if (xmlNode* first = FirstChild(from)) stack.push_back({first, to});
        }
        return root;
    }

    bool OverBudget() const { return overBudget_; }

private:
    // Charges one node and its text bytes before anything is allocated; no budget means no limit.
    // With 10 bytes left, a text of 12 bytes is refused and the budget stays as it was, while an
    // element costs one node and no bytes.
    bool Spend(const xmlNode* from)
    {
        if (!budget_) return true;
        const size_t bytes = static_cast<size_t>(TextLength(from));
        if (budget_->nodes == 0 || budget_->bytes < bytes) {
            overBudget_ = true;
            return false;
        }
        --budget_->nodes;
        budget_->bytes -= bytes;
        return true;
    }

    // A declaration copied by this Copier maps to its copy. One that lies outside the copied part,
    // such as a prefix declared on an ancestor of the source node, is taken from the target
    // state's store, so the copy never points into the source tree.
    xmlNs* MapNamespace(xmlNs* ns)
    {
        if (!ns) return nullptr;
        auto it = declarations_.find(ns);
        if (it != declarations_.end()) return it->second;
        return targetState_ ? targetState_->Store(ns->prefix, ns->href) : nullptr;
    }

    // Takes untyped pointers because the Level 1 mark is kept for namespace declarations as well
    // as for elements and attributes.
    void CopyLevel(const void* from, const void* to)
    {
        if (sourceState_ && targetState_) targetState_->SetLevel1(to, sourceState_->IsLevel1(from));
    }

    // Copies the value child by child and not as one string, so entity references within it remain
    // nodes. The result is not linked to an element; that is left to the caller.
    xmlAttr* CopyAttribute(xmlAttr* from)
    {
        xmlAttr* to = xmlNewDocProp(target_, from->name, nullptr);
        if (!to) return nullptr;
        to->ns = MapNamespace(from->ns);
        for (xmlNode* child = from->children; child; child = child->next) {
            xmlNode* copied = CopyTree(child, true);
            if (!copied) {
                ZELDOMFreeTree(AsNode(to), targetState_);
                return nullptr;
            }
            LinkChild(AsNode(to), copied, nullptr);
        }
        CopyLevel(from, to);
        return to;
    }

    xmlNode* CopyElement(xmlNode* from)
    {
        xmlNode* to = xmlNewDocNode(target_, nullptr, from->name, nullptr);
        if (!to) return nullptr;
        // Points at the place for the next declaration, so the copies keep the source's order
        // without a search for the end of the list.
        xmlNs** link = &to->nsDef;
        for (xmlNs* ns = from->nsDef; ns; ns = ns->next) {
            xmlNs* copied = ZELDOMNamespaces::Allocate(ns->prefix, ns->href);
            if (!copied) {
                xmlFreeNode(to);
                return nullptr;
            }
            *link = copied;
            link = &copied->next;
            declarations_[ns] = copied;
            CopyLevel(ns, copied);
        }
        // Must follow the loop above: an element may use a prefix it declares itself, and its copy
        // is found only once it is in declarations_. The attributes below depend on this too.
        to->ns = MapNamespace(from->ns);
        for (xmlAttr* attr = from->properties; attr; attr = attr->next) {
            const bool specified = !sourceState_ || sourceState_->IsSpecified(attr);
            // A default belongs to the source's DTD, so an import leaves it out and ApplyDefaults
            // below adds the target's own. A clone keeps it and marks it unspecified again.
            if (import_ && !specified) continue;
            xmlAttr* copied = CopyAttribute(attr);
            if (!copied) {
                ZELDOMFreeTree(to, targetState_);
                return nullptr;
            }
            ZELDOMTree::LinkAttribute(to, copied, nullptr);
            // Done after linking, because registration concerns an attribute that has its element.
            ZELDOMAttributes::RegisterID(copied);
            if (!specified && targetState_) targetState_->SetSpecified(copied, false);
        }
        CopyLevel(from, to);
        // Comes after the specified attributes are in place, since only those still lacking are
        // filled in.
        if (import_) ZELDOMAttributes::ApplyDefaults(targetState_, to, nullptr);
        return to;
    }

    // Makes the node with its attributes but without its children, except that a reference gets
    // its expansion. A type not listed gives null.
    xmlNode* CopyOne(xmlNode* from)
    {
        if (!Spend(from)) return nullptr;
        const int len = TextLength(from);
        switch (from->type) {
        case XML_ELEMENT_NODE: return CopyElement(from);
        case XML_ATTRIBUTE_NODE: return AsNode(CopyAttribute(AsAttr(from)));
        case XML_TEXT_NODE: return xmlNewDocTextLen(target_, from->content, len);
        case XML_CDATA_SECTION_NODE: return xmlNewCDataBlock(target_, from->content, len);
        case XML_COMMENT_NODE: return xmlNewDocComment(target_, from->content);
        case XML_PI_NODE: return xmlNewDocPI(target_, from->name, from->content);
        case XML_DOCUMENT_FRAG_NODE: return xmlNewDocFragment(target_);
        case XML_ENTITY_REF_NODE: {
            // The copy reads the target's entity, which may differ from the source's.
            xmlNode* ref = xmlNewReference(target_, from->name);
            if (!ref) return nullptr;
            // Without a budget from the caller, each reference gets a fresh allowance of 1000000
            // nodes and 64 << 20 = 67108864 bytes, which the references nested in it share.
            ZELDOMExpansionBudget local = kDefaultReferenceBudget;
            if (!ZELDOMExpandEntityReferences(targetState_, ref, budget_ ? *budget_ : local)) {
                overBudget_ = true;
                // Expansion may have stopped halfway, and xmlFreeNode does not free what hangs
                // below a reference, so the partial copies go first.
                ZELDOMDropEntityCopies(ref);
                xmlFreeNode(ref);
                return nullptr;
            }
            return ref;
        }
        default: return nullptr;
        }
    }

    const ZELDOMDocumentState* sourceState_;
    ZELDOMDocumentState* targetState_;
    xmlDoc* target_;
    bool import_;
    // Owned by the caller, which may share it between several Copiers; null means unlimited.
    ZELDOMExpansionBudget* budget_;
    bool overBudget_ = false;
    // Maps source declarations to their copies, and is filled by CopyElement before anything looks
    // them up.
    std::unordered_map<const xmlNs*, xmlNs*> declarations_;
};

}  // namespace

// libxml2 lets a reference's children point at the shared entity declaration. This gives each such
// reference below root its own copy of the entity's content instead. On false, some references may
// be filled and others not, and the copies made stay for the caller to drop.
bool ZELDOMExpandEntityReferences(ZELDOMDocumentState* state, xmlNode* root, ZELDOMExpansionBudget& budget)
{
    struct Nesting {
        Nesting() { ++entityNesting; }
        ~Nesting() { --entityNesting; }
    } nesting;
    // The counter is raised first, so 64 nested calls run and the 65th fails; the Nesting
    // destructor lowers it on every return.
    if (entityNesting > kMaxEntityNesting) return false;
    // Collected before any change, so the walk does not run into the copies being added.
    std::vector<xmlNode*> references;
    Walk(root, [&](xmlNode* n) {
        // A reference that already has its own copies, or has no declaration, is passed over, so a
        // second call does not expand it twice.
        if (n->type == XML_ENTITY_REF_NODE && n->children && n->children->type == XML_ENTITY_DECL)
            references.push_back(n);
    });
    for (xmlNode* ref : references) {
        auto* entity = reinterpret_cast<xmlEntity*>(ref->children);
        // Cut loose from the declaration first; otherwise LinkChild would append the copies to a
        // list that starts with the entity itself.
        ref->children = ref->last = nullptr;
        Copier copier(state, state, ref->doc, false, &budget);
        // References inside the entity's content are expanded by the copier as it meets them, from
        // the same budget.
        for (xmlNode* from = FirstChild(AsNode(entity)); from; from = NextSibling(from)) {
            xmlNode* to = copier.CopyTree(from, true);
            if (!to) return false;
            LinkChild(ref, to, nullptr);
        }
    }
    return true;
}

namespace {

template <class Fn>
void ForEachEntity(xmlDoc* doc, Fn&& fn)
{
    // Either subset may be absent, hence the null test.
    for (xmlDtd* dtd : {doc->intSubset, doc->extSubset})
        for (xmlNode* n = dtd ? dtd->children : nullptr; n; n = n->next)
            if (n->type == XML_ENTITY_DECL) fn(n);
}

}  // namespace

// The content of the entities is expanded before the document's own tree, all from one budget, and
// the first failure stops the rest.
bool ZELDOMExpandDocumentEntities(ZELDOMDocumentState* state, xmlDoc* doc, ZELDOMExpansionBudget& budget)
{
    bool ok = true;
    ForEachEntity(doc, [&](xmlNode* entity) {
        for (xmlNode* n = entity->children; n && ok; n = n->next) ok = ZELDOMExpandEntityReferences(state, n, budget);
    });
    return ok && ZELDOMExpandEntityReferences(state, AsNode(doc), budget);
}

// Leaves the references with no children and does not restore their link to the declaration, so a
// later ZELDOMExpandEntityReferences passes over them.
void ZELDOMDropEntityCopies(xmlNode* root)
{
    std::vector<xmlNode*> references;
    Walk(root, [&](xmlNode* n) {
        if (HasOwnReplacement(n)) references.push_back(n);
    });
    // Inner references first: libxml2 does not look below a reference when it frees.
    for (auto it = references.rbegin(); it != references.rend(); ++it) {
        xmlNode* ref = *it;
        xmlFreeNodeList(ref->children);
        ref->children = ref->last = nullptr;
    }
}

// Visits the same places as ZELDOMExpandDocumentEntities: the content of the entities in both
// subsets, then the document tree.
void ZELDOMDropDocumentEntityCopies(xmlDoc* doc)
{
    ForEachEntity(doc, [](xmlNode* entity) {
        for (xmlNode* n = entity->children; n; n = n->next) ZELDOMDropEntityCopies(n);
    });
    ZELDOMDropEntityCopies(AsNode(doc));
}

// Notations, entities and namespace declarations are not copied as ordinary nodes by Copier, so
// they are handled first and return early. The copy has no parent in the target, and the output
// stays null on failure.
HRESULT ZELDOMCopyNode(ZELDOMNodeCore& source, ZELDOMDocumentImpl* target, bool deep, bool import,
                       ZELIDOMNode_var& copy)
{
    copy = nullptr;
    const int32_t type = source.NodeType();
    if (!target || type == ZELDOM_DOCUMENT_NODE || type == ZELDOM_DOCUMENT_TYPE_NODE) {
        return ZELDOMFail(ZELDOM_NOT_SUPPORTED_ERR, import ? "documents and document types are not imported"
                                                           : "documents and document types are not cloned");
    }
    ZELDOMDocumentState* targetState = &target->State();
    if (xmlNotation* from = source.Notation()) {
        // A notation of no document type: the document type is read-only.
        auto* notation = static_cast<xmlNotation*>(xmlMalloc(sizeof(xmlNotation)));
        if (!notation) return E_OUTOFMEMORY;
        notation->name = xmlStrdup(from->name);
        notation->PublicID = from->PublicID ? xmlStrdup(from->PublicID) : nullptr;
        notation->SystemID = from->SystemID ? xmlStrdup(from->SystemID) : nullptr;
        copy = ZELDOMWrapNotation(notation, target, true);
        return S_OK;
    }
    if (type == ZELDOM_ENTITY_NODE) {
        // Likewise an entity of no document type, with its content when deep.
        const auto* from = reinterpret_cast<const xmlEntity*>(source.Tree());
        // With no document given, libxml2 creates the entity without entering it in a DTD; its
        // document is then set by hand.
        xmlEntity* entity = xmlNewEntity(nullptr, from->name, from->etype, from->ExternalID, from->SystemID, from->content);
        if (!entity) return E_OUTOFMEMORY;
        entity->doc = target->Doc();
        Copier copier(source.State(), targetState, target->Doc(), import, nullptr);
        for (xmlNode* child = deep ? FirstChild(source.Tree()) : nullptr; child; child = NextSibling(child)) {
            xmlNode* copied = copier.CopyTree(child, true);
            if (!copied) {
                ZELDOMFreeTree(AsNode(entity), targetState);
                return E_OUTOFMEMORY;
            }
            LinkChild(AsNode(entity), copied, nullptr);
        }
        copy = ZELDOMWrap(AsNode(entity));
        return S_OK;
    }
    if (xmlNs* ns = source.Namespace()) {
        xmlNs* fresh = ZELDOMNamespaces::Allocate(ns->prefix, ns->href);
        if (!fresh) return E_OUTOFMEMORY;
        // The new declaration sits on no element that would free it, so it is handed to the target
        // state's store.
        targetState->KeepInStore(fresh);
        targetState->SetLevel1(fresh, source.State()->IsLevel1(ns));
        copy = ZELDOMWrapDeclaration(fresh, nullptr, target);
        return S_OK;
    }
    Copier copier(source.State(), targetState, target->Doc(), import, nullptr);
    // An attribute is copied with its value even when the caller asks for a shallow copy.
    xmlNode* root = copier.CopyTree(source.Tree(), deep || type == ZELDOM_ATTRIBUTE_NODE);
    if (!root) {
        // This copier has no budget of its own, so the flag can only come from a reference whose
        // expansion failed.
        if (copier.OverBudget())
            return ZELDOMFail(ZELDOM_NOT_SUPPORTED_ERR, "entity references expand beyond the expansion limit");
        return E_OUTOFMEMORY;
    }
    copy = ZELDOMWrap(root);
    return S_OK;
}
