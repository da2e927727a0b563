// Writing nodes as XML text: escaping, indentation, sorted attributes and the namespace declarations they need.
#include "ZELXMLSerializer.h"

#include <libxml/valid.h>

#include <algorithm>

#include "ZELError.h"
#include "common/ZELXMLEscaping.h"
#include "dom/ZELDOMAttributes.h"
#include "dom/ZELDOMDocumentImpl.h"
#include "dom/ZELDOMDocumentTypeImpl.h"
#include "dom/ZELDOMNamespaces.h"
#include "dom/ZELDOMNodeCore.h"
#include "dom/ZELDOMNodeFactory.h"
#include "dom/ZELDOMTree.h"

using namespace ZELDOMTree;

namespace {

// Carriage return goes out as a character reference because an XML reader turns a literal one into
// a line feed. Escaping '>' keeps "]]>" from appearing in character data, where XML forbids it.
// Working byte by byte is sound for UTF-8, since no byte of a multi-byte character equals an ASCII
// one.
void EscapeText(std::string& out, const char* text)
{
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        default: out += *p; break;
        }
    }
}

void EscapeAttribute(std::string& out, const char* text) { ZELAppendAttributeValue(out, text); }

// Blank means only the four XML whitespace characters, so a no-break space counts as content. A
// text node with null or empty content is blank; a CDATA section never is, even when it holds only
// spaces.
bool IsBlank(const xmlNode* node)
{
    if (node->type != XML_TEXT_NODE) return false;
    for (const xmlChar* p = node->content; p && *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    return true;
}

// Gives an empty string when the buffer cannot be allocated, so the caller writes nothing for the
// declaration and still succeeds.
std::string DumpDeclaration(xmlNode* node)
{
    std::string text;
    xmlBuffer* buffer = xmlBufferCreate();
    if (!buffer) return text;
    xmlNodeDump(buffer, node->doc, node, 0, 0);
    text = ZELDOMDocumentTypeImpl::Tidy(buffer);
    xmlBufferFree(buffer);
    return text;
}

}  // namespace

ZELXMLSerializer::ZELXMLSerializer(const ZELXMLWriteSettings& settings) : settings_(settings) {}

// Appends to `out` without clearing it. On success `out_` keeps pointing at the caller's string,
// but each call sets it again before use.
HRESULT ZELXMLSerializer::Write(ZELDOMNodeCore* node, std::string& out)
{
    if (!node) return ZELFail(E_INVALIDARG, "the node to write is not a node of this toolkit");
    out_ = &out;
    // Starting afresh lets one serializer write several nodes. Declarations on ancestors of the
    // written node are deliberately not in scope, so a subtree repeats those it relies on. "xml"
    // is bound from the start and therefore never needs declaring.
    scope_.assign(1, {"xml", ZELDOMNamespaces::kXMLNamespace});
    // libxml2's namespace and notation structures do not have the layout of xmlNode, so both are
    // settled before the switch on `tree->type`.
    if (xmlNs* ns = node->Namespace()) {
        out += ns->prefix ? "xmlns:" : "xmlns";
        out += Chars(ns->prefix);
        out += "=\"";
        EscapeAttribute(out, Chars(ns->href));
        out += '"';
        return S_OK;
    }
    if (xmlNotation* notation = node->Notation()) {
        xmlBuffer* buffer = xmlBufferCreate();
        if (!buffer) return E_OUTOFMEMORY;
        xmlDumpNotationDecl(buffer, notation);
        out += ZELDOMDocumentTypeImpl::Tidy(buffer);
        xmlBufferFree(buffer);
        return S_OK;
    }
    xmlNode* tree = node->Tree();
    switch (tree->type) {
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: WriteDocument(reinterpret_cast<xmlDoc*>(tree)); break;
    // Without indentation, or when the fragment holds real text, its children are written back to
    // back with their whitespace kept.
    case XML_DOCUMENT_FRAG_NODE: WriteSequence(tree, settings_.indentation > 0 && Indents(tree)); break;
    case XML_ATTRIBUTE_NODE:
        out += QualifiedName(tree);
        out += "=\"";
        WriteAttributeValue(AsAttr(tree));
        out += '"';
        break;
    case XML_ENTITY_DECL: out += DumpDeclaration(tree); break;
    default: WriteTree(tree, 0); break;
    }
    return S_OK;
}

