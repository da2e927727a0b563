// The read-only map of a document type's entities or notations.
#include "ZELDOMDeclarationMapImpl.h"

#include <libxml/hash.h>
#include <libxml/valid.h>

#include <algorithm>
#include <string_view>

#include "ZELDOMDocumentImpl.h"
#include "ZELDOMException.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"
#include "common/ZELCallbackGuard.h"

using namespace ZELDOMTree;

// Lists the entities or notations of a document type, internal subset first, with one item for
// each name. The constructor collects pointers to the declarations once, and lookups by index or
// name read that list, wrapping an item only when it is asked for. Only the vector that matches
// kind_ is filled, so each method has to choose by kind_. Methods that would change the map all
// end in ReadOnly.
ZEL_DEFINE_CLASS(ZELDOMDeclarationMapImpl, ZELIDOMNamedNodeMap::MetaObject(), "ZELnull")

std::vector<xmlNotation*> ZELDOMDeclarationMapImpl::NotationsOf(xmlDtd* first, xmlDtd* second)
{
    // xmlHashScan passes a single pointer to its callback, so the list and a caught exception
    // travel together.
    struct Scan {
        std::vector<xmlNotation*> notations;
        ZELCarriedException carried;
    } scan;
    for (xmlDtd* dtd : {first, second}) {
        if (!dtd || !dtd->notations) continue;
        xmlHashScan(
            static_cast<xmlHashTable*>(dtd->notations),
            [](void* payload, void* data, const xmlChar*) {
                auto* into = static_cast<Scan*>(data);
                // push_back can throw, and an exception must not unwind through libxml2's C
                // frames. It is held in `carried` and thrown again once the scan has returned.
                into->carried.Run([&] { into->notations.push_back(static_cast<xmlNotation*>(payload)); });
            },
            &scan);
        scan.carried.Rethrow();
    }
    std::vector<xmlNotation*>& notations = scan.notations;
    // A hash scan has no useful order, so sorting by name gives steady indexes and puts duplicates
    // side by side. The sort must be stable to keep an internal notation ahead of an external one
    // of the same name: internal b, a and external a, c become a, a, b, c, and unique then keeps
    // the internal a.
    std::stable_sort(notations.begin(), notations.end(), [](const xmlNotation* a, const xmlNotation* b) {
        return std::string_view(Chars(a->name)) < std::string_view(Chars(b->name));
    });
    notations.erase(std::unique(notations.begin(), notations.end(),
                                [](const xmlNotation* a, const xmlNotation* b) { return xmlStrEqual(a->name, b->name); }),
                    notations.end());
    // `notations` is a reference to a member of `scan`, so without the move the vector would be
    // copied.
    return std::move(notations);
}

ZELDOMDeclarationMapImpl::ZELDOMDeclarationMapImpl(const ZELIDOMNode_var& documentType, Kind kind)
    : documentType_(documentType), kind_(kind)
{
    ZELDOMNodeCore* core = ZELDOMCoreOf(documentType_);
    xmlDtd* internal = reinterpret_cast<xmlDtd*>(core->Tree());
    xmlDoc* doc = core->Doc();
    // The external subset is added only when this document type is its document's internal subset;
    // otherwise the map covers this one DTD alone.
    xmlDtd* external = (doc && doc->intSubset == internal && doc->extSubset != internal) ? doc->extSubset : nullptr;
    if (kind_ == Kind::Notations) {
        notations_ = NotationsOf(internal, external);
        return;
    }
    for (xmlDtd* dtd : {internal, external}) {
        for (xmlNode* n = dtd ? dtd->children : nullptr; n; n = n->next) {
            if (DOMType(n) != ZELDOM_ENTITY_NODE) continue;
            // The first declaration of a name wins, as XML requires, so internal entities override
            // external ones. Unlike notations, entities stay in declaration order.
            const bool known = std::any_of(entities_.begin(), entities_.end(),
                                           [n](const xmlNode* e) { return xmlStrEqual(e->name, n->name); });
            if (!known) entities_.push_back(n);
        }
    }
}

ZELDOMDeclarationMapImpl::~ZELDOMDeclarationMapImpl() = default;

ZELIDOMNode_var ZELDOMDeclarationMapImpl::ItemAt(size_t index) const
{
    if (kind_ == Kind::Entities) return index < entities_.size() ? ZELDOMWrap(entities_[index]) : nullptr;
    if (index >= notations_.size()) return nullptr;
    // An xmlNotation is not a tree node and has no link to its document, so the document is passed
    // along.
    return ZELDOMWrapNotation(notations_[index], ZELDOMCoreOf(documentType_)->Document());
}

HRESULT ZELDOMDeclarationMapImpl::GetLength(int32_t& length)
{
    length = static_cast<int32_t>(kind_ == Kind::Entities ? entities_.size() : notations_.size());
    return S_OK;
}

HRESULT ZELDOMDeclarationMapImpl::Item(int32_t index, ZELIDOMNode_var& node)
{
    // Tested before the cast, which would turn -1 into a huge index.
    ZELIDOMNode_var result = index >= 0 ? ItemAt(static_cast<size_t>(index)) : nullptr;
    node = std::move(result);
    return S_OK;
}

HRESULT ZELDOMDeclarationMapImpl::GetNamedItem(const ZELUnicodeString& name, ZELIDOMNode_var& node)
{
    ZELIDOMNode_var result;
    const size_t count = kind_ == Kind::Entities ? entities_.size() : notations_.size();
    // Stops at the first match; names are unique within either list.
    for (size_t i = 0; i < count && !result; ++i) {
        const xmlChar* itemName = kind_ == Kind::Entities ? entities_[i]->name : notations_[i]->name;
        if (xmlStrEqual(itemName, XChars(name))) result = ItemAt(i);
    }
    node = std::move(result);
    return S_OK;
}

HRESULT ZELDOMDeclarationMapImpl::GetNamedItemNS(const ZELUnicodeString&, const ZELUnicodeString&,
                                                 ZELIDOMNode_var& node)
{
    node = nullptr;  // entities and notations are in no namespace
    return S_OK;
}

HRESULT ZELDOMDeclarationMapImpl::ReadOnly(ZELIDOMNode_var& out) const
{
    // Cleared so that a refused change leaves no old node with the caller.
    out = nullptr;
    return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the declarations of a document type are read-only");
}

HRESULT ZELDOMDeclarationMapImpl::SetNamedItem(const ZELIDOMNode_var&, ZELIDOMNode_var& replaced)
{
    return ReadOnly(replaced);
}

HRESULT ZELDOMDeclarationMapImpl::RemoveNamedItem(const ZELUnicodeString&, ZELIDOMNode_var& removed)
{
    return ReadOnly(removed);
}

HRESULT ZELDOMDeclarationMapImpl::SetNamedItemNS(const ZELIDOMNode_var&, ZELIDOMNode_var& replaced)
{
    return ReadOnly(replaced);
}

HRESULT ZELDOMDeclarationMapImpl::RemoveNamedItemNS(const ZELUnicodeString&, const ZELUnicodeString&,
                                                    ZELIDOMNode_var& removed)
{
    return ReadOnly(removed);
}
