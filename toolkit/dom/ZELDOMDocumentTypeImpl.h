// The document type (node type 10), read-only: its name, identifiers, the entities
// and notations it declares, and its internal subset as text. One made by
// ZELIDOMImplementation::CreateDocumentType belongs to no document until
// CreateDocument takes it.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "ZELClass.h"
#include "ZELDOMNodeBase.h"

class ZELDOMDocumentTypeImpl : public ZELDOMNodeBase<ZELIDOMDocumentType> {
    ZEL_DECLARE_CLASS(ZELDOMDocumentTypeImpl)

public:
    ZELDOMDocumentTypeImpl(xmlNode* node, ZELDOMDocumentImpl* document) : ZELDOMNodeBase(node, document) {}

    HRESULT GetName(ZELUnicodeString& name) override;
    HRESULT GetEntities(ZELIDOMNamedNodeMap_var& entities) override;
    HRESULT GetNotations(ZELIDOMNamedNodeMap_var& notations) override;
    HRESULT GetPublicId(ZELUnicodeString& publicId) override;
    HRESULT GetSystemId(ZELUnicodeString& systemId) override;
    HRESULT GetInternalSubset(ZELUnicodeString& internalSubset) override;

    // The declarations of a DTD as text, one per line: notations, then the
    // declarations, comments and processing instructions in document order.
    static ZELUnicodeString DeclarationsText(xmlDtd* dtd);
    // One declaration as libxml2 dumped it into `buffer`, without its trailing blanks.
    static std::string Tidy(xmlBuffer* buffer);

protected:
    ~ZELDOMDocumentTypeImpl() override = default;
};