void ZELXMLSerializer::WriteDocument(xmlDoc* doc)
{
    if (!settings_.omitXMLDeclaration) {
        *out_ += "<?xml version=\"";
        *out_ += doc->version ? Chars(doc->version) : "1.0";
        *out_ += "\" encoding=\"UTF-8\"";
        // Only an explicit "yes" is written: libxml2 uses 0 for "no" and negative values when
        // nothing was declared, and a reader treats both alike.
        if (doc->standalone == 1) *out_ += " standalone=\"yes\"";
        *out_ += "?>\n";
    }
    for (xmlNode* n = FirstChild(AsNode(doc)); n; n = NextSibling(n)) {
        WriteTree(n, 0);
        *out_ += '\n';
    }
}

// The line feed goes before each node but the first written, so none trails. A skipped blank
// leaves `first` set, so leading whitespace does not produce an empty line.
void ZELXMLSerializer::WriteSequence(xmlNode* parent, bool separateLines)
{
    bool first = true;
    for (xmlNode* n = FirstChild(parent); n; n = NextSibling(n)) {
        if (separateLines && IsBlank(n)) continue;
        if (separateLines && !first) *out_ += '\n';
        WriteTree(n, 0);
        first = false;
    }
}

void ZELXMLSerializer::NewLine(uint32_t depth)
{
    *out_ += '\n';
    // With an indentation of 4 and a depth of 2, the character is written 8 times.
    for (uint32_t i = 0; i < depth * settings_.indentation; ++i) *out_ += settings_.indentationCharacter.View();
}

// Whitespace alone is not enough: "<a> </a>" gives false and keeps its space, "<a> <b/> </a>"
// gives true, and "<a>x<b/></a>" gives false. Only direct children count, so an indented element
// may hold one that is written as it stands.
bool ZELXMLSerializer::Indents(xmlNode* element) const
{
    bool markup = false;
    for (xmlNode* n = FirstChild(element); n; n = NextSibling(n)) {
        switch (n->type) {
        case XML_ELEMENT_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE: markup = true; break;
        case XML_TEXT_NODE:
            if (!IsBlank(n)) return false;
            break;
        default: return false;
        }
    }
    return markup;
}

// Returns null when only blanks remain. Use it only on children of an element that Indents
// accepted; elsewhere it would drop content.
xmlNode* ZELXMLSerializer::SkipBlank(xmlNode* node) const
{
    while (node && IsBlank(node)) node = NextSibling(node);
    return node;
}

