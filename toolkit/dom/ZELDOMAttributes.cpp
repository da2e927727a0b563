// An element's attributes and namespace declarations: found, set and removed by name or namespace; DTD defaults.
#include "ZELDOMAttributes.h"

#include <libxml/valid.h>

#include "ZELDOMDocumentImpl.h"
#include "ZELDOMException.h"
#include "ZELDOMLifetime.h"
#include "ZELDOMMutation.h"
#include "ZELDOMNamespaces.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

namespace ZELDOMAttributes {

// Finds, sets and removes attributes across the two lists libxml2 keeps, attributes proper and
// namespace declarations, with one result type that points into either. Attributes are edited in
// place, whereas a declaration is changed by putting a new structure in its place and rebinding
// its node object. A new attribute is created unlinked, then attached, which also registers it as
// an ID. Removal detaches first, then restores a DTD default, then collects the old node.
ZELUnicodeString Value(xmlAttr* attr)
{
    std::string text;
    for (xmlNode* child = attr->children; child; child = child->next)
        Walk(child, [&](xmlNode* n) {
            // Other node kinds, such as an entity reference, add nothing of their own to the
            // value.
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) text += Chars(n->content);
        });
    return ZELUnicodeString(text);
}

// Gives the attribute its entry in the document's ID table if it is an ID. It must already be
// linked to its element and hold its final value, since both are read here; an unlinked attribute
// is ignored.
void RegisterID(xmlAttr* attr)
{
    xmlDoc* doc = attr->doc;
    xmlNode* element = attr->parent;
    if (!doc || !element || !xmlIsID(doc, element, attr)) return;
    const ZELUnicodeString value = Value(attr);
    if (xmlAttr* holder = xmlGetID(doc, XChars(value))) {
        if (holder == attr) return;
        // If two elements in the document have the ID "a", the earlier entry stays. A holder that
        // has left the document gives its entry up to the new attribute.
        if (IsInDocument(AsNode(holder))) {
            attr->atype = XML_ATTRIBUTE_ID;  // a duplicate: the first one keeps the entry
            return;
        }
        // xmlAddID refuses a value that is already in the table, so the old entry goes first.
        xmlRemoveID(doc, holder);
    }
    xmlAddID(nullptr, doc, XChars(value), attr);
}

HRESULT SetValue(ZELDOMDocumentState* state, xmlAttr* attr, const ZELUnicodeString& value)
{
    xmlDoc* doc = attr->doc;
    // Has to happen while the old text is still there: libxml2 finds the entry to remove by the
    // attribute's current value.
    if (attr->atype == XML_ATTRIBUTE_ID && doc) xmlRemoveID(doc, attr);
    while (xmlNode* child = attr->children) ZELDOMMutation::Remove(state, child);
    // An empty value is stored as no child at all, which reads back as an empty string.
    if (!value.IsEmpty()) {
        xmlNode* text = xmlNewDocTextLen(doc, XChars(value), static_cast<int>(value.GetLengthInByte()));
        if (!text) return E_OUTOFMEMORY;
        LinkChild(AsNode(attr), text, nullptr);
    }
    // Runs after the new text is linked, because the ID is taken from it.
    RegisterID(attr);
    if (state) {
        // A value that was set counts as specified, even on an attribute that came from a DTD
        // default.
        state->SetSpecified(attr, true);
        state->Touch();
    }
    return S_OK;
}

