// What the traced identity tests share: a document parsed by the traced builder (the
// loader's, tracing on), the real node behind a debug node, a walk that reaches every
// node of a document once and most of them again by other routes, and the node
// descriptions of a trace by address.
#pragma once

#include <map>
#include <set>
#include <string>

#include "ZELBuilder.h"
#include "ZELDOM.h"

namespace ZELToolkitTest {

// The loader's builder with tracing on (fails the test when the module is missing).
ZELIXMLDOMDocumentBuilder_var TracedBuilder();
ZELIDOMDocument_var TracedParse(const std::string& path);

// The real node a debug node wraps (null for null).
ZELIDOMNode_var RealNodeOf(const ZELIDOMNode_var& debug);

// Visits every node below and including `node` once through its first child, next
// sibling, attribute map, and a document type's entity and notation maps, and reaches
// each again by its parent, its owner element, its attribute name, its name in a
// second map or its position in its parent's child list. Answers how many nodes it
// visited (every other route leads to one of those).
size_t WalkEveryRoute(const ZELIDOMNode_var& node);

// Every node description of a trace ("0x... -- TYPE -- detail"; the trace's detail
// must show the node type), by address. A
// description is taken as far as a receiver line and an argument line both show it
// unfolded (the first line, at most 63 characters), so each node has one text
// wherever it appears; lines of several threads may interleave.
std::map<std::string, std::set<std::string>> NodeDescriptions(const std::string& trace);

// The addresses that name more than one description, each with what it names.
std::string AddressesWithTwoDescriptions(const std::map<std::string, std::set<std::string>>& descriptions);

}  // namespace ZELToolkitTest
