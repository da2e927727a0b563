// An attribute (node type 2): a libxml2 attribute, or a namespace declaration of an
// element shown as an xmlns attribute (which then has no child nodes).
#pragma once

#include "ZELClass.h"
#include "ZELDOMNodeBase.h"

class ZELDOMAttrImpl : public ZELDOMNodeBase<ZELIDOMAttr> {
    ZEL_DECLARE_CLASS(ZELDOMAttrImpl)

public:
    ZELDOMAttrImpl(xmlNode* attr, ZELDOMDocumentImpl* document) : ZELDOMNodeBase(attr, document) {}
    ZELDOMAttrImpl(xmlNs* declaration, xmlNode* owner, ZELDOMDocumentImpl* document)
        : ZELDOMNodeBase(declaration, owner, document)
    {
    }

    HRESULT GetName(ZELUnicodeString& name) override;
    HRESULT GetSpecified(ZELBoolean& specified) override;
    HRESULT GetValue(ZELUnicodeString& value) override;
    HRESULT SetValue(const ZELUnicodeString& value) override;
    HRESULT GetOwnerElement(ZELIDOMElement_var& owner) override;

protected:
    ~ZELDOMAttrImpl() override = default;
};