namespace {

// "xmlns" and "xmlns:a" match, "xmlnsa" does not; substr merely shortens for names under six
// characters.
bool IsDeclarationName(std::string_view name) { return name == "xmlns" || name.substr(0, 6) == "xmlns:"; }

// Null stands for the default namespace. Otherwise the result points into `storage`, which must
// outlive it, and the name must have passed IsDeclarationName: "xmlns:a" gives "a".
const xmlChar* DeclaredPrefix(std::string_view name, std::string& storage)
{
    if (name == "xmlns") return nullptr;
    storage = std::string(name.substr(6));
    return XChars(storage.c_str());
}

// Puts a declaration of `prefix` on the element, replacing one it already has. The
// replaced structure goes to the store (nodes may point at it). `incoming` is the
// node object that is to stand for the new declaration (a declaration attribute being
// set on the element); without one, the replaced declaration's object follows (its
// value changed).
xmlNs* Declare(ZELDOMDocumentState* state, xmlNode* element, const xmlChar* prefix, const ZELUnicodeString& uri,
               ZELDOMNodeCore* incoming)
{
    // Allocated before anything is touched, so a failure leaves the element as it was.
    xmlNs* fresh = ZELDOMNamespaces::Allocate(prefix, XChars(uri));
    if (!fresh) return nullptr;
    xmlNs* existing = ZELDOMNamespaces::DeclarationOn(element, prefix);
    if (existing) {
        xmlNs** link = &element->nsDef;
        while (*link != existing) link = &(*link)->next;
        // The new structure takes the old one's place in the list, so the declaration keeps its
        // index in the attribute map.
        fresh->next = existing->next;
        *link = fresh;
        state->KeepInStore(existing);
        auto* existingObject = static_cast<ZELDOMNodeCore*>(existing->_private);
        if (incoming) {
            // The old object stays with the old structure but loses its owner, so it still shows
            // the replaced value.
            if (existingObject) existingObject->Rebind(existing, nullptr);
            incoming->Rebind(fresh, element);
        } else if (existingObject) {
            existingObject->Rebind(fresh, element);
        }
    } else {
        xmlNs** link = &element->nsDef;
        while (*link) link = &(*link)->next;
        *link = fresh;
        if (incoming) incoming->Rebind(fresh, element);
    }
    // A default that fits setting by name; callers that know better, SetByNS and SetNode, set the
    // flag again afterwards.
    state->SetLevel1(fresh, !state->NamespaceAware());
    state->Touch();
    return fresh;
}

void RemoveDeclaration(ZELDOMDocumentState* state, xmlNode* element, xmlNs* ns)
{
    xmlNs** link = &element->nsDef;
    while (*link && *link != ns) link = &(*link)->next;
    // The declaration is not on this element, so nothing changes.
    if (!*link) return;
    *link = ns->next;
    state->KeepInStore(ns);
    // The object lives on as a declaration without an owner, which can be set on an element again.
    if (auto* object = static_cast<ZELDOMNodeCore*>(ns->_private)) object->Rebind(ns, nullptr);
    state->Touch();
}

}  // namespace

// The structure is replaced rather than edited, because nodes may still refer to the old one. With
// an owner, Declare swaps it in the element's list and moves the object along; without one, only
// the object has to be rebound.
HRESULT SetDeclarationValue(ZELDOMNodeCore& declaration, const ZELUnicodeString& value)
{
    if (declaration.IsReadOnly()) return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the attribute is read-only");
    ZELDOMDocumentState* state = declaration.State();
    xmlNs* ns = declaration.Namespace();
    if (xmlNode* owner = declaration.NamespaceOwner()) {
        if (!Declare(state, owner, ns->prefix, value, nullptr)) return E_OUTOFMEMORY;
        return S_OK;
    }
    xmlNs* fresh = ZELDOMNamespaces::Allocate(ns->prefix, XChars(value));
    if (!fresh) return E_OUTOFMEMORY;
    // No element's list holds this structure, so the store has to.
    state->KeepInStore(fresh);
    // The flag belongs to the structure, not to the object, and has to be carried over.
    state->SetLevel1(fresh, state->IsLevel1(ns));
    declaration.Rebind(fresh, nullptr);
    state->Touch();
    return S_OK;
}

// Returns an empty result for a null or non-element node. A declaration name is looked for among
// the declarations first, and if none has a URI the search goes on through the attributes.
Found FindByName(xmlNode* element, std::string_view name)
{
    Found found;
    if (!element || element->type != XML_ELEMENT_NODE) return found;
    if (IsDeclarationName(name)) {
        std::string storage;
        xmlNs* ns = ZELDOMNamespaces::DeclarationOn(element, DeclaredPrefix(name, storage));
        if (ns && ns->href) {
            found.declaration = ns;
            return found;
        }
    }
    for (xmlAttr* attr = element->properties; attr; attr = attr->next)
        if (QualifiedName(AsNode(attr)) == name) {
            found.attr = attr;
            break;
        }
    return found;
}

