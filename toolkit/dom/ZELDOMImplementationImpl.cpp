// The DOM implementation's features, its detached document types and its new documents.
#include "ZELDOMImplementationImpl.h"

#include <strings.h>

#include "ZELDOMDocumentImpl.h"
#include "ZELDOMException.h"
#include "ZELDOMNamespaces.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

// Answers feature queries from a fixed table and builds document types and documents directly on
// libxml2 structures. A document type starts out with no document: CreateDocumentType leaves its
// doc pointer null, and CreateDocument takes that null as the sign that it is still free, then
// links it in and hands its node object over to the new document. Arguments are checked before
// anything is built, and the out parameters are cleared first, so a failed check returns null.
ZEL_DEFINE_CLASS(ZELDOMImplementationImpl, ZELIDOMImplementation::MetaObject(), "ZELnull")

ZELDOMImplementationImpl::~ZELDOMImplementationImpl() = default;

bool ZELDOMImplementationImpl::Supports(const ZELUnicodeString& feature, const ZELUnicodeString& version)
{
    // Unused version slots are null, and the loop below skips them.
    struct Feature {
        const char* name;
        const char* versions[3];
    };
    static const Feature features[] = {
        {"XML", {"1.0", "2.0", nullptr}},
        {"Core", {"1.0", "2.0", nullptr}},
        {"Traversal", {"2.0", nullptr, nullptr}},
    };
    for (const Feature& f : features) {
        if (strcasecmp(f.name, feature.CastToCharPtr()) != 0) continue;
        // An empty version accepts the feature by name alone. Otherwise the text must match
        // exactly: "core" with "2.0" is supported, "Traversal" with "1.0" is not.
        if (version.IsEmpty()) return true;
        for (const char* v : f.versions)
            if (v && version == v) return true;
    }
    return false;
}

HRESULT ZELDOMImplementationImpl::HasFeature(const ZELUnicodeString& feature, const ZELUnicodeString& version,
                                             ZELBoolean& supported)
{
    supported = Supports(feature, version);
    return S_OK;
}

HRESULT ZELDOMImplementationImpl::CreateDocumentType(const ZELUnicodeString& qualifiedName,
                                                     const ZELUnicodeString& publicId,
                                                     const ZELUnicodeString& systemId,
                                                     ZELIDOMDocumentType_var& documentType)
{
    documentType = nullptr;
    HRESULT hr = ZELDOMNamespaces::CheckName(qualifiedName, "the qualified name");
    if (FAILED(hr)) return hr;
    // A name can pass CheckName and still fail here: "a:b:c" is an XML name but not a qualified
    // one, so it gives NAMESPACE_ERR.
    if (xmlValidateQName(XChars(qualifiedName), 0) != 0)
        return ZELDOMFail(ZELDOM_NAMESPACE_ERR, "the qualified name is malformed");
    xmlDtd* dtd = xmlCreateIntSubset(nullptr, XChars(qualifiedName), publicId.IsEmpty() ? nullptr : XChars(publicId),
                                     systemId.IsEmpty() ? nullptr : XChars(systemId));
    if (!dtd) return E_OUTOFMEMORY;
    documentType = ZELDOMAs<ZELIDOMDocumentType>(ZELDOMWrap(AsNode(dtd)));
    return S_OK;
}

HRESULT ZELDOMImplementationImpl::CreateDocument(const ZELUnicodeString& namespaceURI,
                                                 const ZELUnicodeString& qualifiedName,
                                                 const ZELIDOMDocumentType_var& documentType,
                                                 ZELIDOMDocument_var& document)
{
    document = nullptr;
    ZELDOMNodeCore* typeCore = nullptr;
    if (documentType) {
        typeCore = ZELDOMCoreOf(ZELDOMUpcast(documentType));
        // A document type whose tree already has a doc belongs to a document and cannot be shared.
        if (!typeCore || typeCore->NodeType() != ZELDOM_DOCUMENT_TYPE_NODE || typeCore->Tree()->doc)
            return ZELDOMFail(ZELDOM_WRONG_DOCUMENT_ERR, "the document type is already used by a document");
    }
    std::string prefix, local;
    // With both strings empty the check is skipped, local stays empty and the document gets no
    // root element.
    if (!qualifiedName.IsEmpty() || !namespaceURI.IsEmpty()) {
        HRESULT hr = ZELDOMNamespaces::CheckQualifiedName(namespaceURI, qualifiedName, false, prefix, local);
        if (FAILED(hr)) return hr;
    }
    ZELDOMDocumentImpl* created = ZELDOMDocumentImpl::CreateEmpty();
    if (!created) return E_OUTOFMEMORY;
    ZELIDOMDocument_var result = ZELIDOMDocument_var::Adopt(created);
    xmlDoc* doc = created->Doc();
    if (typeCore) {
        auto* dtd = reinterpret_cast<xmlDtd*>(typeCore->Tree());
        // Both directions are set by hand, and the DTD is also linked as a child, because libxml2
        // keeps the internal subset in intSubset and in the child list.
        dtd->doc = doc;
        doc->intSubset = dtd;
        LinkChild(AsNode(doc), AsNode(dtd), nullptr);
        typeCore->AdoptDocument(created);
    }
    if (!local.empty()) {
        ZELDOMDocumentState& state = created->State();
        // There is no element to search from yet, so the context is null and the namespace comes
        // from the document's store, not from a declaration on the root.
        xmlNs* ns = ZELDOMNamespaces::Resolve(&state, nullptr, prefix.c_str(), namespaceURI.CastToCharPtr());
        xmlNode* root = xmlNewDocNode(doc, ns, XChars(local.c_str()), nullptr);
        if (!root) return E_OUTOFMEMORY;
        LinkChild(AsNode(doc), root, nullptr);
    }
    document = std::move(result);
    return S_OK;
}
