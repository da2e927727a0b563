// The element's operations: attributes by name and by namespace, and its elements by tag name.
#include "ZELDOMElementImpl.h"

#include "ZELDOMAttributes.h"
#include "ZELDOMDocumentImpl.h"
#include "ZELDOMElementListImpl.h"
#include "ZELDOMException.h"
#include "ZELDOMNamespaces.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

using ZELDOMAttributes::Found;

// Offers an element's attributes by name and by namespace, leaving the work to ZELDOMAttributes. A
// lookup yields a Found, which refers either to a libxml2 attribute or to a namespace declaration,
// because libxml2 keeps the two in separate lists; both appear to callers as attributes. Methods
// that change the element ask CheckWritable before they touch it, while the reading ones return
// S_OK even when nothing matches. Searches for elements return live lists rooted at this element.
ZEL_DEFINE_CLASS(ZELDOMElementImpl, ZELIDOMElement::MetaObject(), "ZELnull")

HRESULT ZELDOMElementImpl::CheckWritable()
{
    if (IsReadOnly()) return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the element is read-only");
    return S_OK;
}

namespace {

// A declaration's value is its URI: for xmlns:p="urn:x" it is "urn:x". A missing attribute gives
// the empty string, just as an empty one does, so callers who need the difference use HasAttribute
// or HasAttributeNS.
ZELUnicodeString ValueOf(const Found& found)
{
    if (found.attr) return ZELDOMAttributes::Value(found.attr);
    if (found.declaration) return ZELUnicodeString(ZELDOMTree::Chars(found.declaration->href));
    return ZELUnicodeString();
}

}  // namespace

HRESULT ZELDOMElementImpl::GetTagName(ZELUnicodeString& tagName)
{
    tagName = NodeName();
    return S_OK;
}

HRESULT ZELDOMElementImpl::GetAttribute(const ZELUnicodeString& name, ZELUnicodeString& value)
{
    value = ValueOf(ZELDOMAttributes::FindByName(Tree(), name.View()));
    return S_OK;
}

// The name is checked before the element, so an invalid name on a read-only element reports the
// name error.
HRESULT ZELDOMElementImpl::SetAttribute(const ZELUnicodeString& name, const ZELUnicodeString& value)
{
    HRESULT hr = ZELDOMNamespaces::CheckName(name, "the attribute name");
    if (SUCCEEDED(hr)) hr = CheckWritable();
    if (FAILED(hr)) return hr;
    return ZELDOMAttributes::SetByName(Document(), Tree(), name, value);
}

// Returns S_OK whether or not an attribute of that name exists; only a read-only element makes it
// fail.
HRESULT ZELDOMElementImpl::RemoveAttribute(const ZELUnicodeString& name)
{
    HRESULT hr = CheckWritable();
    if (FAILED(hr)) return hr;
    ZELDOMAttributes::Remove(Document(), Tree(), ZELDOMAttributes::FindByName(Tree(), name.View()));
    return S_OK;
}

HRESULT ZELDOMElementImpl::GetAttributeNode(const ZELUnicodeString& name, ZELIDOMAttr_var& attribute)
{
    ZELIDOMAttr_var result =
        ZELDOMAs<ZELIDOMAttr>(ZELDOMAttributes::Wrap(ZELDOMAttributes::FindByName(Tree(), name.View()), Tree(), Document()));
    attribute = std::move(result);
    return S_OK;
}

HRESULT ZELDOMElementImpl::SetAttributeNode(const ZELIDOMAttr_var& attribute)
{
    HRESULT hr = CheckWritable();
    if (FAILED(hr)) return hr;
    // This method has no way to return the attribute it displaces, so the handle on it is dropped
    // on return. SetAttributeNodeNS gives it to the caller.
    ZELIDOMNode_var replaced;
    return ZELDOMAttributes::SetNode(Document(), Tree(), ZELDOMUpcast(attribute), false, replaced);
}

