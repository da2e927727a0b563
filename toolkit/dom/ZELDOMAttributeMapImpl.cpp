// The live map of an element's attributes: namespace declarations first, then attributes.
#include "ZELDOMAttributeMapImpl.h"

#include "ZELDOMAttributes.h"
#include "ZELDOMDocumentImpl.h"
#include "ZELDOMException.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

using ZELDOMAttributes::Found;

// Presents an element's namespace declarations and libxml2 attributes as one map, walking both
// lists on every call and keeping no copy. Lookups yield a Found, which Wrap turns into a node.
// Changes first check that the element is writable, then go to ZELDOMAttributes, which does not
// check this itself.
ZEL_DEFINE_CLASS(ZELDOMAttributeMapImpl, ZELIDOMNamedNodeMap::MetaObject(), "ZELnull")

ZELDOMAttributeMapImpl::ZELDOMAttributeMapImpl(const ZELIDOMNode_var& element)
    : element_(element), core_(ZELDOMCoreOf(element_))
{
}

ZELDOMAttributeMapImpl::~ZELDOMAttributeMapImpl() = default;

namespace {

// Pairs the element's core with its libxml2 node for the length of one call; it owns neither.
struct Element {
    explicit Element(ZELDOMNodeCore* elementCore) : core(elementCore), node(core->Tree()) {}
    ZELDOMNodeCore* core;
    xmlNode* node;
};

HRESULT NotFound() { return ZELDOMFail(ZELDOM_NOT_FOUND_ERR, "the map has no such attribute"); }
HRESULT ReadOnly() { return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the map is read-only"); }

// Removes the attribute `find` gives for the element (unless the map is read-only) and
// hands it back; NOT_FOUND_ERR when there is none.
template <class Find>
HRESULT RemoveFound(ZELDOMNodeCore* core, Find find, ZELIDOMNode_var& removed)
{
    // Both removal methods come through here and differ only in the lookup they pass as `find`,
    // which runs only when the element is writable.
    Element e(core);
    ZELIDOMNode_var result;
    HRESULT hr = S_OK;
    if (e.core->IsReadOnly()) {
        hr = ReadOnly();
    } else {
        const Found found = find(e);
        // Wrapped before the removal, while `found` still describes an attribute of this element;
        // afterwards its pointers can no longer be relied on.
        result = ZELDOMAttributes::Wrap(found, e.node, e.core->Document());
        if (found) ZELDOMAttributes::Remove(e.core->Document(), e.node, found);
        else hr = NotFound();
    }
    // Assigned on failure too, so the caller gets null rather than an old node when the map is
    // read-only or has no match.
    removed = std::move(result);
    return hr;
}

}  // namespace

HRESULT ZELDOMAttributeMapImpl::GetLength(int32_t& length)
{
    Element e(core_);
    int32_t count = 0;
    for (xmlNs* ns = e.node->nsDef; ns; ns = ns->next)
        if (ns->href) ++count;
    for (xmlAttr* attr = e.node->properties; attr; attr = attr->next) ++count;
    length = count;
    return S_OK;
}

HRESULT ZELDOMAttributeMapImpl::Item(int32_t index, ZELIDOMNode_var& node)
{
    Element e(core_);
    Found found;
    int32_t i = 0;
    // A negative index skips both walks and yields null with S_OK, as does one past the end.
    if (index >= 0) {
        for (xmlNs* ns = e.node->nsDef; ns && !found; ns = ns->next)
            if (ns->href && i++ == index) found.declaration = ns;
        for (xmlAttr* attr = e.node->properties; attr && !found; attr = attr->next)
            if (i++ == index) found.attr = attr;
    }
    ZELIDOMNode_var result = ZELDOMAttributes::Wrap(found, e.node, e.core->Document());
    node = std::move(result);
    return S_OK;
}

HRESULT ZELDOMAttributeMapImpl::GetNamedItem(const ZELUnicodeString& name, ZELIDOMNode_var& node)
{
    Element e(core_);
    // A missing name is no error here: the empty Found goes to Wrap and the call returns S_OK,
    // whereas RemoveNamedItem reports NOT_FOUND_ERR.
    ZELIDOMNode_var result =
        ZELDOMAttributes::Wrap(ZELDOMAttributes::FindByName(e.node, name.View()), e.node, e.core->Document());
    node = std::move(result);
    return S_OK;
}

HRESULT ZELDOMAttributeMapImpl::GetNamedItemNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                                               ZELIDOMNode_var& node)
{
    Element e(core_);
    ZELIDOMNode_var result = ZELDOMAttributes::Wrap(
        ZELDOMAttributes::FindByNS(e.core->State(), e.node, namespaceURI.View(), localName.View()), e.node,
        e.core->Document());
    node = std::move(result);
    return S_OK;
}

HRESULT ZELDOMAttributeMapImpl::Set(const ZELIDOMNode_var& node, bool byNamespace, ZELIDOMNode_var& replaced)
{
    Element e(core_);
    ZELIDOMNode_var previous;
    // On a read-only element SetNode is not called, and `replaced` becomes null.
    HRESULT hr = e.core->IsReadOnly() ? ReadOnly()
                                      : ZELDOMAttributes::SetNode(e.core->Document(), e.node, node, byNamespace, previous);
    replaced = std::move(previous);
    return hr;
}

HRESULT ZELDOMAttributeMapImpl::SetNamedItem(const ZELIDOMNode_var& node, ZELIDOMNode_var& replaced)
{
    return Set(node, false, replaced);
}

HRESULT ZELDOMAttributeMapImpl::SetNamedItemNS(const ZELIDOMNode_var& node, ZELIDOMNode_var& replaced)
{
    return Set(node, true, replaced);
}

HRESULT ZELDOMAttributeMapImpl::RemoveNamedItem(const ZELUnicodeString& name, ZELIDOMNode_var& removed)
{
    return RemoveFound(core_, [&](const Element& e) { return ZELDOMAttributes::FindByName(e.node, name.View()); },
                       removed);
}

HRESULT ZELDOMAttributeMapImpl::RemoveNamedItemNS(const ZELUnicodeString& namespaceURI,
                                                  const ZELUnicodeString& localName, ZELIDOMNode_var& removed)
{
    return RemoveFound(
        core_,
        [&](const Element& e) {
            // The lookup needs the document state besides the node, which is why `find` receives
            // the whole Element.
            return ZELDOMAttributes::FindByNS(e.core->State(), e.node, namespaceURI.View(), localName.View());
        },
        removed);
}
