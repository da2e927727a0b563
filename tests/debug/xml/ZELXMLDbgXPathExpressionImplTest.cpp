// XPath through debug nodes: CreateExpression on a debug node, and the debug
// expression, whose header names the expression and whose results come back as debug
// nodes and lists.
#include "ZELXMLDbgXPathExpressionImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../dom/ZELDOMTestSupport.h"
#include "ZELDOMDbgElementImpl.h"
#include "ZELDeclaredOperations.h"

namespace {

// Puts scripted fakes behind debug wrappers, calls through the wrapper and compares three things:
// the printed trace, the HRESULT and what the client's outs hold afterwards. The CreateExpression
// tests start from a debug node whose real node may or may not offer an XPath factory. The rest
// start from Expression, which pairs one fake expression with its wrapper. ExpressionCases holds a
// row per operation, and those rows are run answered, failing and without a real expression. Outs
// are often filled beforehand, because only then does an empty handle prove that the wrapper
// cleared it.
class XPathTest : public ZELDOMTest {};

// One fake expression with its debug wrapper, a node and a list for it to answer with, and the
// outs a client would pass. The text out starts as "stale", so a test can tell a string the call
// wrote from one it left alone. Tests make a fresh Expression for each run, since scripts and outs
// are changed along the way.
struct Expression {
    ZELFakeVar<ZELIXMLXPathExpression> real = ZELFake<ZELIXMLXPathExpression>::New();
    ZELIXMLXPathExpression_var debug;
    ZELFakeVar<ZELIDOMElement> node = NewFakeNode<ZELIDOMElement>(1);
    ZELFakeVar<ZELIDOMNodeList> list = ZELFake<ZELIDOMNodeList>::New();
    ZELIDOMNode_var nodeOut;
    ZELIDOMNodeList_var listOut;
    ZELUnicodeString text = "stale";
    ZELXPathResultType type = 9;
    ZELListValZELUnicodeString prefixes;
    ZELListValZELUnicodeString uris;