// Compares the namespace URI and local name and ignores the prefix. The state must not be null
// once the node is an element.
Found FindByNS(const ZELDOMDocumentState* state, xmlNode* element, std::string_view uri, std::string_view localName)
{
    Found found;
    if (!element || element->type != XML_ELEMENT_NODE) return found;
    if (uri == ZELDOMNamespaces::kXMLNSNamespace) {
        // Without namespace awareness, declarations cannot be found by namespace, only by name.
        if (!state->NamespaceAware()) return found;
        const std::string prefix(localName);
        // Local name "xmlns" means the default declaration, and any other is the declared prefix:
        // "a" finds xmlns:a.
        xmlNs* ns = ZELDOMNamespaces::DeclarationOn(element, localName == "xmlns" ? nullptr : XChars(prefix.c_str()));
        if (ns && ns->href && !state->IsLevel1(ns)) found.declaration = ns;
        return found;
    }
    for (xmlAttr* attr = element->properties; attr; attr = attr->next) {
        // An attribute set by name alone may hold a whole "p:a" as its name, so it has no
        // namespace or local name to compare.
        if (state->IsLevel1(attr)) continue;
        // An attribute without a namespace compares as the empty URI, so an empty `uri` finds it.
        const std::string_view attrURI = (attr->ns && attr->ns->href) ? Chars(attr->ns->href) : "";
        if (attrURI == uri && localName == Chars(attr->name)) {
            found.attr = attr;
            break;
        }
    }
    return found;
}

// The element is needed only for a declaration, since an xmlNs has no link back to its owner. An
// empty result gives null.
ZELIDOMNode_var Wrap(const Found& found, xmlNode* element, ZELDOMDocumentImpl* document)
{
    if (found.attr) return ZELDOMWrap(found.attr);
    if (found.declaration) return ZELDOMWrapDeclaration(found.declaration, element, document);
    return nullptr;
}

// Returns an attribute not yet on any element, which the caller must attach or free; null means
// that memory ran out.
xmlAttr* Create(xmlDoc* doc, const xmlChar* name, xmlNs* ns, const ZELUnicodeString& value)
{
    // The value is not passed here, because libxml2 would parse it for entity references; added as
    // a text node, "a&b" stays literal.
    xmlAttr* attr = xmlNewDocProp(doc, name, nullptr);
    if (!attr) return nullptr;
    attr->ns = ns;
    if (!value.IsEmpty()) {
        xmlNode* text = xmlNewDocTextLen(doc, XChars(value), static_cast<int>(value.GetLengthInByte()));
        if (!text) {
            xmlFreeProp(attr);
            return nullptr;
        }
        LinkChild(AsNode(attr), text, nullptr);
    }
    return attr;
}

void Attach(ZELDOMDocumentState* state, xmlNode* element, xmlAttr* attr, xmlAttr* before)
{
    // Linking comes first, since RegisterID does nothing for an attribute without a parent.
    LinkAttribute(element, attr, before);
    RegisterID(attr);
    if (state) state->Touch();
}

// Sets a declaration, an existing attribute or a new one, in that order of choice. An existing
// attribute keeps its node, so objects that stand for it see the new value.
HRESULT SetByName(ZELDOMDocumentImpl* document, xmlNode* element, const ZELUnicodeString& name,
                  const ZELUnicodeString& value)
{
    ZELDOMDocumentState* state = &document->State();
    if (IsDeclarationName(name.View())) {
        std::string storage;
        return Declare(state, element, DeclaredPrefix(name.View(), storage), value, nullptr) ? S_OK : E_OUTOFMEMORY;
    }
    Found found = FindByName(element, name.View());
    if (found.attr) return SetValue(state, found.attr, value);
    // The full name is stored without a namespace, prefix included, and the level 1 mark then
    // keeps FindByNS from matching it.
    xmlAttr* attr = Create(element->doc, XChars(name), nullptr, value);
    if (!attr) return E_OUTOFMEMORY;
    state->SetLevel1(attr, true);
    Attach(state, element, attr, nullptr);
    return S_OK;
}

