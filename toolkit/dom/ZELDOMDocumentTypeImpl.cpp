// The document type's operations, and its internal subset written back as text.
#include "ZELDOMDocumentTypeImpl.h"

#include <libxml/hash.h>
#include <libxml/valid.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZELDOMAttributeDeclarationText.h"
#include "ZELDOMDeclarationMapImpl.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

// Answers from the libxml2 DTD behind the node: the name and identifiers are read directly, while
// entities and notations come as new maps that hold a handle on this node. The internal subset is
// not kept source text but is rebuilt from the parsed declarations. DeclarationsText dumps them
// one at a time through a shared buffer, and Tidy trims each, so the spacing may differ from what
// was parsed.
ZEL_DEFINE_CLASS(ZELDOMDocumentTypeImpl, ZELIDOMDocumentType::MetaObject(), "ZELnull")

namespace {

// Works because xmlDtd starts with the same fields as xmlNode; the node must really be a DTD.
xmlDtd* DtdOf(xmlNode* node) { return reinterpret_cast<xmlDtd*>(node); }

void AppendDeclaration(std::string& out, xmlBuffer* buffer)
{
    const std::string text = ZELDOMDocumentTypeImpl::Tidy(buffer);
    if (text.empty()) return;
    out += text;
    out += '\n';
}

}  // namespace

// Only the end of the text changes. `<!NOTATION n SYSTEM "id" >` plus a newline first loses the
// newline, then the blank before ">", and ends in `"id">`. Line breaks inside a declaration stay.
std::string ZELDOMDocumentTypeImpl::Tidy(xmlBuffer* buffer)
{
    std::string text(Chars(xmlBufferContent(buffer)), static_cast<size_t>(xmlBufferLength(buffer)));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // libxml2 writes notations as "<!NOTATION name SYSTEM "id" >".
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, " >") == 0) text.erase(text.size() - 2, 1);
    return text;
}

// A null DTD or a failed buffer allocation gives the same empty text as a DTD without
// declarations.
ZELUnicodeString ZELDOMDocumentTypeImpl::DeclarationsText(xmlDtd* dtd)
{
    std::string out;
    if (!dtd) return ZELUnicodeString();
    xmlBuffer* buffer = xmlBufferCreate();
    if (!buffer) return ZELUnicodeString();
    // Notations sit in a table and not among the DTD's children, so their place between the other
    // declarations is unknown and they go first.
    for (xmlNotation* notation : ZELDOMDeclarationMapImpl::NotationsOf(dtd, nullptr)) {
        // The dump functions append, so without this each declaration would repeat those before
        // it.
        xmlBufferEmpty(buffer);
        xmlDumpNotationDecl(buffer, notation);
        AppendDeclaration(out, buffer);
    }
    for (xmlNode* n = dtd->children; n; n = n->next) {
        switch (n->type) {
        case XML_ATTRIBUTE_DECL:
            // Written straight into `out`, past the buffer and Tidy, so the line end is added
            // here.
            ZELDOMAppendAttributeDeclaration(out, reinterpret_cast<const xmlAttribute*>(n));
            out += '\n';
            break;
        case XML_ELEMENT_DECL:
        case XML_ENTITY_DECL:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            xmlBufferEmpty(buffer);
            xmlNodeDump(buffer, dtd->doc, n, 0, 0);
            AppendDeclaration(out, buffer);
            break;
        default: break;
        }
    }
    xmlBufferFree(buffer);
    return ZELUnicodeString(out);
}

HRESULT ZELDOMDocumentTypeImpl::GetName(ZELUnicodeString& name)
{
    name = Text(Tree()->name);
    return S_OK;
}

HRESULT ZELDOMDocumentTypeImpl::GetEntities(ZELIDOMNamedNodeMap_var& entities)
{
    entities = ZELIDOMNamedNodeMap_var::Adopt(
        new ZELBarred<ZELDOMDeclarationMapImpl, ZELIDOMNamedNodeMap>(ZELIDOMNode_var(Face()), ZELDOMDeclarationMapImpl::Kind::Entities));
    return S_OK;
}

HRESULT ZELDOMDocumentTypeImpl::GetNotations(ZELIDOMNamedNodeMap_var& notations)
{
    notations = ZELIDOMNamedNodeMap_var::Adopt(
        new ZELBarred<ZELDOMDeclarationMapImpl, ZELIDOMNamedNodeMap>(ZELIDOMNode_var(Face()), ZELDOMDeclarationMapImpl::Kind::Notations));
    return S_OK;
}

HRESULT ZELDOMDocumentTypeImpl::GetPublicId(ZELUnicodeString& publicId)
{
    // libxml2 names the public identifier ExternalID; it is null for a DOCTYPE without one.
    publicId = Text(DtdOf(Tree())->ExternalID);
    return S_OK;
}

HRESULT ZELDOMDocumentTypeImpl::GetSystemId(ZELUnicodeString& systemId)
{
    systemId = Text(DtdOf(Tree())->SystemID);
    return S_OK;
}

HRESULT ZELDOMDocumentTypeImpl::GetInternalSubset(ZELUnicodeString& internalSubset)
{
    internalSubset = DeclarationsText(DtdOf(Tree()));
    return S_OK;
}