    // GetExpression is scripted for all users of this struct because the debug expression asks the
    // real one for its text when it prints a header; "xpath: //a" in the expected traces comes
    // from here. EXPECT is used since gtest's fatal assertions cannot stand in a constructor.
    Expression()
    {
        real->On("GetExpression").Text("//a");
        list->On("GetLength").Number(1);
        EXPECT_EQ(WrapXPathExpression(FaceOf(real), debug), S_OK);
    }
};

// Appends in the order given; the order matters because the traces and the recorded inputs are
// compared as text.
ZELListValZELUnicodeString ListOf(std::vector<const char*> items)
{
    ZELListValZELUnicodeString list;
    for (const char* item : items) list.Append(item);
    return list;
}

TEST_F(XPathTest, CreateExpressionOnADebugNodeGivesADebugExpression)
{
    const ZELScopedTraceSettings settings(0, 5);
    ZELFakeVar<ZELIDOMElement> real = NewFakeNode<ZELIDOMElement>(1);
    ZELFakeVar<ZELIXMLXPathFactory> factory = ZELFake<ZELIXMLXPathFactory>::New();
    ZELFakeVar<ZELIXMLXPathExpression> expression = ZELFake<ZELIXMLXPathExpression>::New();
    expression->On("GetExpression").Text("b/c");
    factory->On("CreateExpression").Object(expression);
    // The fake node answers the factory interface with a separate fake object. That lets a test
    // decide whether the real node offers a factory at all, by making this call or leaving it out.
    real->Script().Face(IID_ZELIXMLXPathFactory, FaceOf(factory));
    const ZELIXMLXPathFactory_var debug(Wrapped(real));
    // Fatal, because the handle is dereferenced inside the lambda below.
    ASSERT_TRUE(debug);
    ZELIXMLXPathExpression_var compiled;
    HRESULT hr = E_UNEXPECTED;
    const std::string printed = PrintedBy([&] { hr = debug->CreateExpression("b/c", compiled); });
    // The header names the real node, not the separate factory face. The lines are numbered by
    // argument position, so the input is 0 and the compiled expression is 1, shown by its text
    // rather than its address.
    EXPECT_EQ(printed, ExpectedHeader("ZELIXMLXPathFactory::CreateExpression", P(AsNode(real))) +
                           ExpectedInput(0, "\"b/c\"") + ExpectedOutput(1, "xpath: b/c"));
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(ClassOf(compiled), "ZELXMLDbgXPathExpressionImpl");
    EXPECT_EQ(factory->Script().CallsOf("CreateExpression").back().inputs, std::vector<std::string>{"b/c"});
}

// On failure the client's handle keeps the very object it had, unlike the node outs of the
// expression's own operations, which are emptied. Where the real node exists the input line is
// printed before the failure; without a real node the call ends right after the header.
TEST_F(XPathTest, CreateExpressionFailuresLeaveTheClientsHandle)
{
    const ZELScopedTraceSettings settings(0, 5);
    struct Case {
        const char* name;
        bool factory;          // the real node offers an XPath factory
        HRESULT factoryResult;
        HRESULT result;
        bool inputLine;
    } cases[] = {
        {"real node is no XPath factory", false, S_OK, E_FAIL, true},
        {"the real factory fails", true, ZELDOM_E_SYNTAX, ZELDOM_E_SYNTAX, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ZELFakeVar<ZELIDOMElement> real = NewFakeNode<ZELIDOMElement>(1);
        ZELFakeVar<ZELIXMLXPathFactory> factory = ZELFake<ZELIXMLXPathFactory>::New();
        // The fakes do not parse the expression, so this scripted result alone decides the
        // failure. In the first case it is never reached, as the node does not offer the factory.
        factory->On("CreateExpression").Result(k.factoryResult);
        if (k.factory) real->Script().Face(IID_ZELIXMLXPathFactory, FaceOf(factory));
        const ZELIXMLXPathFactory_var debug(Wrapped(real));
        // A second handle to the same object is kept so that the check after the call compares
        // identity, not merely that something is there.
        const ZELIXMLXPathExpression_var stale = FaceOf(ZELFake<ZELIXMLXPathExpression>::New());
        ZELIXMLXPathExpression_var compiled = stale;
        HRESULT hr = S_OK;
        const std::string printed = PrintedBy([&] { hr = debug->CreateExpression("!", compiled); });
        EXPECT_EQ(printed, ExpectedHeader("ZELIXMLXPathFactory::CreateExpression", P(AsNode(real))) +
                               ExpectedInput(0, "\"!\"") + ExpectedDumpWithoutError(k.result));
        EXPECT_EQ(hr, k.result);
        EXPECT_EQ(compiled, stale);
    }
    // Without a real node: the header alone, then E_FAIL.
    const ZELIXMLXPathFactory_var empty = EmptyDebugNode<ZELDOMDbgElementImpl, ZELIXMLXPathFactory, ZELIDOMElement>();
    const ZELIXMLXPathExpression_var stale = FaceOf(ZELFake<ZELIXMLXPathExpression>::New());
    ZELIXMLXPathExpression_var compiled = stale;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(empty->CreateExpression("a", compiled), E_FAIL); }),
              ExpectedHeader("ZELIXMLXPathFactory::CreateExpression", "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
    EXPECT_EQ(compiled, stale);
}

// Success without an object differs from failure: the call returns S_OK, prints an output line
// with NULL_var and empties the client's handle.
TEST_F(XPathTest, FactoryAnsweringNoExpression)
{
    const ZELScopedTraceSettings settings(0, 5);
    ZELFakeVar<ZELIDOMElement> real = NewFakeNode<ZELIDOMElement>(1);
    ZELFakeVar<ZELIXMLXPathFactory> factory = ZELFake<ZELIXMLXPathFactory>::New();
    // Scripted with neither a result nor an object, the fake succeeds and hands back nothing.
    factory->On("CreateExpression");
    real->Script().Face(IID_ZELIXMLXPathFactory, FaceOf(factory));
    const ZELIXMLXPathFactory_var debug(Wrapped(real));
    ZELIXMLXPathExpression_var compiled = FaceOf(ZELFake<ZELIXMLXPathExpression>::New());
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->CreateExpression("a", compiled), S_OK); }),
              ExpectedHeader("ZELIXMLXPathFactory::CreateExpression", P(AsNode(real))) + ExpectedInput(0, "\"a\"") +
                  ExpectedOutput(1, "NULL_var"));
    EXPECT_FALSE(compiled);
}

