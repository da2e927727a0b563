// The DOM implementation (BOA ZELIDOMImplementation): the features it has (XML and
// Core 1.0/2.0, Traversal 2.0), document types that belong to no document yet, and new
// documents.
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"

class ZELDOMImplementationImpl : public ZELIDOMImplementation {
    ZEL_DECLARE_CLASS(ZELDOMImplementationImpl)

public:
    ZELDOMImplementationImpl() = default;

    HRESULT HasFeature(const ZELUnicodeString& feature, const ZELUnicodeString& version,
                       ZELBoolean& supported) override;
    HRESULT CreateDocumentType(const ZELUnicodeString& qualifiedName, const ZELUnicodeString& publicId,
                               const ZELUnicodeString& systemId, ZELIDOMDocumentType_var& documentType) override;
    HRESULT CreateDocument(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,
                           const ZELIDOMDocumentType_var& documentType, ZELIDOMDocument_var& document) override;

    // Feature names compare without regard to case; an empty version means any.
    static bool Supports(const ZELUnicodeString& feature, const ZELUnicodeString& version);

protected:
    ~ZELDOMImplementationImpl() override;
};
