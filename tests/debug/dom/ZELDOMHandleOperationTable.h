// A table of traced operations of a debug object built around one real object that is
// no node (the DOM implementation, a node iterator, a tree walker), run three ways: the
// real call succeeds, the real call fails, and the debug object holds no real object.
// The receiver of every header is the real object's address. Rows read as those of
// ZELDOMOperationTable.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZELDOMTestSupport.h"

ZEL_FAKE_INTERFACE(ZELIDOMImplementation)
ZEL_FAKE_INTERFACE(ZELIDOMNodeIterator)
ZEL_FAKE_INTERFACE(ZELIDOMTreeWalker)

// The real object under test, the real objects its operations hand back or take, and
// the client's out variables.
template <class Real>
struct ZELHandleContext {
    ZELFakeVar<Real> real = ZELFake<Real>::New();
    ZELFakeVar<ZELIDOMElement> element = NewFakeNode<ZELIDOMElement>(1);
    ZELFakeVar<ZELIDOMDocumentType> documentType = NewFakeNode<ZELIDOMDocumentType>(10);
    ZELFakeVar<ZELIDOMDocument> document = NewFakeNode<ZELIDOMDocument>(9);
    ZELFakeVar<ZELIDOMNodeFilter> filter = ZELFake<ZELIDOMNodeFilter>::New();
    ZELIDOMNode_var debugElement = Wrapped(element);
    ZELIDOMDocumentType_var debugDocumentType = Wrapped<ZELIDOMDocumentType>(documentType);

    ZELBoolean flag = 0;
    uint32_t mask = 0;
    ZELIDOMNode_var nodeOut;
    ZELIDOMDocumentType_var documentTypeOut;
    ZELIDOMDocument_var documentOut;
    ZELIDOMNodeFilter_var filterOut;

    // Out variables holding values that every call must replace.
    void MakeOutsStale()
    {
        flag = 1;
        mask = 7;
        nodeOut = AsNode(element);
        documentTypeOut = FaceOf(documentType);
        documentOut = FaceOf(document);
        filterOut = FaceOf(filter);
    }

    std::string Receiver() const { return P(FaceOf(real)); }
    // The inputs of the last call of `operation` on the real object.
    std::vector<std::string> InputsReaching(const std::string& operation) const
    {
        const std::vector<ZELFakeCall> calls = real->Script().CallsOf(operation);
        return calls.empty() ? std::vector<std::string>{"(not called)"} : calls.back().inputs;
    }
};

template <class Itf>
struct ZELHandleCase {
    using Context = ZELHandleContext<Itf>;
    std::string title;
    std::string operation;                        // as the real object is scripted
    std::function<void(Context&)> answer;         // how the real object succeeds
    std::function<HRESULT(Context&, Itf&)> call;  // how the client calls
    std::function<std::string(Context&)> inputs;  // the traced input lines
    std::function<std::string(Context&)> outputs; // the traced output lines after success
    std::function<void(Context&)> succeeded;      // outs and what reached the real object
    std::function<void(Context&)> reset;          // outs as the call resets them
};

// The debug object of the class under test around a real object (or none).
template <class Itf>
using ZELDebugMaker = std::function<ZELVar<Itf>(const ZELVar<Itf>& real)>;

// Runs every row: succeeding, with the real call failing, and on a debug object built
// around no real object.
template <class Itf>
void ExpectHandleOperations(const ZELDebugMaker<Itf>& make, const std::vector<ZELHandleCase<Itf>>& cases)
{
    const ZELScopedTraceSettings settings(0, 5);
    constexpr HRESULT kFailure = ZELDOM_E_INVALID_STATE;
    for (const ZELHandleCase<Itf>& op : cases) {
        SCOPED_TRACE(op.title);
        {
            SCOPED_TRACE("succeeding");
            ZELHandleContext<Itf> c;
            const ZELVar<Itf> debug = make(FaceOf(c.real));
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
            ZELHandleContext<Itf> c;
            const ZELVar<Itf> debug = make(FaceOf(c.real));
            op.answer(c);
            c.real->On(op.operation).Fail(kFailure);
            c.MakeOutsStale();
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
            EXPECT_EQ(printed, ExpectedHeader(op.title, c.Receiver()) + op.inputs(c) + DumpOf(kFailure));
            EXPECT_EQ(hr, kFailure);
            op.reset(c);
        }
        {
            SCOPED_TRACE("without a real object");
            ZELHandleContext<Itf> c;
            const ZELVar<Itf> debug = make(ZELVar<Itf>());
            ASSERT_TRUE(debug);
            c.MakeOutsStale();
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
            EXPECT_EQ(printed, ExpectedHeader(op.title, "NULL_var") + DumpOf(E_FAIL));
            EXPECT_EQ(hr, E_FAIL);
            op.reset(c);
        }
    }
}

// The operations the rows call, in row order.
template <class Itf>
std::vector<std::string> OperationsOf(const std::vector<ZELHandleCase<Itf>>& cases)
{
    std::vector<std::string> operations;
    for (const ZELHandleCase<Itf>& c : cases) operations.push_back(c.operation);
    return operations;
}

#define ZEL_TEST_HANDLE_OPERATION_NAME(Name, Params, Args) #Name,
// The operations an interface declares itself, in slot order.
#define ZEL_TEST_HANDLE_OPERATIONS(Itf) (std::vector<std::string>{Itf##_OPS(ZEL_TEST_HANDLE_OPERATION_NAME)})