// Walks the subtree with its own stack rather than by recursion, so deep nesting uses heap memory
// instead of call stack. With an indentation of 2, an element a holding an empty b gives "<a>", a
// line feed, two spaces, "<b/>", a line feed and "</a>".
void ZELXMLSerializer::WriteTree(xmlNode* root, uint32_t depth)
{
    struct Frame {
        xmlNode* element;
        uint32_t depth;
        bool indent;
        // Size of `scope_` before this element's bindings; cutting back to it at the end tag hides
        // them from following siblings.
        size_t scope;
        // The end tag must repeat the name OpenTag returned, because a made-up prefix cannot be
        // read back from the node.
        std::string name;
    };
    std::vector<Frame> stack;
    xmlNode* node = root;
    uint32_t level = depth;
    for (;;) {
        if (node->type == XML_ELEMENT_NODE) {
            // Taken before OpenTag, which pushes this element's bindings.
            const size_t mark = scope_.size();
            std::string name = OpenTag(node);
            const bool indent = settings_.indentation > 0 && Indents(node);
            xmlNode* first = FirstChild(node);
            if (indent) first = SkipBlank(first);
            // An element with no children takes the short form. An indented one always gets past
            // this, since Indents requires at least one markup child.
            if (!first) {
                *out_ += "/>";
                scope_.resize(mark);
            } else {
                *out_ += '>';
                stack.push_back({node, level, indent, mark, std::move(name)});
                if (indent) NewLine(level + 1);
                node = first;
                ++level;
                continue;
            }
        } else {
            WriteLeaf(node);
        }
        // Up to the next node to write.
        for (;;) {
            // Tested before looking for a sibling, so the walk ends with the root and never runs
            // on into the nodes beside it.
            if (stack.empty()) return;
            Frame& frame = stack.back();
            xmlNode* next = NextSibling(node);
            if (frame.indent) next = SkipBlank(next);
            if (next) {
                if (frame.indent) NewLine(frame.depth + 1);
                node = next;
                level = frame.depth + 1;
                break;
            }
            if (frame.indent) NewLine(frame.depth);
            *out_ += "</";
            *out_ += frame.name;
            *out_ += '>';
            scope_.resize(frame.scope);
            // The closed element becomes the current node, so the next round looks for its sibling
            // in the parent's frame. `frame` refers into the stack, so everything needed from it
            // is read before the pop.
            node = frame.element;
            level = frame.depth;
            stack.pop_back();
        }
    }
}

// Comments and processing instructions are written verbatim, because XML recognises no escapes
// inside them. Node types not listed write nothing.
void ZELXMLSerializer::WriteLeaf(xmlNode* node)
{
    std::string& out = *out_;
    switch (node->type) {
    case XML_TEXT_NODE: EscapeText(out, Chars(node->content)); break;
    case XML_CDATA_SECTION_NODE: {
        // "]]>" cannot stand in a section: it ends one and starts the next.
        std::string text = Chars(node->content);
        static const std::string kSplit = "]]]]><![CDATA[>";
        // "a]]>b" becomes one section holding "a]]" and another holding ">b". The search resumes
        // after the whole replacement because that text itself contains "]]>"; starting again at
        // `at` would never end.
        for (size_t at = text.find("]]>"); at != std::string::npos; at = text.find("]]>", at + kSplit.size()))
            text.replace(at, 3, kSplit);
        out += "<![CDATA[";
        out += text;
        out += "]]>";
        break;
    }
    case XML_COMMENT_NODE:
        out += "<!--";
        out += Chars(node->content);
        out += "-->";
        break;
    case XML_PI_NODE:
        out += "<?";
        out += Chars(node->name);
        // The separating space is written only when there is data, so an empty instruction ends
        // right after its target.
        if (node->content && *node->content) {
            out += ' ';
            out += Chars(node->content);
        }
        out += "?>";
        break;
    case XML_ENTITY_REF_NODE:
        out += '&';
        out += Chars(node->name);
        out += ';';
        break;
    case XML_DTD_NODE: WriteDocumentType(reinterpret_cast<xmlDtd*>(node)); break;
    default: break;
    }
}

void ZELXMLSerializer::WriteDocumentType(xmlDtd* dtd)
{
    std::string& out = *out_;
    out += "<!DOCTYPE ";
    out += Chars(dtd->name);
    // In libxml2 ExternalID is the public identifier. XML requires a system literal after it, so
    // both are written here, while a system identifier alone takes the SYSTEM form.
    if (dtd->ExternalID) {
        out += " PUBLIC \"";
        out += Chars(dtd->ExternalID);
        out += "\" \"";
        out += Chars(dtd->SystemID);
        out += '"';
    } else if (dtd->SystemID) {
        out += " SYSTEM \"";
        out += Chars(dtd->SystemID);
        out += '"';
    }
    // The brackets appear only when there are declarations to put between them.
    const ZELUnicodeString subset = ZELDOMDocumentTypeImpl::DeclarationsText(dtd);
    if (!subset.IsEmpty()) {
        out += " [\n";
        out += subset.View();
        out += ']';
    }
    out += '>';
}

