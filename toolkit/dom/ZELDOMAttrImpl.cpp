// The attribute's own operations: name, value, whether it was specified, and its owner element.
#include "ZELDOMAttrImpl.h"

#include "ZELDOMDocumentImpl.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

// Serves two kinds of attribute through one class: with a tree node it is a libxml2 attribute,
// without one a namespace declaration. Name and value go through the shared node operations.
ZEL_DEFINE_CLASS(ZELDOMAttrImpl, ZELIDOMAttr::MetaObject(), "ZELnull")

HRESULT ZELDOMAttrImpl::GetName(ZELUnicodeString& name)
{
    name = NodeName();
    return S_OK;
}

HRESULT ZELDOMAttrImpl::GetSpecified(ZELBoolean& specified)
{
    const ZELDOMDocumentState* state = State();
    // A namespace declaration counts as specified, as does an attribute without document state.
    specified = !Tree() || !state || state->IsSpecified(ZELDOMTree::AsAttr(Tree()));
    return S_OK;
}

HRESULT ZELDOMAttrImpl::GetValue(ZELUnicodeString& value)
{
    value = NodeValue();
    return S_OK;
}

HRESULT ZELDOMAttrImpl::SetValue(const ZELUnicodeString& value) { return SetNodeValue(value); }

HRESULT ZELDOMAttrImpl::GetOwnerElement(ZELIDOMElement_var& owner)
{
    // An xmlNs has no parent link, so its owner is kept separately.
    xmlNode* element = Tree() ? Tree()->parent : NamespaceOwner();
    ZELIDOMElement_var result = ZELDOMAs<ZELIDOMElement>(ZELDOMWrap(element));
    owner = std::move(result);
    return S_OK;
}
