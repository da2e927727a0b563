// The entities or the notations a document type declares (BOA ZELIDOMNamedNodeMap),
// internal and external subsets together, read-only: entities in declaration order,
// notations by name (libxml2 keeps them in a table without order).
#pragma once

#include <libxml/tree.h>

#include <vector>

#include "ZELClass.h"
#include "ZELDOM.h"

class ZELDOMDeclarationMapImpl : public ZELIDOMNamedNodeMap {
    ZEL_DECLARE_CLASS(ZELDOMDeclarationMapImpl)

public:
    enum class Kind { Entities, Notations };
    ZELDOMDeclarationMapImpl(const ZELIDOMNode_var& documentType, Kind kind);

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

    // The notations of one or two DTDs (either may be null), by name, each name once.
    static std::vector<xmlNotation*> NotationsOf(xmlDtd* first, xmlDtd* second);

protected:
    ~ZELDOMDeclarationMapImpl() override;

private:
    ZELIDOMNode_var ItemAt(size_t index) const;
    HRESULT ReadOnly(ZELIDOMNode_var& out) const;

    ZELIDOMNode_var documentType_;
    Kind kind_;
    std::vector<xmlNode*> entities_;
    std::vector<xmlNotation*> notations_;
};
