// The debug DOM implementation: forwards ZELIDOMImplementation to the real
// implementation it was built around, traces each call with the real implementation's
// address as receiver, unwraps the debug document type handed in and hands the created
// document type or document back as a debug node. BOA: the class is its own
// ZELIDOMImplementation face.
//
// Ownership: holds one counted reference on the real implementation (which may be
// null: such an implementation answers every operation with E_FAIL). Made by
// OutputAndWrap for a document's GetImplementation or a builder's
// GetDOMImplementation; the client's handle owns it.
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELTracedCall.h"

class ZELDOMDbgImplementationImpl : public ZELIDOMImplementation {
    ZEL_DECLARE_CLASS(ZELDOMDbgImplementationImpl)

public:
    explicit ZELDOMDbgImplementationImpl(const ZELIDOMImplementation_var& real) : real_(real.GetPointer()) {}

    HRESULT HasFeature(const ZELUnicodeString& feature, const ZELUnicodeString& version,
                       ZELBoolean& supported) override;
    HRESULT CreateDocumentType(const ZELUnicodeString& qualifiedName, const ZELUnicodeString& publicId,
                               const ZELUnicodeString& systemId, ZELIDOMDocumentType_var& documentType) override;
    HRESULT CreateDocument(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,
                           const ZELIDOMDocumentType_var& documentType, ZELIDOMDocument_var& document) override;

    // The hand-back of an implementation result: output line `index` gives the real
    // implementation's address, then a new debug implementation around it (none for
    // none) goes into the client's handle. Returns `result` (the real call's), or
    // E_OUTOFMEMORY when no wrapper can be made.
    static HRESULT OutputAndWrap(const TracedCall& call, unsigned index, const ZELIDOMImplementation_var& real,
                                 ZELIDOMImplementation_var& out, HRESULT result);

protected:
    ~ZELDOMDbgImplementationImpl() override;

private:
    ZELBaseUnknown_var real_;
};
