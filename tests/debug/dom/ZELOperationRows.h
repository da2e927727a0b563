// A table of traced operations of one debug class, written once for the debug DOM
// nodes (ZELDOMOperationTable.h) and for the debug objects around one real object that
// is no node (ZELDOMHandleOperationTable.h). Each row says how the real object
// answers, how the client calls, which lines the call traces and what the client's
// outs hold afterwards; the table runs three ways: the real call succeeds, the real
// call fails, and the debug object holds no real object. Rows are written with their
// fields' names:
//
//     {.title = "ZELIDOMElement::GetTagName", .operation = "GetTagName",
//      .answer = [](C& c) { c.real->On("GetTagName").Text("a"); },
//      .call = [](C& c, Itf& d) { return d.GetTagName(c.string); }, ...}
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZELDOMTestSupport.h"
#include "ZELDeclaredOperations.h"

template <class Context, class Itf>
struct ZELOperationRow {
    std::string title;
    std::string operation;                          // as the real object is scripted
    std::function<void(Context&)> answer;           // how the real object succeeds
    std::function<HRESULT(Context&, Itf&)> call;    // how the client calls
    std::function<std::string(Context&)> inputs;    // the traced input lines
    std::function<std::string(Context&)> outputs;   // the traced output lines after success
    std::function<void(Context&)> succeeded;        // outs and what reached the real object
    std::function<void(Context&)> reset;            // outs as the call resets them
};

// Runs every row: succeeding, with the real call failing with `failure`, and on a
// debug object without a real one. newContext() gives a fresh context (its real
// object, the objects it hands back and the client's outs, with Receiver(),
// MakeOutsStale() and a scriptable `real`), debugOf(context) the debug object under
// test around its real object, withoutReal() one around none.
template <class Context, class Itf, class NewContext, class DebugOf, class WithoutReal>
void ZELExpectOperationRows(const std::vector<ZELOperationRow<Context, Itf>>& rows, HRESULT failure,
                            NewContext newContext, DebugOf debugOf, WithoutReal withoutReal)
{
    const ZELScopedTraceSettings settings(0, 5);
    for (const ZELOperationRow<Context, Itf>& op : rows) {
        SCOPED_TRACE(op.title);
        {
            SCOPED_TRACE("succeeding");
            Context c = newContext();
            const ZELVar<Itf> debug = debugOf(c);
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
            Context c = newContext();
            const ZELVar<Itf> debug = debugOf(c);
            op.answer(c);
            c.real->On(op.operation).Fail(failure);
            c.MakeOutsStale();
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
            EXPECT_EQ(printed, ExpectedHeader(op.title, c.Receiver()) + op.inputs(c) + DumpOf(failure));
            EXPECT_EQ(hr, failure);
            op.reset(c);
        }
        {
            SCOPED_TRACE("without a real object");
            Context c = newContext();
            const ZELVar<Itf> debug = withoutReal();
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
template <class Context, class Itf>
std::vector<std::string> OperationsOf(const std::vector<ZELOperationRow<Context, Itf>>& rows)
{
    std::vector<std::string> operations;
    for (const ZELOperationRow<Context, Itf>& row : rows) operations.push_back(row.operation);
    return operations;
}