// One operation as data. The functions take the Expression as a parameter because the expected
// lines contain addresses that differ from one instance to the next. The order of use is answer,
// call, lines, succeeded.
struct ExpressionCase {
    const char* operation;
    std::function<void(Expression&)> answer;
    // Goes through e.debug at the time of the call, which lets a test swap in a wrapper without a
    // real expression and reuse the row.
    std::function<HRESULT(Expression&)> call;
    std::function<std::string(Expression&)> lines;  // after the header, on success
    std::function<void(Expression&)> succeeded;
};

// The rows stand in the order in which the interface declares its operations, which
// RowsAreTheInterfacesOperations checks. GetExpression needs no script of its own because the
// Expression constructor has already given it one.
std::vector<ExpressionCase> ExpressionCases()
{
    return {
        {"GetExpression", [](Expression&) {}, [](Expression& e) { return e.debug->GetExpression(e.text); },
         [](Expression&) { return ExpectedOutput(0, "\"//a\""); }, [](Expression& e) { EXPECT_EQ(Text(e.text), "//a"); }},
        {"GetContext", [](Expression& e) { e.real->On("GetContext").Object(e.node); },
         [](Expression& e) { return e.debug->GetContext(e.nodeOut); },
         [](Expression& e) { return ExpectedOutput(0, P(AsNode(e.node))); },
         [](Expression& e) {
             EXPECT_EQ(ClassOf(e.nodeOut), "ZELDOMDbgElementImpl");
             // The class name shows that the client got a debug node; this shows that the node
             // wraps the one the real expression returned and not some other.
             EXPECT_EQ(RealBehind(e.nodeOut), P(AsNode(e.node)));
         }},
        {"EvaluateAsNodeList", [](Expression& e) { e.real->On("EvaluateAsNodeList").Object(e.list); },
         [](Expression& e) { return e.debug->EvaluateAsNodeList(e.listOut); },
         [](Expression& e) { return ExpectedOutput(0, P(FaceOf(e.list))); },
         [](Expression& e) { EXPECT_EQ(ClassOf(e.listOut), "ZELDOMDbgNodeListImpl"); }},
        {"EvaluateAsNode", [](Expression& e) { e.real->On("EvaluateAsNode").Object(e.node); },
         [](Expression& e) { return e.debug->EvaluateAsNode(e.nodeOut); },
         [](Expression& e) { return ExpectedOutput(0, P(AsNode(e.node))); },
         [](Expression& e) { EXPECT_EQ(RealBehind(e.nodeOut), P(AsNode(e.node))); }},
        {"SetNamespacePrefixes", [](Expression& e) { e.real->On("SetNamespacePrefixes"); },
         [](Expression& e) { return e.debug->SetNamespacePrefixes(ListOf({"x", "y"}), ListOf({"urn:x", "urn:y"})); },
         [](Expression&) {
             return ExpectedInput(0, "[\"x\", \"y\"]") + ExpectedInput(1, "[\"urn:x\", \"urn:y\"]");
         },
         [](Expression& e) {
             // The fake records lists in its own notation, so the prefixes traced as ["x", "y"]
             // are recorded here as [x|y]. Comparing both lists also shows that prefixes and URIs
             // were not swapped on the way.
             EXPECT_EQ(e.real->Script().CallsOf("SetNamespacePrefixes").back().inputs,
                       (std::vector<std::string>{"[x|y]", "[urn:x|urn:y]"}));
         }},
        {"GetNamespacePrefixes", [](Expression& e) { e.real->On("GetNamespacePrefixes").List(ListOf({"x"})); },
         [](Expression& e) { return e.debug->GetNamespacePrefixes(e.prefixes, e.uris); },
         [](Expression&) { return ExpectedOutput(0, "[\"x\"]") + ExpectedOutput(1, "[\"x\"]"); },
         [](Expression& e) { EXPECT_EQ(e.prefixes, ListOf({"x"})); }},
        // A node-set: its kind, no text, and the list as a debug list.
        {"Evaluate", [](Expression& e) { e.real->On("Evaluate").Number(ZELXPathResultTypes::NodeSet).Text("").Object(e.list); },
         [](Expression& e) { return e.debug->Evaluate(e.type, e.text, e.listOut); },
         [](Expression& e) {
             // The third line is printed because there is a list; for a number, string or boolean
             // only the first two appear.
             return ExpectedOutput(0, "node-set") + ExpectedOutput(1, "\"\"") + ExpectedOutput(2, P(FaceOf(e.list)));
         },
         [](Expression& e) {
             EXPECT_EQ(e.type, ZELXPathResultTypes::NodeSet);
             EXPECT_EQ(ClassOf(e.listOut), "ZELDOMDbgNodeListImpl");
         }},
    };
}

