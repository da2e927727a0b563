// A table of traced operations of one debug node class, run three ways: the real call
// succeeds, the real call fails, and the debug node has no real node. Each row says
// how the real node answers, how the client calls, which lines the call traces and
// what the client's outs hold afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZELDOMTestSupport.h"

// The real node under test, the real objects its operations hand back, a debug
// attribute to pass in, and the client's out variables.
template <class Real>
struct ZELOperationContext {
    ZELFakeVar<Real> real;
    ZELFakeVar<ZELIDOMAttr> attribute = NewFakeNode<ZELIDOMAttr>(2);
    ZELFakeVar<ZELIDOMAttr> otherAttribute = NewFakeNode<ZELIDOMAttr>(2);
    ZELFakeVar<ZELIDOMElement> element = NewFakeNode<ZELIDOMElement>(1);
    ZELFakeVar<ZELIDOMText> text = NewFakeNode<ZELIDOMText>(3);
    ZELFakeVar<ZELIDOMCDATASection> section = NewFakeNode<ZELIDOMCDATASection>(4);
    ZELFakeVar<ZELIDOMEntityReference> reference = NewFakeNode<ZELIDOMEntityReference>(5);
    ZELFakeVar<ZELIDOMProcessingInstruction> instruction = NewFakeNode<ZELIDOMProcessingInstruction>(7);
    ZELFakeVar<ZELIDOMComment> comment = NewFakeNode<ZELIDOMComment>(8);
    ZELFakeVar<ZELIDOMDocumentType> documentType = NewFakeNode<ZELIDOMDocumentType>(10);
    ZELFakeVar<ZELIDOMDocumentFragment> fragment = NewFakeNode<ZELIDOMDocumentFragment>(11);
    ZELFakeVar<ZELIDOMNodeList> list = ZELFake<ZELIDOMNodeList>::New();
    ZELFakeVar<ZELIDOMNamedNodeMap> map = ZELFake<ZELIDOMNamedNodeMap>::New();
    ZELIDOMAttr_var debugAttribute = Wrapped<ZELIDOMAttr>(attribute);

    ZELUnicodeString string;
    ZELBoolean flag = 0;
    uint32_t count = 0;
    ZELIDOMNode_var nodeOut;
    ZELIDOMAttr_var attributeOut;
    ZELIDOMElement_var elementOut;
    ZELIDOMText_var textOut;
    ZELIDOMCDATASection_var sectionOut;
    ZELIDOMEntityReference_var referenceOut;
    ZELIDOMProcessingInstruction_var instructionOut;
    ZELIDOMComment_var commentOut;
    ZELIDOMDocumentType_var documentTypeOut;
    ZELIDOMDocumentFragment_var fragmentOut;
    ZELIDOMNodeList_var listOut;
    ZELIDOMNamedNodeMap_var mapOut;

    explicit ZELOperationContext(int32_t type) : real(NewFakeNode<Real>(type))
    {
        list->On("GetLength").Number(0);
        map->On("GetLength").Number(0);
    }

    // Out variables holding values that every call must replace.
    void MakeOutsStale()
    {
        string = "stale";
        flag = 1;
        count = 7;
        nodeOut = AsNode(element);
        attributeOut = FaceOf(attribute);
        elementOut = FaceOf(element);
        textOut = FaceOf(text);
        sectionOut = FaceOf(section);
        referenceOut = FaceOf(reference);
        instructionOut = FaceOf(instruction);
        commentOut = FaceOf(comment);
        documentTypeOut = FaceOf(documentType);
        fragmentOut = FaceOf(fragment);
        listOut = FaceOf(list);
        mapOut = FaceOf(map);
    }

    std::string Receiver() const { return P(AsNode(real)); }
    // The inputs of the last call of `operation` on the real node.
    std::vector<std::string> InputsReaching(const std::string& operation) const
    {
        const std::vector<ZELFakeCall> calls = real->Script().CallsOf(operation);
        return calls.empty() ? std::vector<std::string>{"(not called)"} : calls.back().inputs;
    }
};

template <class Itf, class Real>
struct ZELOperationCase {
    using Context = ZELOperationContext<Real>;
    std::string title;
    std::string operation;                                // as the real node is scripted
    std::function<void(Context&)> answer;                 // how the real node succeeds
    std::function<HRESULT(Context&, Itf&)> call;          // how the client calls
    std::function<std::string(Context&)> inputs;          // the traced input lines
    std::function<std::string(Context&)> outputs;         // the traced output lines after success
    std::function<void(Context&)> succeeded;              // outs and what reached the real node
    std::function<void(Context&)> reset;                  // outs as the call resets them
};

// The client's handle holds a debug node of `debugClass` around `real`.
template <class Out, class RealItf>
void ExpectHandedBack(const ZELVar<Out>& out, const ZELFakeVar<RealItf>& real, const char* debugClass)
{
    EXPECT_EQ(ClassOf(out), debugClass);
    EXPECT_EQ(RealBehind(out), P(AsNode(real)));
}

