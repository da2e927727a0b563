// The wrapper of the client's entity resolver: the request traced, the client's
// debug input source turned into the real one behind it for the parser, and every
// other answer (none, a success code other than S_OK, a foreign source, a failure, no
// client). The nested trace inside a real parse is in the document builder's tests.
#include "ZELSAXDbgEntityResolverWrapper.h"

#include <gtest/gtest.h>

#include <string>

#include "ZELSAXDbgInputSourceImpl.h"
#include "ZELSAXTestSupport.h"

namespace {

class EntityResolverTest : public ZELSAXTest {};

constexpr HRESULT kAccessDenied = ZEL_HR(0x80070005u);
// The reason recorded when UnwrapInputSource meets a source that lacks the debug interface. The
// input source tests expect the same words, so a change of the text concerns both.
const char* const kForeignReason = "the input source was not made by a debug factory";

TEST_F(EntityResolverTest, ResolveEntityAnswers)
{
    // The file only gives the source an identity to compare; nothing parses it here.
    const ZELISAXInputSource_var real = RealFileSource("dom/external.dtd");
    ZELISAXInputSource_var debug;
    ASSERT_EQ(WrapInputSource(real, debug), S_OK);
    // A stub of the plain interface, which does not offer the debug interface, stands for a source
    // the client made in some other way.
    const ZELISAXInputSource_var foreign = ZELStub<ZELISAXInputSource>::New();
    const std::string inputs = ExpectedInput(0, "\"-//ZEL//Book//EN\"") + ExpectedInput(1, "\"book.dtd\"");
    // `answer` and `source` are what the client gives, `result` and `parserGets` what the caller
    // sees. For S_FALSE with a debug source the caller gets S_OK and the real source, while the
    // output line still shows the client's debug object. A foreign source is printed first and
    // then refused, so its tail has both an output line and a dump. After a failure the client's
    // source is neither printed nor passed on.
    struct Case {
        const char* name;
        HRESULT answer;
        ZELISAXInputSource_var source;  // what the client answers with
        HRESULT result;
        ZELISAXInputSource_var parserGets;
        std::string tail;  // after the input lines
    } cases[] = {
        {"a debug input source", S_OK, debug, S_OK, real, ExpectedOutput(2, P(debug))},
        {"no source", S_OK, nullptr, S_OK, nullptr, ExpectedOutput(2, "NULL_var")},
        {"another success code", S_FALSE, debug, S_OK, real, ExpectedOutput(2, P(debug))},
        {"a foreign source", S_OK, foreign, E_NOINTERFACE, nullptr,
         ExpectedOutput(2, P(foreign)) + ExpectedDumpWithMessage(kForeignReason)},
        {"a failure", kAccessDenied, debug, kAccessDenied, nullptr,
         ExpectedDumpWithMessage("not allowed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each case, so that `asked` below holds exactly the one request of this
        // case.
        const auto client = ZELClientResolver::New();
        client->answer = c.answer;
        client->source = c.source;
        client->message = "not allowed";
        ZELISAXEntityResolver_var wrapped;
        ASSERT_EQ(WrapEntityResolver(As<ZELISAXEntityResolver>(client), wrapped), S_OK);
        ZELISAXInputSource_var parserGets = ZELStub<ZELISAXInputSource>::New();  // reset first
        HRESULT hr = E_UNEXPECTED;
        const std::string printed =
            PrintedBy([&] { hr = wrapped->ResolveEntity("-//ZEL//Book//EN", "book.dtd", parserGets); });
        EXPECT_EQ(printed, ExpectedHeader("ZELISAXEntityResolver::ResolveEntity", P(client)) + inputs + c.tail);
        EXPECT_EQ(hr, c.result);
        // The handles are compared by the object they hold: the very source that was wrapped must
        // come back, or none at all.
        EXPECT_EQ(parserGets, c.parserGets);
        // The client notes a request as public id, bar, system id, which shows that both arrive
        // unchanged and in that order.
        EXPECT_EQ(client->asked, std::vector<std::string>{"-//ZEL//Book//EN|book.dtd"});
    }
}

TEST_F(EntityResolverTest, AWrapperWithoutAClientGivesNoSource)
{
    const ZELISAXEntityResolver_var empty(
        ZELBaseUnknown_var::Adopt(new ZELSAXDbgEntityResolverWrapper(ZELISAXEntityResolver_var())));
    ASSERT_TRUE(empty);
    // The out starts with an object in it, so the empty handle below shows that the wrapper resets
    // it even when there is no client to ask.
    ZELISAXInputSource_var parserGets = ZELStub<ZELISAXInputSource>::New();
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(empty->ResolveEntity("", "a.ent", parserGets), S_OK); }),
              ExpectedHeader("ZELISAXEntityResolver::ResolveEntity", "NULL_var"));
    EXPECT_FALSE(parserGets);
}

TEST_F(EntityResolverTest, WrapAndGetWrappedGiveTheClientsResolverBack)
{
    const auto client = ZELClientResolver::New();
    ZELISAXEntityResolver_var wrapped;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(WrapEntityResolver(As<ZELISAXEntityResolver>(client), wrapped), S_OK); }),
              "");
    EXPECT_EQ(ClassOf(wrapped), "ZELSAXDbgEntityResolverWrapper");
    EXPECT_EQ(wrapped->GetImpl()->GetRefCountForTesting(), 1u);
    // Converting the handle asks the wrapper for its debug interface, the only one here with
    // GetWrapped; the result is empty if the object does not offer it.
    const ZELISAXEntityResolverDbg_var local(wrapped);
    ASSERT_TRUE(local);
    ZELISAXEntityResolver_var back;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(local->GetWrapped(back), S_OK); }), "");
    EXPECT_EQ(back, As<ZELISAXEntityResolver>(client));

    // `wrapped` still holds the earlier wrapper, so this also shows that a null client clears the
    // out and counts as success.
    EXPECT_EQ(WrapEntityResolver(ZELISAXEntityResolver_var(), wrapped), S_OK);
    EXPECT_FALSE(wrapped);
}

}  // namespace