// Goes by identity and not by name: an attribute of another element is refused with
// ZELDOM_NOT_FOUND_ERR, even if this element has one with the same name and value.
HRESULT ZELDOMElementImpl::RemoveAttributeNode(const ZELIDOMAttr_var& attribute)
{
    HRESULT hr = CheckWritable();
    if (FAILED(hr)) return hr;
    if (!attribute) return ZELDOMNullArgument("the attribute");
    ZELDOMNodeCore* core = ZELDOMCoreOf(ZELDOMUpcast(attribute));
    Found found;
    // An ordinary attribute has a tree node, and its parent is the element that carries it.
    if (core && core->Tree() && core->Tree()->parent == Tree()) found.attr = ZELDOMTree::AsAttr(core->Tree());
    // A namespace declaration has no parent pointer, so its node object remembers the owner. One
    // fresh from CreateAttributeNS has no owner yet and is not found here.
    if (core && core->Namespace() && core->NamespaceOwner() == Tree()) found.declaration = core->Namespace();
    if (!found) return ZELDOMFail(ZELDOM_NOT_FOUND_ERR, "the attribute is not an attribute of this element");
    ZELDOMAttributes::Remove(Document(), Tree(), found);
    return S_OK;
}

HRESULT ZELDOMElementImpl::GetElementsByTagName(const ZELUnicodeString& name, ZELIDOMNodeList_var& elements)
{
    elements = ZELIDOMNodeList_var::Adopt(ZELDOMElementListImpl::ByName(ZELIDOMNode_var(Face()), name));
    return S_OK;
}

HRESULT ZELDOMElementImpl::GetAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                                          ZELUnicodeString& value)
{
    // Lookups by namespace also need the document's state, which records the nodes made by Level 1
    // methods; the libxml2 node does not show this.
    value = ValueOf(ZELDOMAttributes::FindByNS(State(), Tree(), namespaceURI.View(), localName.View()));
    return S_OK;
}

// Only the read-only check is made here. The qualified name goes on whole, and the result of
// SetByNS, good or bad, is what the caller gets.
HRESULT ZELDOMElementImpl::SetAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,
                                          const ZELUnicodeString& value)
{
    HRESULT hr = CheckWritable();
    if (FAILED(hr)) return hr;
    return ZELDOMAttributes::SetByNS(Document(), Tree(), namespaceURI, qualifiedName, value);
}

// As with RemoveAttribute, no match is not an error.
HRESULT ZELDOMElementImpl::RemoveAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName)
{
    HRESULT hr = CheckWritable();
    if (FAILED(hr)) return hr;
    ZELDOMAttributes::Remove(Document(), Tree(),
                             ZELDOMAttributes::FindByNS(State(), Tree(), namespaceURI.View(), localName.View()));
    return S_OK;
}

HRESULT ZELDOMElementImpl::GetAttributeNodeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                                              ZELIDOMAttr_var& attribute)
{
    ZELIDOMAttr_var result = ZELDOMAs<ZELIDOMAttr>(ZELDOMAttributes::Wrap(
        ZELDOMAttributes::FindByNS(State(), Tree(), namespaceURI.View(), localName.View()), Tree(), Document()));
    attribute = std::move(result);
    return S_OK;
}

HRESULT ZELDOMElementImpl::SetAttributeNodeNS(const ZELIDOMAttr_var& attribute, ZELIDOMAttr_var& replaced)
{
    // `replaced` may be the same variable as `attribute`, so the displaced attribute goes into a
    // local and `replaced` is written only after SetNode has read its argument. It is written on
    // failure too, and is null when the element is read-only.
    ZELIDOMNode_var previous;
    HRESULT hr = CheckWritable();
    if (SUCCEEDED(hr)) hr = ZELDOMAttributes::SetNode(Document(), Tree(), ZELDOMUpcast(attribute), true, previous);
    replaced = ZELDOMAs<ZELIDOMAttr>(previous);
    return hr;
}

HRESULT ZELDOMElementImpl::GetElementsByTagNameNS(const ZELUnicodeString& namespaceURI,
                                                  const ZELUnicodeString& localName, ZELIDOMNodeList_var& elements)
{
    elements = ZELIDOMNodeList_var::Adopt(ZELDOMElementListImpl::ByNS(ZELIDOMNode_var(Face()), namespaceURI, localName));
    return S_OK;
}

HRESULT ZELDOMElementImpl::HasAttribute(const ZELUnicodeString& name, ZELBoolean& present)
{
    // True for an attribute with an empty value as well, which GetAttribute alone cannot show.
    present = static_cast<bool>(ZELDOMAttributes::FindByName(Tree(), name.View()));
    return S_OK;
}

HRESULT ZELDOMElementImpl::HasAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                                          ZELBoolean& present)
{
    present = static_cast<bool>(ZELDOMAttributes::FindByNS(State(), Tree(), namespaceURI.View(), localName.View()));
    return S_OK;
}
