// The wrapper of the client's error handler: each report traced with its message and
// passed on, the client's answer returned, a wrapper without a client, and the
// client's handler given back. The nested trace inside a real parse is in the
// document builder's tests.
#include "ZELSAXDbgErrorHandlerWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZELDeclaredOperations.h"
#include "ZELSAXTestSupport.h"

namespace {

constexpr HRESULT kAbort = ZEL_HR(0x80004004u);

// `call` takes the interface, so one row can be run against a wrapper with a client and against
// one without. `kind` is only the beginning of the client's note.
struct HandlerCase {
    const char* operation;
    const char* kind;  // as the client notes it
    std::function<HRESULT(ZELISAXErrorHandler&, ZELError*)> call;
};

std::vector<HandlerCase> Cases()
{
    using H = ZELISAXErrorHandler;
    return {
        {"Error", "error", [](H& h, ZELError* e) { return h.Error(e); }},
        {"FatalError", "fatal", [](H& h, ZELError* e) { return h.FatalError(e); }},
        {"Warning", "warning", [](H& h, ZELError* e) { return h.Warning(e); }},
    };
}

std::string Title(const HandlerCase& c) { return std::string("ZELISAXErrorHandler::") + c.operation; }

class ErrorHandlerTest : public ZELSAXTest {};

TEST_F(ErrorHandlerTest, RowsAreTheInterfacesOperations)
{
    const std::vector<std::string> declared = ZELDeclaredOperations<ZELISAXErrorHandler>();
    std::vector<std::string> rows;
    for (const HandlerCase& c : Cases()) rows.push_back(c.operation);
    EXPECT_EQ(rows, declared);
}

TEST_F(ErrorHandlerTest, EachReportIsTracedAndTheClientsAnswerReturned)
{
    // This handle owns the exception. The rows below and the calls borrow the raw pointer, so it
    // has to stay alive until the loops end.
    ZELVar<ZELError> exception = ZELVar<ZELError>::Adopt(new ZELError(E_FAIL, "book.xml:3:7: unexpected end"));
    // S_FALSE comes back as it is, unlike in the entity resolver's wrapper, which turns it into
    // S_OK. A null exception is passed on and printed as NULL. For kAbort the dump has no message,
    // because the text of the reported exception is not taken as the reason for the client's
    // refusal.
    struct Answer {
        HRESULT client;
        ZELError* exception;
        std::string tail;  // after the header
    } answers[] = {
        {S_OK, exception.GetPointer(), ExpectedInput(0, "(SAXException)book.xml:3:7: unexpected end")},
        {S_FALSE, nullptr, ExpectedInput(0, "(SAXException)NULL")},
        {kAbort, exception.GetPointer(),
         ExpectedInput(0, "(SAXException)book.xml:3:7: unexpected end") + ExpectedDumpWithoutError(kAbort)},
    };
    for (const HandlerCase& c : Cases()) {
        // Three operations with three answers give nine runs, each with a client and a wrapper of
        // its own, so the counts below start at zero.
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(c.operation) + " " + a.tail);
            const auto client = ZELClientErrorHandler::New();
            client->answer = a.client;
            ZELISAXErrorHandler_var wrapped;
            ASSERT_EQ(WrapErrorHandler(As<ZELISAXErrorHandler>(client), wrapped), S_OK);
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = c.call(*wrapped, a.exception); });
            EXPECT_EQ(printed, ExpectedHeader(Title(c), P(client)) + a.tail);
            EXPECT_EQ(hr, a.client);
            // An ASSERT, since the first entry is read in the next lines.
            ASSERT_EQ(client->exceptions.size(), 1u) << "the client is called once, with the same exception";
            // Compared by pointer: the client receives the exception itself, or the null, and not
            // a copy.
            EXPECT_EQ(client->exceptions[0], a.exception);
            // With a start position of 0, rfind can match only at the very beginning, so the
            // result 0 means that the note starts with the kind. Any other text gives npos.
            EXPECT_EQ(client->told[0].rfind(c.kind, 0), 0u);
        }
    }
}

TEST_F(ErrorHandlerTest, AWrapperWithoutAClientAnswersSOK)
{
    const ZELISAXErrorHandler_var empty(
        ZELBaseUnknown_var::Adopt(new ZELSAXDbgErrorHandlerWrapper(ZELISAXErrorHandler_var())));
    ASSERT_TRUE(empty);
    // The exception is a real one, so the missing input line below comes from the missing client
    // and not from a null argument.
    ZELVar<ZELError> exception = ZELVar<ZELError>::Adopt(new ZELError(E_FAIL, "lost"));
    for (const HandlerCase& c : Cases()) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(c.call(*empty, exception.GetPointer()), S_OK); }),
                  ExpectedHeader(Title(c), "NULL_var"));
    }
}

TEST_F(ErrorHandlerTest, WrapAndGetWrappedGiveTheClientsHandlerBack)
{
    const auto client = ZELClientErrorHandler::New();
    ZELISAXErrorHandler_var wrapped = As<ZELISAXErrorHandler>(client);
    // The wrapper must take its reference to the client before the out is cleared or replaced;
    // otherwise the client would be lost when both arguments are the same handle.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapErrorHandler(wrapped, wrapped), S_OK); }), "") << "one handle in and out";
    EXPECT_EQ(ClassOf(wrapped), "ZELSAXDbgErrorHandlerWrapper");
    // The wrapper object itself has one reference, so it goes away once its handle is released.
    EXPECT_EQ(wrapped->GetImpl()->GetRefCountForTesting(), 1u);
    const ZELISAXErrorHandlerDbg_var local(wrapped);
    ASSERT_TRUE(local);
    ZELISAXErrorHandler_var back;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(local->GetWrapped(back), S_OK); }), "");
    // GetWrapped gives back the client's own handler, with no wrapper around it, and leaves no
    // trace of the call.
    EXPECT_EQ(back, As<ZELISAXErrorHandler>(client));

    // The out still holds the first wrapper at this point, so its being empty afterwards proves
    // the reset.
    EXPECT_EQ(WrapErrorHandler(ZELISAXErrorHandler_var(), wrapped), S_OK);
    EXPECT_FALSE(wrapped);
}

}  // namespace
