// Everything a client can read of a document, as one text, with the DOM's own
// agreements checked on the way.
//
// The walk asks every node of the tree (in document order, by first child and next
// sibling) for what its interfaces answer: type, names, value, namespace, the data of
// character data, the target of an instruction, a document type's identifiers and its
// entity and notation maps (entities with their content), an element's attribute map and
// each attribute with its children. Then it reads the document through its collections
// and cursors: the child list of every node, GetElementsByTagName("*") and its
// namespace form, a node iterator and a tree walker with the same mask, forwards and
// back.
//
// The text holds answers, never addresses, so the walk of a traced document and the
// walk of the same document untraced give the same text. Where two routes must reach
// the same node (a child list and the siblings, an attribute and its owner, the
// iterator, the walker and the tree, a cursor forwards and backwards) the walk compares
// the real nodes behind them and aborts on a difference. It holds every node it has
// seen, so a node keeps its object for the whole walk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZELDOM.h"

class ZELFuzzDOMTranscript {
public:
    // What the cursors show, and whether they enter entity references.
    ZELFuzzDOMTranscript(uint32_t whatToShow, bool expandEntityReferences);
    ZELFuzzDOMTranscript(const ZELFuzzDOMTranscript&) = delete;
    ZELFuzzDOMTranscript& operator=(const ZELFuzzDOMTranscript&) = delete;

    std::string Of(const ZELIDOMDocument_var& document);

private:
    struct Seen {
        ZELIDOMNode_var real;     // the node behind, held for the walk
        int32_t type = 0;
        bool inReference = false;  // below an entity reference
    };

    void Describe(const ZELIDOMNode_var& node, int depth);
    void DescribeAttributes(const ZELIDOMNode_var& element, int depth);
    void DescribeDeclarations(const ZELIDOMNode_var& doctype, int depth);
    void DescribeMap(const ZELIDOMNamedNodeMap_var& map, const char* what, int depth, bool withContent);
    void CheckChildren(const ZELIDOMNode_var& node, const std::vector<ZELIDOMNode_var>& children);
    void WalkTree(const ZELIDOMNode_var& root, bool declarationContent, int depth);
    void ReadCollections(const ZELIDOMDocument_var& document);
    void ReadCursors(const ZELIDOMDocument_var& document);
    void Line(int depth, const std::string& text);

    uint32_t whatToShow_;
    bool expand_;
    std::string text_;
    std::vector<Seen> tree_;          // the document's nodes in document order
    std::vector<ZELIDOMNode_var> held_;  // every other node seen
};
