// The live map of an element's attributes (BOA ZELIDOMNamedNodeMap): its namespace
// declarations (as xmlns attributes) first, then its attributes, in document order.
// Setting and removing go through the element's rules (ZELDOMAttributes.h).
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"

class ZELDOMNodeCore;

class ZELDOMAttributeMapImpl : public ZELIDOMNamedNodeMap {
    ZEL_DECLARE_CLASS(ZELDOMAttributeMapImpl)

public:
    explicit ZELDOMAttributeMapImpl(const ZELIDOMNode_var& element);

    HRESULT GetLength(int32_t& length) override;
    HRESULT GetNamedItem(const ZELUnicodeString& name, ZELIDOMNode_var& node) override;
    HRESULT SetNamedItem(const ZELIDOMNode_var& node, ZELIDOMNode_var& replaced) override;
    HRESULT RemoveNamedItem(const ZELUnicodeString& name, ZELIDOMNode_var& removed) override;
    HRESULT Item(int32_t index, ZELIDOMNode_var& node) override;
    HRESULT GetNamedItemNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                           ZELIDOMNode_var& node) override;
    HRESULT SetNamedItemNS(const ZELIDOMNode_var& node, ZELIDOMNode_var& replaced) override;
    HRESULT RemoveNamedItemNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                              ZELIDOMNode_var& removed) override;

protected:
    ~ZELDOMAttributeMapImpl() override;

private:
    HRESULT Set(const ZELIDOMNode_var& node, bool byNamespace, ZELIDOMNode_var& replaced);

    ZELIDOMNode_var element_;
    ZELDOMNodeCore* core_;  // the element's node part, found once: every operation needs it
};