// An attribute's value is a list of text and entity reference nodes. Each text piece is escaped on
// its own, and an attribute without children yields an empty value.
void ZELXMLSerializer::WriteAttributeValue(xmlAttr* attr)
{
    for (xmlNode* child = attr->children; child; child = child->next) {
        if (child->type == XML_ENTITY_REF_NODE) {
            *out_ += '&';
            *out_ += Chars(child->name);
            *out_ += ';';
        } else {
            EscapeAttribute(*out_, Chars(child->content));
        }
    }
}

// Searches from the innermost binding outwards, so redeclared prefixes shadow outer ones. An
// unbound default gives "", the same as xmlns="", while any other unbound prefix gives null. The
// pointer refers into `scope_` and must not be used after a binding is added or removed.
const char* ZELXMLSerializer::Lookup(const std::string& prefix) const
{
    for (auto it = scope_.rbegin(); it != scope_.rend(); ++it)
        if (it->first == prefix) return it->second.c_str();
    return prefix.empty() ? "" : nullptr;
}

// Tries ns1, ns2 and so on. A name bound anywhere in scope is passed over even if its URI is
// different, so a made-up prefix never shadows an existing one: with ns1 in scope the result is
// ns2.
std::string ZELXMLSerializer::MakePrefix(const std::vector<std::pair<std::string, std::string>>& declared) const
{
    for (int i = 1;; ++i) {
        std::string candidate = "ns" + std::to_string(i);
        const bool taken = Lookup(candidate) ||
                           std::any_of(declared.begin(), declared.end(), [&](const auto& d) { return d.first == candidate; });
        if (!taken) return candidate;
    }
}

