// zelxmltrace xpath FILE EXPR: the expression evaluated on the document element, with
// the prefixes it declares (and --ns) bound. The nodes of a node-set are each walked
// with their subtree and, with -o, written one per line; no node at all is said on
// standard error. A number, a string or a boolean goes to -o as xmllint --xpath prints
// it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ZELDocumentWalk.h"
#include "ZELTraceToolBuilder.h"
#include "ZELTraceToolContext.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolReport.h"
#include "ZELXPath.h"

namespace {

using Bindings = std::vector<std::pair<std::string, std::string>>;

// The prefixes the document element declares ("xmlns:p" attributes; XPath 1.0 has no
// default namespace, so "xmlns" is left out), asked through the DOM like everything
// else, so a traced run shows where they come from. Those --ns binds are skipped.
int DeclaredPrefixes(const ZELIDOMElement_var& root, const Bindings& given, Bindings& declared)
{
    ZELIDOMNamedNodeMap_var attributes;
    HRESULT hr = root->GetAttributes(attributes);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMNode::GetAttributes");
    int32_t length = 0;
    // Without an attribute map, length stays 0, so the loop is skipped and the result is Done with
    // nothing declared.
    if (attributes) {
        hr = attributes->GetLength(length);
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMNamedNodeMap::GetLength");
    }
    for (int32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var attribute;
        hr = attributes->Item(i, attribute);
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMNamedNodeMap::Item");
        if (!attribute) continue;
        ZELUnicodeString name;
        hr = attribute->GetNodeName(name);
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMNode::GetNodeName");
        constexpr std::string_view kDeclaration = "xmlns:";
        // A name shorter than six characters is safe here: substr gives what there is, so plain
        // "xmlns" compares unequal and is skipped, while "xmlns:a" passes and leaves the prefix
        // "a".
        if (name.View().substr(0, kDeclaration.size()) != kDeclaration) continue;
        const std::string prefix(name.View().substr(kDeclaration.size()));
        if (std::any_of(given.begin(), given.end(), [&](const auto& g) { return g.first == prefix; })) continue;
        ZELUnicodeString uri;
        hr = attribute->GetNodeValue(uri);
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMNode::GetNodeValue");
        declared.emplace_back(prefix, std::string(uri.View()));
    }
    return ZELTraceToolExit::Done;
}

// A value other than a node-set, as xmllint --xpath prints it: a number as printf's %g
// does (Infinity, -Infinity and NaN by name), a boolean as true or false, a string as it
// is; each ended by a line break. `value` is the value as XPath's string() gives it.
std::string AsXmllintPrintsIt(ZELXPathResultType type, const std::string& value)
{
    if (type != ZELXPathResultTypes::Number) return value + "\n";
    const double number = std::strtod(value.c_str(), nullptr);
    if (std::isnan(number)) return "NaN\n";
    if (std::isinf(number)) return number > 0 ? "Infinity\n" : "-Infinity\n";
    char text[40];
    std::snprintf(text, sizeof text, "%g\n", number);
    return text;
}

}  // namespace

int ZELRunXPathCommand(const ZELTraceToolContext& context)
{
    ZELIXMLDOMDocumentBuilder_var builder;
    ZELIDOMDocument_var document;
    int status = ZELLoadBuilderAndParse(context, context.Operand(0), builder, document);
    if (status != ZELTraceToolExit::Done) return status;

    ZELIDOMElement_var root;
    HRESULT hr = document->GetDocumentElement(root);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMDocument::GetDocumentElement");
    const ZELIXMLXPathFactory_var factory(root);
    if (!factory) return ZELReportFailure("the document element offers no XPath factory");
    ZELIXMLXPathExpression_var expression;
    hr = factory->CreateExpression(ZELUnicodeString(context.Operand(1).c_str()), expression);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXPathFactory::CreateExpression");

    // The last "--ns p=..." of a prefix counts.
    Bindings bindings;
    for (const auto& given : context.options.namespaces) {
        auto same = std::find_if(bindings.begin(), bindings.end(), [&](const auto& b) { return b.first == given.first; });
        if (same == bindings.end()) bindings.push_back(given);
        else same->second = given.second;
    }
    Bindings declared;
    status = DeclaredPrefixes(root, bindings, declared);
    if (status != ZELTraceToolExit::Done) return status;
    bindings.insert(bindings.begin(), declared.begin(), declared.end());
    if (!bindings.empty()) {
        const ZELParallelLists lists(bindings);
        hr = expression->SetNamespacePrefixes(lists.names, lists.values);
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXPathExpression::SetNamespacePrefixes");
    }

    ZELXPathResultType type = 0;
    ZELUnicodeString value;
    ZELIDOMNodeList_var nodes;
    hr = expression->Evaluate(type, value, nodes);
    if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLXPathExpression::Evaluate");
    if (type != ZELXPathResultTypes::NodeSet) return context.output.Write(AsXmllintPrintsIt(type, std::string(value.View())));

    uint32_t length = 0;
    if (nodes) {
        hr = nodes->GetLength(length);
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMNodeList::GetLength");
    }
    if (length == 0) ZELReportNote("\"" + context.Operand(1) + "\" selects no node");
    const ZELParallelLists options(context.options.writeOptions);
    std::string written;
    for (uint32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var node;
        hr = nodes->Item(i, node);
        if (FAILED(hr)) return ZELReportRejected(hr, "ZELIDOMNodeList::Item");
        if (!node) continue;
        ZELDocumentWalk walk;
        hr = walk.WalkSubtree(node);
        if (FAILED(hr)) return ZELReportRejectedWalk(hr, walk);
        if (context.output.Wanted()) {
            ZELUnicodeString text;
            hr = builder->Write(node, text, options.names, options.values);
            if (FAILED(hr)) return ZELReportRejected(hr, "ZELIXMLDOMDocumentBuilder::Write");
            written.append(text.View());
            written.push_back('\n');
        }
    }
    return context.output.Write(written);
}