// Runs every row: succeeding, with the real call failing, and on a debug node of
// class Debug without a real node.
template <class Debug, class Itf, class Real>
void ExpectOperations(int32_t type, const std::vector<ZELOperationCase<Itf, Real>>& cases)
{
    const ZELScopedTraceSettings settings(0, 5);
    constexpr HRESULT kFailure = ZELDOM_E_INDEX_SIZE;
    for (const ZELOperationCase<Itf, Real>& op : cases) {
        SCOPED_TRACE(op.title);
        {
            SCOPED_TRACE("succeeding");
            ZELOperationContext<Real> c(type);
            const ZELVar<Itf> debug = Wrapped<Itf>(c.real);
            ASSERT_TRUE(debug);
            op.answer(c);
            c.MakeOutsStale();
            HRESULT hr = E_UNEXPECTED;
            const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
            EXPECT_EQ(printed, ExpectedHeader(op.title, c.Receiver()) + op.inputs(c) + op.outputs(c));
            EXPECT_EQ(hr, S_OK);
            op.succeeded(c);
        }
        {
            SCOPED_TRACE("failing");
            ZELOperationContext<Real> c(type);
            const ZELVar<Itf> debug = Wrapped<Itf>(c.real);
            op.answer(c);
            c.real->On(op.operation).Fail(kFailure);
            c.MakeOutsStale();
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
            EXPECT_EQ(printed, ExpectedHeader(op.title, c.Receiver()) + op.inputs(c) + ExpectedDumpWithoutError(kFailure));
            EXPECT_EQ(hr, kFailure);
            op.reset(c);
        }
        {
            SCOPED_TRACE("without a real node");
            ZELOperationContext<Real> c(type);
            const ZELVar<Itf> debug = EmptyDebugNode<Debug, Itf, Real>();
            ASSERT_TRUE(debug);
            c.MakeOutsStale();
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
            EXPECT_EQ(printed, ExpectedHeader(op.title, "NULL_var") + ExpectedDumpWithoutError(E_FAIL));
            EXPECT_EQ(hr, E_FAIL);
            op.reset(c);
        }
    }
}

// The operations the rows call, in row order.
template <class Itf, class Real>
std::vector<std::string> OperationsOf(const std::vector<ZELOperationCase<Itf, Real>>& cases)
{
    std::vector<std::string> operations;
    for (const ZELOperationCase<Itf, Real>& c : cases) operations.push_back(c.operation);
    return operations;
}

#define ZEL_TEST_OPERATION_NAME(Name, Params, Args) #Name,
// The operations an interface declares itself, in slot order.
#define ZEL_TEST_DECLARED_OPERATIONS(Itf) (std::vector<std::string>{Itf##_OPS(ZEL_TEST_OPERATION_NAME)})

// Row builders for the common shapes. `Get`/`Op` are member pointers of the interface
// (or a base of it) that declares the operation.
template <class Itf, class Real, class Get>
ZELOperationCase<Itf, Real> StringGetterRow(const std::string& title, const std::string& operation, Get get)
{
    using C = ZELOperationContext<Real>;
    return {title,
            operation,
            [operation](C& c) { c.real->On(operation).Text("v w"); },
            [get](C& c, Itf& d) { return (d.*get)(c.string); },
            [](C&) { return std::string(); },
            [](C&) { return ExpectedOutput(0, "\"v w\""); },
            [](C& c) { EXPECT_EQ(Text(c.string), "v w"); },
            [](C& c) { EXPECT_EQ(Text(c.string), ""); }};
}

template <class Itf, class Real, class Set>
ZELOperationCase<Itf, Real> StringSetterRow(const std::string& title, const std::string& operation, Set set)
{
    using C = ZELOperationContext<Real>;
    return {title,
            operation,
            [operation](C& c) { c.real->On(operation); },
            [set](C&, Itf& d) { return (d.*set)("a b"); },
            [](C&) { return ExpectedInput(0, "\"a b\""); },
            [](C&) { return std::string(); },
            [operation](C& c) { EXPECT_EQ(c.InputsReaching(operation), std::vector<std::string>{"a b"}); },
            [](C&) {}};
}

template <class Itf, class Real, class Get>
ZELOperationCase<Itf, Real> BooleanGetterRow(const std::string& title, const std::string& operation, Get get)
{
    using C = ZELOperationContext<Real>;
    return {title,
            operation,
            [operation](C& c) { c.real->On(operation).Number(1); },
            [get](C& c, Itf& d) { return (d.*get)(c.flag); },
            [](C&) { return std::string(); },
            [](C&) { return ExpectedOutput(0, "true"); },
            [](C& c) { EXPECT_EQ(c.flag, 1); },
            [](C& c) { EXPECT_EQ(c.flag, 0); }};
}