HRESULT SetByNS(ZELDOMDocumentImpl* document, xmlNode* element, const ZELUnicodeString& uri,
                const ZELUnicodeString& qualifiedName, const ZELUnicodeString& value)
{
    std::string prefix, local;
    // Checks the name and splits it before any change, so a refused name leaves the element
    // untouched.
    HRESULT hr = ZELDOMNamespaces::CheckQualifiedName(uri, qualifiedName, true, prefix, local);
    if (FAILED(hr)) return hr;
    ZELDOMDocumentState* state = &document->State();
    if (uri.View() == ZELDOMNamespaces::kXMLNSNamespace) {
        // "xmlns" has no prefix and declares the default namespace; "xmlns:a" splits into "xmlns"
        // and "a" and declares "a".
        const xmlChar* declared = prefix.empty() ? nullptr : XChars(local.c_str());
        xmlNs* ns = Declare(state, element, declared, value, nullptr);
        if (!ns) return E_OUTOFMEMORY;
        // Declare marks by the document's awareness, but a declaration made by namespace must be
        // findable that way.
        state->SetLevel1(ns, false);
        return S_OK;
    }
    Found found = FindByNS(state, element, uri.View(), local);
    if (found.attr) {
        // The match ignored the prefix, so the attribute takes the one just given: setting q:a
        // over p:a with the same URI rebinds it for q.
        found.attr->ns = ZELDOMNamespaces::Resolve(state, element, prefix.c_str(), uri.CastToCharPtr());
        return SetValue(state, found.attr, value);
    }
    xmlNs* ns = ZELDOMNamespaces::Resolve(state, element, prefix.c_str(), uri.CastToCharPtr());
    xmlAttr* attr = Create(element->doc, XChars(local.c_str()), ns, value);
    if (!attr) return E_OUTOFMEMORY;
    state->SetLevel1(attr, false);
    Attach(state, element, attr, nullptr);
    return S_OK;
}

void Remove(ZELDOMDocumentImpl* document, xmlNode* element, const Found& found)
{
    ZELDOMDocumentState* state = &document->State();
    if (found.declaration) {
        RemoveDeclaration(state, element, found.declaration);
        return;
    }
    if (!found.attr) return;
    // Copied now, since the name is still needed after the attribute has left the element.
    const std::string name = QualifiedName(AsNode(found.attr));
    ZELDOMMutation::Detach(state, AsNode(found.attr));
    // Must follow the detaching: while the old attribute is still there, its name counts as
    // present and no default would be added.
    ApplyDefaults(state, element, &name);
    // Last, because the attribute may not be used once it has been handed over for collection.
    ZELDOMCollect(AsNode(found.attr), state);
}

// Every check on the node comes before the first change. A node already on this element is
// accepted as it is, with `replaced` null; one on another element is refused, so an attribute
// never has two owners.
HRESULT SetNode(ZELDOMDocumentImpl* document, xmlNode* element, const ZELIDOMNode_var& attribute, bool byNamespace,
                ZELIDOMNode_var& replaced)
{
    replaced = nullptr;
    if (!attribute) return ZELDOMNullArgument("the attribute");
    ZELDOMNodeCore* core = ZELDOMCoreOf(attribute);
    if (!core || core->Document() != document)
        return ZELDOMFail(ZELDOM_WRONG_DOCUMENT_ERR, "the attribute belongs to another document");
    if (core->NodeType() != ZELDOM_ATTRIBUTE_NODE)
        return ZELDOMFail(ZELDOM_HIERARCHY_REQUEST_ERR, "only attributes can be set as attributes");
    ZELDOMDocumentState* state = &document->State();

    if (xmlNs* ns = core->Namespace()) {
        if (core->NamespaceOwner() == element) return S_OK;
        if (core->NamespaceOwner())
            return ZELDOMFail(ZELDOM_INUSE_ATTRIBUTE_ERR, "the attribute belongs to another element");
        // Taken before Declare, which unbinds the object of the old declaration from the element
        // and puts the old structure in the store.
        ZELIDOMNode_var previous = Wrap(Found{nullptr, ZELDOMNamespaces::DeclarationOn(element, ns->prefix)},
                                        element, document);
        // Saved because Declare makes a new structure and marks it by the document's awareness,
        // not by this node's own mark.
        const bool level1 = state->IsLevel1(ns);
        xmlNs* fresh = Declare(state, element, ns->prefix, ZELUnicodeString(Chars(ns->href)), core);
        if (!fresh) return E_OUTOFMEMORY;
        state->SetLevel1(fresh, level1);
        replaced = std::move(previous);
        return S_OK;
    }

    xmlAttr* attr = AsAttr(core->Tree());
    if (attr->parent == element) return S_OK;
    if (attr->parent) return ZELDOMFail(ZELDOM_INUSE_ATTRIBUTE_ERR, "the attribute belongs to another element");
    Found existing;
    // An attribute made by name has no namespace to match, so even the namespace form compares its
    // qualified name.
    if (byNamespace && !state->IsLevel1(attr)) {
        const std::string_view uri = (attr->ns && attr->ns->href) ? Chars(attr->ns->href) : "";
        existing = FindByNS(state, element, uri, Chars(attr->name));
    } else {
        existing = FindByName(element, QualifiedName(AsNode(attr)));
    }
    ZELIDOMNode_var previous = Wrap(existing, element, document);
    // The replaced attribute leaves first, so an ID it held passes to the new one.
    xmlAttr* before = existing.attr ? existing.attr->next : nullptr;
    // The name lookup can yield a declaration instead of an attribute; it then has to leave
    // through the declaration's own removal.
    if (existing.declaration) Remove(document, element, existing);
    if (existing.attr) ZELDOMMutation::Detach(state, AsNode(existing.attr));
    // `before` is the old attribute's successor, so the new one takes its position.
    Attach(state, element, attr, before);
    if (existing.attr) ZELDOMCollect(AsNode(existing.attr), state);
    replaced = std::move(previous);
    return S_OK;
}

