// XPath expressions from the input, evaluated on a fixed document through the traced
// nodes and through the real nodes behind them.
//
// Control bytes: two for the trace detail, one choosing the context node (the document,
// an element, an attribute, a text, a comment, an instruction, an entity reference, a
// namespace declaration) and whether the prefixes p, q and x are bound; the rest is the
// expression.
//
// Checked: compiling, evaluating as a list, as a single node and as any value give the
// same results traced and real, and the traced results are debug nodes around exactly
// the nodes the real evaluation selects, in the same order; a value of any kind says
// the same as the list does (a node-set: the same nodes; anything else: what the
// list's refusal says it is); the expression and the prefixes read back as they were
// given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ZELFuzzFactories.h"
#include "ZELFuzzSupport.h"
#include "ZELXPath.h"

namespace {

const char kDocument[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE r [<!ATTLIST e id ID #IMPLIED><!ENTITY ent \"entity <b>text</b>\">]>\n"
    "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" xmlns:q=\"urn:x&amp;y\" a=\"1\" p:a=\"2\">"
    "<!-- first --><?pi data?>"
    "<e id=\"e1\" q:b=\"3\">one<![CDATA[two]]>&ent;</e>"
    "<p:e id=\"e2\"><q:f xml:lang=\"en\">three</q:f><f/>four</p:e>"
    "<e id=\"e3\" xmlns=\"\"><g>5</g><g>6</g><!-- last --></e>"
    "</r>\n";

struct Fixture {
    ZELIDOMDocument_var traced;
    std::vector<ZELIDOMNode_var> contexts;  // traced nodes
};

// Parses the document once through the traced builder and picks the contexts with
// the real toolkit's own XPath (untraced).
const Fixture& TheFixture()
{
    static const Fixture fixture = [] {
        Fixture made;
        const std::string& path = ZELFuzzScratchFile(kDocument);
        ZELFuzzCheck(SUCCEEDED(ZELFuzzTracedFactories().builder->Parse(ZELUnicodeString(path.c_str()), made.traced,
                                                      ZELListValZELUnicodeString(), ZELListValZELUnicodeString(),
                                                      nullptr, nullptr)),
                     "the fixed document parses");
        const char* const paths[] = {"/",         "/*",         "/*/@a",        "//*[@id='e1']/text()",
                                     "//comment()", "//processing-instruction()", "//*[@id='e1']",
                                     "/*/namespace::q", "//*[local-name()='f'][1]"};
        const ZELIDOMNode_var document(made.traced);
        for (const char* expression : paths) {
            ZELIXMLXPathFactory_var factory(document);
            ZELIXMLXPathExpression_var compiled;
            ZELIDOMNode_var node;
            ZELFuzzCheck(factory && SUCCEEDED(factory->CreateExpression(expression, compiled)) &&
                             SUCCEEDED(compiled->EvaluateAsNode(node)) && node,
                         "a context of the fixed document is found", expression);
            made.contexts.push_back(node);
        }
        // XPath never selects an entity reference itself: the last child of e1 is one.
        ZELIDOMNode_var reference;
        made.contexts[6]->GetLastChild(reference);
        ZELFuzzCheck(static_cast<bool>(reference), "the fixed document has an entity reference");
        made.contexts[6] = reference;
        return made;
    }();
    return fixture;
}

struct Evaluation {
    HRESULT compiled = S_OK, listed = S_OK, single = S_OK, evaluated = S_OK;
    std::string error;
    std::vector<ZELIDOMNode_var> nodes;  // the real nodes selected
    ZELIDOMNode_var node;
    uint32_t length = 0;
    ZELXPathResultType type = 0;           // what Evaluate gave
    std::string value;                     // its text
    std::vector<ZELIDOMNode_var> valueNodes;  // its node-set's real nodes
};

// The real nodes of a list.
std::vector<ZELIDOMNode_var> RealNodes(const ZELIDOMNodeList_var& list, uint32_t* length = nullptr)
{
    std::vector<ZELIDOMNode_var> nodes;
    uint32_t count = 0;
    if (list) list->GetLength(count);
    for (uint32_t i = 0; i < count; ++i) {
        ZELIDOMNode_var item;
        list->Item(i, item);
        nodes.push_back(ZELFuzzRealNode(item));
    }
    if (length) *length = count;
    return nodes;
}

Evaluation Evaluate(const ZELIDOMNode_var& context, const ZELUnicodeString& expression, bool bind)
{
    Evaluation result;
    ZELIXMLXPathFactory_var factory(context);
    ZELFuzzCheck(static_cast<bool>(factory), "every node offers the XPath factory");
    ZELIXMLXPathExpression_var compiled;
    result.compiled = factory->CreateExpression(expression, compiled);
    if (FAILED(result.compiled)) {
        result.error = ZELFuzzLastError(result.compiled);
        return result;
    }
    ZELUnicodeString readBack;
    compiled->GetExpression(readBack);
    ZELFuzzCheck(readBack == expression, "an expression reads back as it was given");
    if (bind) {
        ZELListValZELUnicodeString prefixes, uris, prefixesBack, urisBack;
        for (const char* prefix : {"p", "q", "x"}) prefixes.Append(prefix);
        for (const char* uri : {"urn:p", "urn:x&y", "urn:d"}) uris.Append(uri);
        ZELFuzzCheck(SUCCEEDED(compiled->SetNamespacePrefixes(prefixes, uris)), "prefixes can be bound");
        compiled->GetNamespacePrefixes(prefixesBack, urisBack);
        ZELFuzzCheck(prefixesBack.Size() == 3 && urisBack.Size() == 3 && urisBack[2] == "urn:x&y",
                     "bound prefixes read back");
    }
    ZELIDOMNodeList_var list;
    result.listed = compiled->EvaluateAsNodeList(list);
    if (SUCCEEDED(result.listed) && list) result.nodes = RealNodes(list, &result.length);
    ZELUnicodeString value;
    ZELIDOMNodeList_var valueList;
    result.evaluated = compiled->Evaluate(result.type, value, valueList);
    result.value = value.View();
    result.valueNodes = RealNodes(valueList);
    ZELIDOMNode_var node;
    result.single = compiled->EvaluateAsNode(node);
    result.node = ZELFuzzRealNode(node);
    if (FAILED(result.listed)) result.error = ZELFuzzLastError(result.listed);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZELFuzzInitializeWholeStack();
    TheFixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZELFuzzInput input(data, size);
    ZELFuzzApplyTraceSettings(input);
    const uint8_t choice = input.Byte();
    const ZELUnicodeString expression(input.Rest());
    const Fixture& fixture = TheFixture();
    const ZELIDOMNode_var& tracedContext = fixture.contexts[choice % fixture.contexts.size()];
    const bool bind = (choice & 0x80) != 0;

    const Evaluation traced = Evaluate(tracedContext, expression, bind);
    const Evaluation real = Evaluate(ZELFuzzRealNode(tracedContext), expression, bind);
    const std::string context = ZELFuzzText(expression) + "\n" + ZELFuzzHex(real.compiled) + " " +
                                ZELFuzzHex(real.listed) + " " + real.error;
    ZELFuzzCheck(traced.compiled == real.compiled && traced.listed == real.listed && traced.single == real.single &&
                     traced.error == real.error,
                 "tracing changes no XPath verdict",
                 ZELFuzzHex(traced.compiled) + " " + ZELFuzzHex(traced.listed) + " " + traced.error + "\nagainst " +
                     context);
    ZELFuzzCheck(traced.length == real.length && traced.nodes.size() == real.nodes.size(),
                 "traced and real select as many nodes", context);
    for (size_t i = 0; i < real.nodes.size(); ++i)
        ZELFuzzCheck(traced.nodes[i] == real.nodes[i], "traced and real select the same nodes in the same order",
                     context + "\nat " + std::to_string(i));
    ZELFuzzCheck(traced.node == real.node, "traced and real select the same single node", context);
    ZELFuzzCheck(traced.evaluated == real.evaluated && traced.type == real.type && traced.value == real.value &&
                     traced.valueNodes == real.valueNodes,
                 "traced and real evaluate to the same value", context);
    if (SUCCEEDED(real.compiled) && SUCCEEDED(real.evaluated)) {
        const bool nodeSet = real.type == ZELXPathResultTypes::NodeSet;
        ZELFuzzCheck(nodeSet == SUCCEEDED(real.listed), "a node-set exactly when the list is taken", context);
        if (nodeSet) ZELFuzzCheck(real.valueNodes == real.nodes && real.value.empty(), "a node-set's nodes", context);
        else ZELFuzzCheck(real.valueNodes.empty() && real.type >= ZELXPathResultTypes::Boolean &&
                              real.type <= ZELXPathResultTypes::String,
                          "a value of another kind", context);
    }
    if (SUCCEEDED(real.listed) && SUCCEEDED(real.single))
        ZELFuzzCheck(real.nodes.empty() ? !real.node : real.node == real.nodes.front(),
                     "the single node is the first of the list", context);
    return 0;
}
