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
#include "ZELTraceFocusTesting.h"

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

// The operations a fake real object was called with since the first `from` calls.
template <class Fake>
std::vector<std::string> ZELCallsSince(const Fake& real, size_t from)
{
    std::vector<std::string> operations;
    const std::vector<ZELFakeCall>& calls = real->Script().Calls();
    for (size_t i = from; i < calls.size(); ++i) operations.push_back(calls[i].operation);
    return operations;
}

// Runs every row: succeeding, with the real call failing with `failure`, and on a
// debug object without a real one; then the same under the trace filters "!*" (the
// call left out: nothing printed, nothing described, the call made as before) and
// "failed" (nothing printed when it succeeds, the very block it prints unfiltered when
// it fails). newContext() gives a fresh context (its real object, the objects it hands
// back and the client's outs, with Receiver(), MakeOutsStale() and a scriptable
// `real`), debugOf(context) the debug object under test around its real object,
// withoutReal() one around none.
template <class Context, class Itf, class NewContext, class DebugOf, class WithoutReal>
void ZELExpectOperationRows(const std::vector<ZELOperationRow<Context, Itf>>& rows, HRESULT failure,
                            NewContext newContext, DebugOf debugOf, WithoutReal withoutReal)
{
    const ZELScopedTraceSettings settings(0, 5);
    for (const ZELOperationRow<Context, Itf>& op : rows) {
        SCOPED_TRACE(op.title);
        std::vector<std::string> realCalls;  // the succeeding call's own calls of the real object
        {
            SCOPED_TRACE("succeeding");
            Context c = newContext();
            const ZELVar<Itf> debug = debugOf(c);
            ASSERT_TRUE(debug);
            op.answer(c);
            c.MakeOutsStale();
            const size_t before = c.real->Script().Calls().size();
            HRESULT hr = E_UNEXPECTED;
            const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
            for (const std::string& call : ZELCallsSince(c.real, before))
                if (call == op.operation) realCalls.push_back(call);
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
        for (const bool failedOnly : {false, true}) {
            SCOPED_TRACE(failedOnly ? "filter failed" : "filter !*");
            const ZELScopedTraceFilter filter(failedOnly ? "failed" : "!*");
            {
                SCOPED_TRACE("succeeding");
                // Every description would ask the real object: none may be made.
                const ZELScopedTraceSettings described(0x1F, 5);
                Context c = newContext();
                const ZELVar<Itf> debug = debugOf(c);
                op.answer(c);
                c.MakeOutsStale();
                const size_t before = c.real->Script().Calls().size();
                HRESULT hr = E_UNEXPECTED;
                EXPECT_EQ(PrintedBy([&] { hr = op.call(c, *debug); }), "");
                EXPECT_EQ(ZELCallsSince(c.real, before), realCalls);  // the operation's own calls alone
                EXPECT_EQ(hr, S_OK);
                op.succeeded(c);
            }
            {
                SCOPED_TRACE("failing");
                // Unfiltered, the block holds what describing its inputs traced (a debug
                // node described as passed): calls that succeed, shown by "failed" no
                // more than by a filter of the operation's own title.
                std::string block;
                Context c = newContext();
                const ZELVar<Itf> debug = debugOf(c);
                op.answer(c);
                c.real->On(op.operation).Fail(failure);
                for (const std::string& expression : {op.title, std::string(failedOnly ? "failed" : "!*")}) {
                    const ZELScopedTraceFilter focus(expression);
                    c.MakeOutsStale();
                    HRESULT hr = S_OK;
                    const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
                    if (expression == op.title) {
                        block = printed;
                        EXPECT_EQ(block.rfind(ExpectedHeader(op.title, c.Receiver()), 0), 0u) << block;
                    } else {
                        EXPECT_EQ(printed, failedOnly ? block : "");
                    }
                    EXPECT_EQ(hr, failure);
                    op.reset(c);
                }
            }
            {
                SCOPED_TRACE("without a real object");
                Context c = newContext();
                const ZELVar<Itf> debug = withoutReal();
                c.MakeOutsStale();
                HRESULT hr = S_OK;
                const std::string printed = PrintedBy([&] { hr = op.call(c, *debug); });
                EXPECT_EQ(printed, failedOnly ? ExpectedHeader(op.title, "NULL_var") + DumpOf(E_FAIL) : "");
                EXPECT_EQ(hr, E_FAIL);
                op.reset(c);
            }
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