// Compares ordered vectors, so a missing, surplus or misplaced row fails. An operation added to
// the interface therefore needs a row at the same position in ExpressionCases.
TEST_F(XPathTest, RowsAreTheInterfacesOperations)
{
    const std::vector<std::string> declared = ZELDeclaredOperations<ZELIXMLXPathExpression>();
    std::vector<std::string> rows;
    for (const ExpressionCase& c : ExpressionCases()) rows.push_back(c.operation);
    EXPECT_EQ(rows, declared);
}

TEST_F(XPathTest, EveryOperationNamesTheExpressionInItsHeader)
{
    const ZELScopedTraceSettings settings(0, 5);
    for (const ExpressionCase& k : ExpressionCases()) {
        SCOPED_TRACE(k.operation);
        const std::string title = std::string("ZELIXMLXPathExpression::") + k.operation;
        {
            Expression e;
            k.answer(e);
            HRESULT hr = E_UNEXPECTED;
            const std::string printed = PrintedBy([&] { hr = k.call(e); });
            EXPECT_EQ(printed, ExpectedHeader(title, "xpath: //a") + k.lines(e));
            EXPECT_EQ(hr, S_OK);
            k.succeeded(e);
        }
        // A failing call is matched to its expression by the header (GetExpression's own
        // failure, which changes the header, is below).
        if (std::string(k.operation) != "GetExpression") {
            Expression e;
            k.answer(e);
            // Scripted after the row's own answer, so that the failure has the last word.
            e.real->On(k.operation).Fail(ZELDOM_E_SYNTAX);
            // Filled so that the check below proves the wrapper empties the node handle on
            // failure. Only GetContext and EvaluateAsNode take this out; for the other rows it
            // simply stays filled.
            e.nodeOut = AsNode(e.node);
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = k.call(e); });
            // Inputs are printed before the real call, so they remain in the trace when that call
            // fails. SetNamespacePrefixes is the one operation in the table that has them.
            const std::string inputs = std::string(k.operation) == "SetNamespacePrefixes"
                                           ? ExpectedInput(0, "[\"x\", \"y\"]") + ExpectedInput(1, "[\"urn:x\", \"urn:y\"]")
                                           : "";
            EXPECT_EQ(printed, ExpectedHeader(title, "xpath: //a") + inputs + ExpectedDumpWithoutError(ZELDOM_E_SYNTAX));
            EXPECT_EQ(hr, ZELDOM_E_SYNTAX);
            if (std::string(k.operation) == "GetContext" || std::string(k.operation) == "EvaluateAsNode") {
                EXPECT_FALSE(e.nodeOut);
            }
            EXPECT_FALSE(e.listOut);
        }
        {
            // Built with the constructor directly, since WrapXPathExpression gives no wrapper at
            // all for a null expression.
            const ZELIXMLXPathExpression_var empty =
                ZELIXMLXPathExpression_var::Adopt(new ZELXMLDbgXPathExpressionImpl(ZELIXMLXPathExpression_var()));
            Expression e;
            e.debug = empty;
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = k.call(e); });
            // No input lines are expected even for SetNamespacePrefixes: without a real expression
            // the call fails before it prints its arguments.
            EXPECT_EQ(printed, ExpectedHeader(title, "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
            EXPECT_EQ(hr, E_FAIL);
        }
    }
}

