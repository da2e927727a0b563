// A notation (node type 12), read-only: one the document type declares, or a copy made
// by ImportNode or CloneNode. libxml2 keeps notations in a table, not as nodes; the
// document's state remembers their objects.
#pragma once

#include "ZELClass.h"
#include "ZELDOMNodeBase.h"

class ZELDOMNotationImpl : public ZELDOMNodeBase<ZELIDOMNotation> {
    ZEL_DECLARE_CLASS(ZELDOMNotationImpl)

public:
    // `owned`: an imported or cloned notation, which belongs to no document type.
    ZELDOMNotationImpl(xmlNotation* notation, ZELDOMDocumentImpl* document, bool owned)
        : ZELDOMNodeBase(notation, document, owned)
    {
    }

    HRESULT GetPublicId(ZELUnicodeString& publicId) override;
    HRESULT GetSystemId(ZELUnicodeString& systemId) override;

protected:
    ~ZELDOMNotationImpl() override = default;
};