// Works in two stages: first it settles every prefix, collecting the declarations that are
// missing, then it writes the tag. The tag is left without its closing '>' because WriteTree
// decides between ">" and "/>". New bindings stay in `scope_` for the children until WriteTree
// removes them.
std::string ZELXMLSerializer::OpenTag(xmlNode* element)
{
    // Declarations made on the element: its namespace declarations, and attributes
    // named like declarations (made by Level 1 methods).
    std::vector<std::pair<std::string, std::string>> declared;
    for (xmlNs* ns = element->nsDef; ns; ns = ns->next)
        if (ns->href) declared.emplace_back(Chars(ns->prefix), Chars(ns->href));
    for (xmlAttr* attr = element->properties; attr; attr = attr->next) {
        if (attr->ns) continue;
        const std::string_view name = Chars(attr->name);
        if (name == "xmlns") declared.emplace_back("", std::string(ZELDOMAttributes::Value(attr).View()));
        else if (name.substr(0, 6) == "xmlns:")
            declared.emplace_back(std::string(name.substr(6)), std::string(ZELDOMAttributes::Value(attr).View()));
    }
    // Marks where the real declarations end in `declared`. The filter on `href` must match the one
    // that filled the list, or the split would fall in the wrong place.
    size_t fromNsDef = 0;
    for (xmlNs* ns = element->nsDef; ns; ns = ns->next)
        if (ns->href) ++fromNsDef;
    for (const auto& d : declared) scope_.push_back(d);
    std::vector<std::pair<std::string, std::string>> added;
    // Keeps three lists in step: `added` for output, `declared` to detect a prefix already used on
    // this element, and `scope_` for Lookup.
    auto declare = [&](const std::string& prefix, const std::string& uri) {
        added.emplace_back(prefix, uri);
        declared.emplace_back(prefix, uri);
        scope_.emplace_back(prefix, uri);
    };
    auto declaredHere = [&](const std::string& prefix) {
        return std::any_of(declared.begin(), declared.end(), [&](const auto& d) { return d.first == prefix; });
    };

    std::string name;
    if (element->ns && element->ns->href) {
        std::string prefix = Chars(element->ns->prefix);
        const std::string uri = Chars(element->ns->href);
        const char* bound = Lookup(prefix);
        if (!bound || uri != bound) {
            // A prefix cannot be declared twice on one element. If p is declared here as u1 but
            // the element is in u2, it is written as ns1:name with xmlns:ns1="u2". A binding from
            // an ancestor is simply overridden.
            if (declaredHere(prefix)) prefix = MakePrefix(declared);
            declare(prefix, uri);
        }
        name = prefix.empty() ? Chars(element->name) : prefix + ":" + Chars(element->name);
    } else {
        name = Chars(element->name);
        const bool prefixed = name.find(':') != std::string::npos;
        // An unprefixed element in no namespace would fall into an inherited default, so below
        // xmlns="u" it gets xmlns="".
        if (!prefixed && *Lookup("") && !declaredHere("")) declare("", "");
    }

    struct Item {
        std::string name;
        xmlAttr* attr;       // null for a declaration
        std::string value;   // a declaration's URI
    };
    std::vector<Item> items;
    size_t index = 0;
    for (const auto& d : declared) {
        // Entries past this point came from attributes named like declarations. Those are written
        // with the attributes below, and adding them here would write them twice.
        if (index++ >= fromNsDef) break;
        items.push_back({d.first.empty() ? "xmlns" : "xmlns:" + d.first, nullptr, d.second});
    }
    std::vector<Item> attributes;
    const ZELDOMDocumentImpl* document = ZELDOMDocumentOf(element);
    for (xmlAttr* attr = element->properties; attr; attr = attr->next) {
        // A default the DTD supplies is left to the DTD.
        if (document && !document->State().IsSpecified(attr)) continue;
        std::string attrName = Chars(attr->name);
        if (attr->ns && attr->ns->href) {
            const std::string uri = Chars(attr->ns->href);
            std::string prefix = Chars(attr->ns->prefix);
            // XML reserves the prefix "xml" for this URI, so it is used whatever prefix the node
            // stores, and no declaration is needed.
            if (uri == ZELDOMNamespaces::kXMLNamespace) {
                prefix = "xml";
            } else if (prefix.empty() || !Lookup(prefix) || uri != Lookup(prefix)) {
                if (!prefix.empty() && !declaredHere(prefix)) {
                    declare(prefix, uri);
                } else {
                    // Any prefix in scope for the URI will do; else a new one.
                    prefix.clear();
                    // The default namespace does not apply to attributes, so empty prefixes are
                    // passed over. The Lookup test rejects shadowed bindings: if an outer p means
                    // u but an inner p means v, p cannot stand for u.
                    for (auto it = scope_.rbegin(); it != scope_.rend() && prefix.empty(); ++it)
                        if (!it->first.empty() && it->second == uri && Lookup(it->first) == it->second) prefix = it->first;
                    if (prefix.empty()) {
                        prefix = MakePrefix(declared);
                        declare(prefix, uri);
                    }
                }
            }
            attrName = prefix + ":" + attrName;
        }
        // Held back in a separate list because a later attribute may still add a declaration, and
        // declarations go before the attributes.
        attributes.push_back({attrName, attr, std::string()});
    }
    for (const auto& a : added) items.push_back({a.first.empty() ? "xmlns" : "xmlns:" + a.first, nullptr, a.second});
    for (Item& a : attributes) items.push_back(std::move(a));
    // Compares the names as written, prefix included, byte by byte, so declarations mix with
    // attributes: "id" comes before "xmlns:a", and "z" after it.
    if (settings_.sortAttributes)
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });

    std::string& out = *out_;
    out += '<';
    out += name;
    for (const Item& item : items) {
        out += ' ';
        out += item.name;
        out += "=\"";
        if (item.attr) WriteAttributeValue(item.attr);
        else EscapeAttribute(out, item.value.c_str());
        out += '"';
    }
    return name;
}
