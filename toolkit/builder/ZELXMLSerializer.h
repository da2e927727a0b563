// Writing a node as XML text (UTF-8), the way the builder's Write gives it.
//
// - An element is written with its subtree and no line feed after it; a document
//   with its XML declaration (unless omitted), each top-level node on its own line.
// - With an indentation, every child of an element whose content is only elements,
//   comments and processing instructions (whitespace-only text between them is
//   dropped) goes on its own line, indented by the count times the character per
//   level. An element with other text, a CDATA section or an entity reference among
//   its children is written as it is: indenting would change its content.
// - Namespaces: the declarations of each element are written, and any a node needs
//   but does not find in scope are added (nodes made by CreateElementNS, or moved away
//   from their declarations), so the text is namespace-well-formed on its own.
// - Attributes, declarations included, in the element's order, or sorted by name.
// - Text escapes & < > (and carriage return); attribute values also " tab and line
//   feed; entity references are written as references.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <utility>
#include <vector>

#include "ZELXMLBuilderOptions.h"

class ZELDOMNodeCore;

class ZELXMLSerializer {
public:
    explicit ZELXMLSerializer(const ZELXMLWriteSettings& settings);

    // The text of `node`; E_INVALIDARG for a node of another implementation.
    HRESULT Write(ZELDOMNodeCore* node, std::string& out);

private:
    void WriteDocument(xmlDoc* doc);
    void WriteSequence(xmlNode* parent, bool separateLines);
    void WriteTree(xmlNode* root, uint32_t depth);
    void WriteLeaf(xmlNode* node);
    void WriteDocumentType(xmlDtd* dtd);
    // Writes "<name attributes" and the declarations the element needs; returns the
    // name written (its prefix may be one the serializer made up).
    std::string OpenTag(xmlNode* element);
    void WriteAttributeValue(xmlAttr* attr);
    void NewLine(uint32_t depth);
    bool Indents(xmlNode* element) const;
    xmlNode* SkipBlank(xmlNode* node) const;

    const char* Lookup(const std::string& prefix) const;
    std::string MakePrefix(const std::vector<std::pair<std::string, std::string>>& declared) const;

    ZELXMLWriteSettings settings_;
    std::string* out_ = nullptr;
    // Prefix bindings in scope, innermost last ("" is the default namespace).
    std::vector<std::pair<std::string, std::string>> scope_;
};