TEST_F(XPathTest, FailingGetExpressionLeavesTheClientsString)
{
    const ZELScopedTraceSettings settings(0, 5);
    Expression e;
    // The header asks for the text through this same operation, so the failure shows twice: the
    // header has nothing after "xpath: ", and the call itself returns E_FAIL.
    e.real->On("GetExpression").Fail(E_FAIL);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(e.debug->GetExpression(e.text), E_FAIL); }),
              ExpectedHeader("ZELIXMLXPathExpression::GetExpression", "xpath: ") + ExpectedDumpWithoutError(E_FAIL));
    EXPECT_EQ(Text(e.text), "stale");
}

// The two evaluations report an empty answer differently: a missing list gives no output line,
// while a missing node is printed as NULL_var. Both calls succeed.
TEST_F(XPathTest, EvaluationsAnsweringNothing)
{
    const ZELScopedTraceSettings settings(0, 5);
    Expression e;
    e.real->On("EvaluateAsNodeList");
    e.real->On("EvaluateAsNode");
    // Filled first, so that the empty handle afterwards is the work of the call.
    e.listOut = FaceOf(e.list);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(e.debug->EvaluateAsNodeList(e.listOut), S_OK); }),
              ExpectedHeader("ZELIXMLXPathExpression::EvaluateAsNodeList", "xpath: //a"));
    EXPECT_FALSE(e.listOut);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(e.debug->EvaluateAsNode(e.nodeOut), S_OK); }),
              ExpectedHeader("ZELIXMLXPathExpression::EvaluateAsNode", "xpath: //a") + ExpectedOutput(0, "NULL_var"));
    EXPECT_FALSE(e.nodeOut);
}

// Any other value: its kind by name and its text, and no list (a code of no kind is
// "???").
TEST_F(XPathTest, EvaluateGivesAValueOfAnyKind)
{
    const ZELScopedTraceSettings settings(0, 5);
    const struct {
        ZELXPathResultType type;
        const char* text;
        const char* kind;
    } cases[] = {{ZELXPathResultTypes::Number, "249", "number"},
                 {ZELXPathResultTypes::String, "a b", "string"},
                 {ZELXPathResultTypes::Boolean, "true", "boolean"},
                 {17, "?", "???"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Expression e;
        // No list is scripted, as only a node-set has one. With the filled listOut below, this
        // shows that a list left from an earlier evaluation does not survive.
        e.real->On("Evaluate").Number(c.type).Text(c.text);
        e.listOut = FaceOf(e.list);
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(e.debug->Evaluate(e.type, e.text, e.listOut), S_OK); }),
                  ExpectedHeader("ZELIXMLXPathExpression::Evaluate", "xpath: //a") + ExpectedOutput(0, c.kind) +
                      ExpectedOutput(1, std::string("\"") + c.text + "\""));
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(Text(e.text), c.text);
        EXPECT_FALSE(e.listOut);
    }
}

// A null expression is not an error: the result is S_OK with an empty handle, so a caller can wrap
// an answer without testing it first.
TEST_F(XPathTest, WrappingNoExpressionGivesNone)
{
    ZELIXMLXPathExpression_var out = FaceOf(ZELFake<ZELIXMLXPathExpression>::New());
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapXPathExpression(nullptr, out), S_OK); }), "");
    EXPECT_FALSE(out);
}

}  // namespace
