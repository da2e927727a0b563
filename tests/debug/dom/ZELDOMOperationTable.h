// A table of traced operations of one debug node class (the rows and their run:
// ZELOperationRows.h): the real node, the real objects its operations hand back and
// the client's outs, and row builders for the common shapes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZELDOMTestSupport.h"
#include "ZELOperationRows.h"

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
using ZELOperationCase = ZELOperationRow<ZELOperationContext<Real>, Itf>;

// The client's handle holds a debug node of `debugClass` around `real`.
template <class Out, class RealItf>
void ExpectHandedBack(const ZELVar<Out>& out, const ZELFakeVar<RealItf>& real, const char* debugClass)
{
    EXPECT_EQ(ClassOf(out), debugClass);
    EXPECT_EQ(RealBehind(out), P(AsNode(real)));
}

// Runs every row (ZELOperationRows.h) on debug nodes of class Debug around real nodes
// of `type`.
template <class Debug, class Itf, class Real>
void ExpectOperations(int32_t type, const std::vector<ZELOperationCase<Itf, Real>>& cases)
{
    ZELExpectOperationRows(
        cases, ZELDOM_E_INDEX_SIZE, [type] { return ZELOperationContext<Real>(type); },
        [](ZELOperationContext<Real>& c) { return Wrapped<Itf>(c.real); },
        [] { return EmptyDebugNode<Debug, Itf, Real>(); });
}

// Row builders for the common shapes. `Get`/`Op` are member pointers of the interface
// (or a base of it) that declares the operation.
template <class Itf, class Real, class Get>
ZELOperationCase<Itf, Real> StringGetterRow(const std::string& title, const std::string& operation, Get get)
{
    using C = ZELOperationContext<Real>;
    return {.title = title,
            .operation = operation,
            .answer = [operation](C& c) { c.real->On(operation).Text("v w"); },
            .call = [get](C& c, Itf& d) { return (d.*get)(c.string); },
            .inputs = [](C&) { return std::string(); },
            .outputs = [](C&) { return ExpectedOutput(0, "\"v w\""); },
            .succeeded = [](C& c) { EXPECT_EQ(Text(c.string), "v w"); },
            .reset = [](C& c) { EXPECT_EQ(Text(c.string), ""); }};
}

template <class Itf, class Real, class Set>
ZELOperationCase<Itf, Real> StringSetterRow(const std::string& title, const std::string& operation, Set set)
{
    using C = ZELOperationContext<Real>;
    return {.title = title,
            .operation = operation,
            .answer = [operation](C& c) { c.real->On(operation); },
            .call = [set](C&, Itf& d) { return (d.*set)("a b"); },
            .inputs = [](C&) { return ExpectedInput(0, "\"a b\""); },
            .outputs = [](C&) { return std::string(); },
            .succeeded = [operation](C& c) { EXPECT_EQ(c.InputsReaching(operation), std::vector<std::string>{"a b"}); },
            .reset = [](C&) {}};
}

template <class Itf, class Real, class Get>
ZELOperationCase<Itf, Real> BooleanGetterRow(const std::string& title, const std::string& operation, Get get)
{
    using C = ZELOperationContext<Real>;
    return {.title = title,
            .operation = operation,
            .answer = [operation](C& c) { c.real->On(operation).Number(1); },
            .call = [get](C& c, Itf& d) { return (d.*get)(c.flag); },
            .inputs = [](C&) { return std::string(); },
            .outputs = [](C&) { return ExpectedOutput(0, "true"); },
            .succeeded = [](C& c) { EXPECT_EQ(c.flag, 1); },
            .reset = [](C& c) { EXPECT_EQ(c.flag, 0); }};
}