namespace {

// Finds the element's declaration that has attributes. libxml2 wants the name in two parts, so
// "p:e" is looked up as "e" with prefix "p".
xmlElement* ElementDeclaration(xmlDoc* doc, xmlNode* element)
{
    std::string qualified = QualifiedName(element);
    std::string prefix, local = qualified;
    const size_t colon = qualified.find(':');
    if (colon != std::string::npos) {
        prefix = qualified.substr(0, colon);
        local = qualified.substr(colon + 1);
    }
    // The internal subset comes first, as its declarations take precedence in XML.
    for (xmlDtd* dtd : {doc->intSubset, doc->extSubset}) {
        if (!dtd) continue;
        xmlElement* decl = xmlGetDtdQElementDesc(dtd, XChars(local.c_str()),
                                                 prefix.empty() ? nullptr : XChars(prefix.c_str()));
        // A declaration without attributes does not end the search, since the attribute list may
        // be in the other subset.
        if (decl && decl->attributes) return decl;
    }
    return nullptr;
}

}  // namespace

// Adds the DTD's default attributes that the element lacks. `onlyName` limits this to one
// qualified name, as after a removal; null means all of them.
void ApplyDefaults(ZELDOMDocumentState* state, xmlNode* element, const std::string* onlyName)
{
    xmlDoc* doc = element->doc;
    if (!doc || (!doc->intSubset && !doc->extSubset)) return;
    xmlElement* decl = ElementDeclaration(doc, element);
    if (!decl) return;
    // `nexth` links the attributes declared for one element.
    for (xmlAttribute* a = decl->attributes; a; a = a->nexth) {
        // Only plain and #FIXED defaults supply a value; #REQUIRED and #IMPLIED add no attribute.
        if (!a->defaultValue || (a->def != XML_ATTRIBUTE_NONE && a->def != XML_ATTRIBUTE_FIXED)) continue;
        if ((a->prefix && xmlStrEqual(a->prefix, XChars("xmlns"))) || (!a->prefix && xmlStrEqual(a->name, XChars("xmlns"))))
            continue;  // declarations by default are not attributes here
        std::string name = a->prefix ? std::string(Chars(a->prefix)) + ":" + Chars(a->name) : Chars(a->name);
        if (onlyName && name != *onlyName) continue;
        // An attribute that is already there wins over the default.
        if (FindByName(element, name)) continue;
        xmlNs* ns = nullptr;
        std::string attrName = name;
        if (a->prefix) {
            // With "p" bound, the default p:a gets its namespace and the name "a". Unbound, it
            // keeps the whole name "p:a" and is marked level 1 below.
            if (const xmlChar* uri = ZELDOMNamespaces::LookupURI(element, a->prefix)) {
                ns = ZELDOMNamespaces::Resolve(state, element, Chars(a->prefix), Chars(uri));
                attrName = Chars(a->name);
            }
        }
        xmlAttr* attr = Create(doc, XChars(attrName.c_str()), ns, ZELUnicodeString(Chars(a->defaultValue)));
        if (!attr) return;
        Attach(state, element, attr, nullptr);
        if (state) {
            // Makes GetSpecified report false until SetValue sets the flag again.
            state->SetSpecified(attr, false);
            if (!ns && a->prefix) state->SetLevel1(attr, true);
        }
    }
}

}  // namespace ZELDOMAttributes
