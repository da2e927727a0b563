// An element (node type 1): ZELIDOMElement over a libxml2 element. Its attributes
// include its namespace declarations, as xmlns attributes (ZELDOMAttributes.h).
#pragma once

#include "ZELClass.h"
#include "ZELDOMNodeBase.h"

// Declares the element's object, which adds no data of its own: the base takes the node and
// document, and what the methods report or change lives in the libxml2 tree. Answers come back
// through reference parameters, with the HRESULT left for failures. The plain methods identify an
// attribute by its name as written, the NS ones by namespace URI and local name.
class ZELDOMElementImpl : public ZELDOMNodeBase<ZELIDOMElement> {
    ZEL_DECLARE_CLASS(ZELDOMElementImpl)

public:
    ZELDOMElementImpl(xmlNode* node, ZELDOMDocumentImpl* document) : ZELDOMNodeBase(node, document) {}

    HRESULT GetTagName(ZELUnicodeString& tagName) override;
    // An absent attribute gives S_OK and an empty value; use HasAttribute to tell it from an empty
    // one.
    HRESULT GetAttribute(const ZELUnicodeString& name, ZELUnicodeString& value) override;
    HRESULT SetAttribute(const ZELUnicodeString& name, const ZELUnicodeString& value) override;
    HRESULT RemoveAttribute(const ZELUnicodeString& name) override;
    HRESULT GetAttributeNode(const ZELUnicodeString& name, ZELIDOMAttr_var& attribute) override;
    HRESULT SetAttributeNode(const ZELIDOMAttr_var& attribute) override;
    // Fails with E_POINTER for null and with NOT_FOUND_ERR for an attribute that is not on this
    // element.
    HRESULT RemoveAttributeNode(const ZELIDOMAttr_var& attribute) override;
    HRESULT GetElementsByTagName(const ZELUnicodeString& name, ZELIDOMNodeList_var& elements) override;
    HRESULT GetAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                           ZELUnicodeString& value) override;
    HRESULT SetAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,
                           const ZELUnicodeString& value) override;
    HRESULT RemoveAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName) override;
    HRESULT GetAttributeNodeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                               ZELIDOMAttr_var& attribute) override;
    HRESULT SetAttributeNodeNS(const ZELIDOMAttr_var& attribute, ZELIDOMAttr_var& replaced) override;
    HRESULT GetElementsByTagNameNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                                   ZELIDOMNodeList_var& elements) override;
    HRESULT HasAttribute(const ZELUnicodeString& name, ZELBoolean& present) override;
    HRESULT HasAttributeNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                           ZELBoolean& present) override;

protected:
    // Protected, so that code outside cannot delete an object that others may still hold
    // references to.
    ~ZELDOMElementImpl() override = default;

private:
    // Fails with NO_MODIFICATION_ALLOWED_ERR; a new method that changes the element must call it
    // before touching the tree.
    HRESULT CheckWritable();
};
