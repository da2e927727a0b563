// The traced course over two test interfaces, each role and mark in one place: an
// event code reset to 1 and named, a client's object wrapped going in and given back
// coming out, a handle passed through both ways, a title of its own and a title
// interface, a result without dump, a call through a function of the class, the
// interface asked for after a line, and a callback whose attribute list and locator
// are wrapped before the client sees them.
#include "ZELTracedCourse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../sax/ZELSAXTestSupport.h"
#include "ZELAreaRows.h"
#include "ZELCodeNames.h"
#include "ZELCourseText.h"
#include "ZELPP.h"
#include "ZELSAXDbgEntityResolverWrapper.h"
#include "ZELSAXHandles.h"
#include "ZELStubFace.h"
#include "ZELXPath.h"

// Each entry holds an operation's name, its parenthesised parameter list and the same arguments by
// name. Their order matters: the marks and the expected lines below count arguments from 0, so in
// CreateOutput path is argument 0 and output is argument 1. Constness sets the direction: a const
// reference goes in, a plain reference comes out and is reset before the real call.
#define ZELITestCourse_OPS(X)                                                                         \
    X(Next, (int32_t & event), (event))                                                              \
    X(SetResolver, (const ZELISAXEntityResolver_var& resolver), (resolver))                          \
    X(GetResolver, (ZELISAXEntityResolver_var & resolver), (resolver))                               \
    X(GetOutput, (ZELIXMLXPathFactory_var & output), (output))                                       \
    X(CreateOutput, (const ZELUnicodeString& path, ZELIXMLXPathFactory_var& output), (path, output))   \
    X(GetOptions, (ZELListValZELUnicodeString & names, ZELListValZELUnicodeString & values), (names, values)) \
    X(GetProperty, (const ZELUnicodeString& name, ZELBaseUnknown_var& value), (name, value))         \
    X(Preload, (const ZELUnicodeString& name, const ZELISAXInputSource_var& source), (name, source))
// The base's operations come first, then the interface's own.
#define ZELITestCourse_ALL(X) ZELBaseUnknown_ALL(X) ZELITestCourse_OPS(X)
ZEL_DECLARE_INTERFACE(ZELITestCourse, ZELBaseUnknown)
ZEL_DEFINE_INTERFACE(ZELITestCourse, ZELBaseUnknown,
                     {0x5A0B1C2D, 0x3E4F, 0x4A5B, {0x8C, 0x9D, 0xAE, 0xBF, 0xC0, 0xD1, 0xE2, 0xF3}})

#define ZELITestEvents_OPS(X)                                                                            \
    X(StartElement, (const ZELUnicodeString& name, const ZELISAXAttributes_var& attributes), (name, attributes)) \
    X(SetLocator, (const ZELISAXLocator_var& locator), (locator))
#define ZELITestEvents_ALL(X) ZELBaseUnknown_ALL(X) ZELITestEvents_OPS(X)
ZEL_DECLARE_INTERFACE(ZELITestEvents, ZELBaseUnknown)
ZEL_DEFINE_INTERFACE(ZELITestEvents, ZELBaseUnknown,
                     {0x5A0B1C2E, 0x3E4F, 0x4A5B, {0x8C, 0x9D, 0xAE, 0xBF, 0xC0, 0xD1, 0xE2, 0xF4}})

// The test's own row: a handle that no area hands out, passed as it is both ways.
ZEL_PASSED_AS_IT_IS(ZELIXMLXPathFactory)

ZEL_FAKE_INTERFACE(ZELITestCourse)
ZEL_FAKE_INTERFACE(ZELISAXEntityResolver)
ZEL_STUB_INTERFACE(ZELISAXAttributes)

// A forwarding debug class of the test interface, with a row of each kind.
class ZELTestDbgCourseImpl
    : public ZELDbgObject<ZELTestDbgCourseImpl, ZELForwarding<ZELITestCourse>, ZELBoa<ZELITestCourse>> {
    // An operation without a ZEL_DBG_ROW below, such as SetResolver or GetOutput, still gets a
    // traced course, its steps taken from its argument types alone. A row only adds marks to that.
    ZEL_DBG_CLASS(ZELTestDbgCourseImpl)

public:
    // GetProperty's real call: the real object is asked for the name with "!" added.
    static HRESULT PropertyOf(ZELITestCourse& real, const ZELUnicodeString& name, ZELBaseUnknown_var& value)
    {
        // The name is const, so the "!" goes onto a copy. Because the real object receives a text
        // other than the printed one, a test can tell that the call really went through this
        // function: the trace shows lexical, the real object gets lexical!.
        ZELUnicodeString asked = name;
        asked.Append("!");
        return real.GetProperty(asked, value);
    }
};
ZEL_DEFINE_CLASS(ZELTestDbgCourseImpl, ZELITestCourse::MetaObject(), "ZELnull")
ZEL_DBG_TITLE_INTERFACE(ZELTestDbgCourseImpl, "ZELITestReader")
ZEL_DBG_TITLE(ZELTestDbgCourseImpl, CreateOutput, "ZELITestFactory::CreateOutputSource")
ZEL_DBG_ROW(ZELTestDbgCourseImpl, Next, ZELResetTo<0, 1>, ZELDescribed<0, &DescribePPEvent>)
ZEL_DBG_ROW(ZELTestDbgCourseImpl, CreateOutput, ZELWithoutDump)
ZEL_DBG_ROW(ZELTestDbgCourseImpl, GetProperty, ZELBare<0>, ZELCallThrough<&ZELTestDbgCourseImpl::PropertyOf>)

// The same interface over an object it is asked for on every call, late in Preload:
// after its first line, each argument unwrapped before its own line.
class ZELTestDbgLateQueryImpl
    : public ZELDbgObject<ZELTestDbgLateQueryImpl, ZELForwarding<ZELBaseUnknown>, ZELBoa<ZELITestCourse>> {
    // The object is held as a plain ZELBaseUnknown although the class offers ZELITestCourse, so
    // the real interface has to be queried for. The marks on Preload fix what is already printed
    // when a step fails: argument 0's line comes before both the query and the unwrapping of
    // argument 1.
    ZEL_DBG_CLASS(ZELTestDbgLateQueryImpl)
};
ZEL_DEFINE_CLASS(ZELTestDbgLateQueryImpl, ZELITestCourse::MetaObject(), "ZELnull")
ZEL_DBG_ROW(ZELTestDbgLateQueryImpl, Preload, ZELBare<0>, ZELQueryAfterLine<0>, ZELUnwrapEach)

// A wrapper of a client's test events: a callback course.
class ZELTestDbgEventsWrapper
    : public ZELDbgObject<ZELTestDbgEventsWrapper, ZELCallback<ZELITestEvents>, ZELBoa<ZELITestEvents>> {
    // No title interface and no rows are given, so headers carry the interface's own name, as in
    // ZELITestEvents::StartElement, and the argument types choose each step.
    ZEL_DBG_CLASS(ZELTestDbgEventsWrapper)
};
ZEL_DEFINE_CLASS(ZELTestDbgEventsWrapper, ZELITestEvents::MetaObject(), "ZELnull")

namespace {

// The client's events: remembers what reached it.
class TestEventsClient final : public ZELITestEvents, ZELCountedClient {
public:
    // With the constructor and destructor private, outside code can get a client only here, on the
    // heap and behind a handle.
    static ZELVar<TestEventsClient> New() { return ZELVar<TestEventsClient>::Adopt(new TestEventsClient); }
    HRESULT StartElement(const ZELUnicodeString& name, const ZELISAXAttributes_var& given) override
    {
        // The name is copied into a string of its own, so the record outlasts the argument of the
        // call.
        names.push_back(std::string(name.View()));
        // The handle is kept so that a test can ask for the class of the object that reached the
        // client. It also keeps that object alive until the test clears it.
        attributes = given;
        return S_OK;
    }
    HRESULT SetLocator(const ZELISAXLocator_var& given) override
    {
        locator = given;
        return S_OK;
    }
    std::vector<std::string> names;
    ZELISAXAttributes_var attributes;
    ZELISAXLocator_var locator;

private:
    TestEventsClient() = default;
    ~TestEventsClient() override = default;
};

// A new debug object of Impl through its interface Itf.
template <class Itf, class Impl, class Held>
ZELVar<Itf> Made(const Held& held)
{
    // The new object's reference moves from ZELMake's handle into the returned one. Held is
    // deduced from the argument, while Itf and Impl must be named by the caller.
    return ZELVar<Itf>::Adopt(ZELMake<Impl>(held).Detach());
}

// Each test scripts the answers of real, calls through debug, and compares both what was printed
// and what came back. The object in empty is of the same debug class but holds a null handle, for
// the course taken without a real object.
class TracedCourseTest : public ZELSAXTest {
protected:
    void SetUp() override
    {
        ZELSAXTest::SetUp();
        real = ZELFake<ZELITestCourse>::New();
        debug = Made<ZELITestCourse, ZELTestDbgCourseImpl>(FaceOf(real));
        empty = Made<ZELITestCourse, ZELTestDbgCourseImpl>(ZELITestCourse_var());
    }
    void TearDown() override
    {
        // The handles are dropped before the base class tears down. The fixture's members are
        // destroyed only after TearDown has returned, so without these lines the objects would
        // still be alive during the base's teardown.
        real = nullptr;
        debug = nullptr;
        empty = nullptr;
        ZELSAXTest::TearDown();
    }

    ZELFakeVar<ZELITestCourse> real;
    ZELITestCourse_var debug;
    ZELITestCourse_var empty;

    // The prefix is the title given by ZEL_DBG_TITLE_INTERFACE, not the interface's real name.
    // CreateOutput has a title of its own, so its test builds the header itself.
    static std::string Header(const std::string& operation, const std::string& receiver)
    {
        return ExpectedHeader("ZELITestReader::" + operation, receiver);
    }
    std::string Header(const std::string& operation) const { return Header(operation, P(FaceOf(real))); }
};

TEST_F(TracedCourseTest, AnEventCodeIsResetToOneAndPrintedByName)
{
    // The real object answers 2, which the trace prints as StartElement while the caller still
    // receives the number.
    real->On("Next").Number(2);
    int32_t event = 7;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->Next(event), S_OK); }),
              Header("Next") + ExpectedOutput(0, "StartElement"));
    EXPECT_EQ(event, 2);

    // On failure the caller sees neither its old 7 nor a code from the real object but the reset
    // value 1, and the dump takes the place of the output line.
    real->On("Next").Fail(E_FAIL);
    event = 7;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->Next(event), E_FAIL); }), Header("Next") + DumpOf(E_FAIL));
    EXPECT_EQ(event, 1);

    // The reset comes before the check for a real object, so event becomes 1 even though nothing
    // could be called.
    event = 7;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(empty->Next(event), E_FAIL); }), Header("Next", "NULL_var") + DumpOf(E_FAIL));
    EXPECT_EQ(event, 1);
}

TEST_F(TracedCourseTest, TheClientsObjectGoesInWrappedAndComesBackAsItself)
{
    const auto client = ZELClientResolver::New();
    const ZELISAXEntityResolver_var resolver = As<ZELISAXEntityResolver>(client);
    real->On("SetResolver");
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->SetResolver(resolver), S_OK); }),
              Header("SetResolver") + ExpectedInput(0, P(resolver)));
    // The real object got a wrapper that gives the client's resolver back.
    const std::string given = real->Script().CallsOf("SetResolver").back().inputs.at(0);
    // The trace showed the client's own address, yet the real object recorded another one: it was
    // handed the wrapper.
    EXPECT_NE(given, P(resolver));
    ZELISAXEntityResolver_var wrapper;
    // A wrapper made here serves as the real object's answer, so GetResolver has something it can
    // turn back into the client's resolver.
    ASSERT_EQ(WrapEntityResolver(resolver, wrapper), S_OK);
    const auto foreign = ZELFake<ZELISAXEntityResolver>::New();  // a resolver, but no wrapper

    struct Case {
        const char* name;
        ZELISAXEntityResolver_var held;  // what the real object answers GetResolver with
        HRESULT result;
        ZELISAXEntityResolver_var clientGets;
        std::string tail;
    } cases[] = {
        {"a wrapper: the client's own", wrapper, S_OK, resolver, ExpectedOutput(0, P(resolver))},
        {"none: no line", nullptr, S_OK, nullptr, ""},
        {"no wrapper: the query fails", FaceOf(foreign), E_NOINTERFACE, nullptr, DumpOf(E_NOINTERFACE)},
    };
    // In the last case the real call itself succeeds. The error comes from asking the returned
    // object for its wrapper interface, so the debug call fails, prints a dump instead of the
    // output line and leaves the caller with null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        real->On("GetResolver").Object(c.held);
        // The handle starts non-null, so the null expected in the last two cases can only come
        // from the call.
        ZELISAXEntityResolver_var out = wrapper;  // reset first
        // No case expects this value, so a result that was never assigned cannot pass.
        HRESULT hr = E_UNEXPECTED;
        EXPECT_EQ(PrintedBy([&] { hr = debug->GetResolver(out); }), Header("GetResolver") + c.tail);
        EXPECT_EQ(hr, c.result);
        EXPECT_EQ(out, c.clientGets);
    }
}

TEST_F(TracedCourseTest, AnyOtherHandlePassesAsItIs)
{
    // ZEL_PASSED_AS_IT_IS covers this type, so the caller must get the very object the real one
    // returned, and its address is printed unchanged.
    const auto output = ZELFake<ZELIXMLXPathFactory>::New();
    real->On("GetOutput").Object(FaceOf(output));
    ZELIXMLXPathFactory_var out;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->GetOutput(out), S_OK); }),
              Header("GetOutput") + ExpectedOutput(0, P(FaceOf(output))));
    EXPECT_EQ(out, FaceOf(output));
}

TEST_F(TracedCourseTest, ARowOfItsOwnTitleReturnsWithoutDump)
{
    const std::string header = ExpectedHeader("ZELITestFactory::CreateOutputSource", P(FaceOf(real)));
    real->On("CreateOutput").Fail(E_FAIL);
    // A handle that is already filled shows that a failing call still clears it.
    const auto stale = ZELFake<ZELIXMLXPathFactory>::New();
    ZELIXMLXPathFactory_var out = FaceOf(stale);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->CreateOutput("out.xml", out), E_FAIL); }),
              header + ExpectedInput(0, "\"out.xml\""));
    EXPECT_FALSE(out);
    // Without a real object the course ends right after the header: not even the input line is
    // printed, and this row's missing dump leaves nothing to follow.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(empty->CreateOutput("out.xml", out), E_FAIL); }),
              ExpectedHeader("ZELITestFactory::CreateOutputSource", "NULL_var"));
}

TEST_F(TracedCourseTest, TwoListsOut)
{
    ZELListValZELUnicodeString list;
    list.Append("a");
    real->On("GetOptions").List(list);
    // Both lists start filled, and the first call fills them again with the one scripted list, so
    // the zero sizes after the failing call prove the reset.
    ZELListValZELUnicodeString names = list;
    ZELListValZELUnicodeString values = list;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->GetOptions(names, values), S_OK); }),
              Header("GetOptions") + ExpectedOutput(0, "[\"a\"]") + ExpectedOutput(1, "[\"a\"]"));
    real->On("GetOptions").Fail(E_FAIL);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->GetOptions(names, values), E_FAIL); }),
              Header("GetOptions") + DumpOf(E_FAIL));
    EXPECT_EQ(names.Size(), 0);
    EXPECT_EQ(values.Size(), 0);
}

TEST_F(TracedCourseTest, TheRealCallGoesThroughTheClassWithItsArgumentsAsPassedOn)
{
    const auto value = ZELFake<ZELIXMLXPathFactory>::New();
    // The answer is scripted for the changed name, the one PropertyOf passes on.
    real->On("GetProperty", "lexical!").Object(FaceOf(value));
    ZELBaseUnknown_var out;
    // The text is captured before it is compared because the expected text needs the address in
    // out, which exists only after the call. Within one EXPECT_EQ the order in which the two sides
    // are evaluated would not be fixed.
    const std::string printed = PrintedBy([&] { EXPECT_EQ(debug->GetProperty("lexical", out), S_OK); });
    ASSERT_TRUE(out);
    EXPECT_EQ(printed, Header("GetProperty") + ExpectedInput(0, "lexical") + ExpectedOutput(1, P(out)));
    EXPECT_EQ(real->Script().CallsOf("GetProperty").back().inputs, std::vector<std::string>{"lexical!"});
}

TEST_F(TracedCourseTest, TheInterfaceAskedForAfterALineAndEachArgumentUnwrappedBeforeItsOwn)
{
    // The real object is held through its base interface, and the header prints the address of
    // that handle.
    const ZELBaseUnknown_var held(static_cast<ZELBaseUnknown*>(FaceOf(real).GetPointer()));
    const ZELITestCourse_var late = Made<ZELITestCourse, ZELTestDbgLateQueryImpl>(held);
    const std::string header = ExpectedHeader("ZELITestCourse::Preload", P(held));
    const ZELISAXInputSource_var realSource = ZELStub<ZELISAXInputSource>::New();
    ZELISAXInputSource_var debugSource;
    ASSERT_EQ(WrapInputSource(realSource, debugSource), S_OK);
    real->On("Preload");

    // The caller passes the debug source, but both the trace and the real object see the address
    // of the source inside it.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(late->Preload("urn:a", debugSource), S_OK); }),
              header + ExpectedInput(0, "urn:a") + ExpectedInput(1, P(realSource)));
    EXPECT_EQ(real->Script().CallsOf("Preload").back().inputs, (std::vector<std::string>{"urn:a", P(realSource)}));

    // A source that no debug factory made cannot be unwrapped. Argument 0's line is already out by
    // then, argument 1's never appears, and the dump carries the message.
    const ZELISAXInputSource_var foreign = ZELStub<ZELISAXInputSource>::New();
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(late->Preload("urn:a", foreign), E_NOINTERFACE); }),
              header + ExpectedInput(0, "urn:a") +
                  ExpectedDumpWithMessage("the input source was not made by a debug factory"));

    // Now the real object refuses the interface. The caller gets E_FAIL, not the E_NOINTERFACE of
    // the query, and since the query comes before argument 1 is unwrapped, the foreign source's
    // message does not appear.
    real->Script().Answer(IID_ZELITestCourse, E_NOINTERFACE);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(late->Preload("urn:a", foreign), E_FAIL); }),
              header + ExpectedInput(0, "urn:a") + DumpOf(E_FAIL));
    // Of the three calls only the first reached the real object.
    EXPECT_EQ(real->Script().CallsOf("Preload").size(), 1u);
}

TEST(TracedCourseText, ARowsResolvedCourseSaysEachStepItsTypesAndMarksMake)
{
    // The whole text is compared, so a changed step, mark or order shows up here. Handle types are
    // spelled out in it: ZELBaseUnknown_var reads as ZELVar<ZELBaseUnknown>.
    EXPECT_EQ(ZEL_COURSE_TEXT(ZELTestDbgCourseImpl, ZELITestCourse, GetProperty,
                              (const ZELUnicodeString&, ZELBaseUnknown_var&)),
              "ZELITestReader::GetProperty, a row of ZELTestDbgCourseImpl: forwarding, the held handle copied\n"
              "  the held object asked for ZELITestCourse before the first line\n"
              "  without it: E_FAIL, dumped\n"
              "  argument 0 (const ZELUnicodeString&): a text in, as it is [ZELBare]\n"
              "  argument 1 (ZELVar<ZELBaseUnknown>&): a handle out, reset, its address after the call\n"
              "  the real call: a function of the class\n"
              "  the result through the error dump\n");
    EXPECT_EQ(ZEL_COURSE_TEXT(ZELTestDbgLateQueryImpl, ZELITestCourse, Preload,
                              (const ZELUnicodeString&, const ZELISAXInputSource_var&)),
              "ZELITestCourse::Preload, a row of ZELTestDbgLateQueryImpl: forwarding, the held handle copied\n"
              "  a held object needed before the first line; ZELITestCourse asked for after the line marked below\n"
              "  without it: E_FAIL, dumped\n"
              "  each argument unwrapped right before its own line\n"
              "  argument 0 (const ZELUnicodeString&): a text in, as it is [ZELBare]; then the held object is asked "
              "for the interface\n"
              "  argument 1 (const ZELVar<ZELISAXInputSource>&): a debug object in, unwrapped, the real object's address\n"
              "  the real call: the operation itself\n"
              "  the result through the error dump\n");
    // A callback differs from the forwarding rows when no object is held: it answers S_OK without
    // a dump, where they give E_FAIL and dump it.
    EXPECT_EQ(ZEL_COURSE_TEXT(ZELTestDbgEventsWrapper, ZELITestEvents, StartElement,
                              (const ZELUnicodeString&, const ZELISAXAttributes_var&)),
              "ZELITestEvents::StartElement, a row of ZELTestDbgEventsWrapper: a callback\n"
              "  the held object asked for ZELITestEvents before the first line\n"
              "  without it: S_OK, no dump\n"
              "  argument 0 (const ZELUnicodeString&): a text in, quoted\n"
              "  argument 1 (const ZELVar<ZELISAXAttributes>&): a real object in, described, then wrapped for the "
              "client\n"
              "  the real call: the operation itself\n"
              "  the result through the error dump\n");
}

class TracedCallbackTest : public ZELSAXTest {
protected:
    void SetUp() override
    {
        ZELSAXTest::SetUp();
        client = TestEventsClient::New();
        wrapper = Made<ZELITestEvents, ZELTestDbgEventsWrapper>(As<ZELITestEvents>(client));
    }
    void TearDown() override
    {
        // The wrapper holds the client, so it goes first, and both go before the base's teardown.
        wrapper = nullptr;
        client = nullptr;
        ZELSAXTest::TearDown();
    }

    ZELVar<TestEventsClient> client;
    ZELITestEvents_var wrapper;
};

TEST_F(TracedCallbackTest, TheParsersObjectsReachTheClientWrapped)
{
    const ZELISAXAttributes_var attributes = ZELStub<ZELISAXAttributes>::New();
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(wrapper->StartElement("a", attributes), S_OK); }),
              ExpectedHeader("ZELITestEvents::StartElement", P(client)) + ExpectedInput(0, "\"a\"") +
                  ExpectedInput(1, Text(DescribeAttributes(attributes))));
    EXPECT_EQ(client->names, std::vector<std::string>{"a"});
    // The trace describes the parser's object, while the client holds a debug object around it.
    EXPECT_EQ(ClassOf(client->attributes), "ZELSAXDbgAttributesImpl");

    const auto locator = ZELFake<ZELISAXLocator>::New();
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(wrapper->SetLocator(FaceOf(locator)), S_OK); }),
              ExpectedHeader("ZELITestEvents::SetLocator", P(client)) + ExpectedInput(0, P(FaceOf(locator))));
    EXPECT_EQ(ClassOf(client->locator), "ZELSAXDbgLocatorImpl");
    // The client outlives this test body, so the wrapped objects it kept are let go here.
    client->attributes = nullptr;
    client->locator = nullptr;
}

TEST_F(TracedCallbackTest, AFailingWrapEndsTheCallbackBeforeTheClient)
{
    // Null attributes cannot be wrapped. Wrapping comes after the argument's line, so NULL_var is
    // still printed before the dump.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(wrapper->StartElement("a", nullptr), E_FAIL); }),
              ExpectedHeader("ZELITestEvents::StartElement", P(client)) + ExpectedInput(0, "\"a\"") +
                  ExpectedInput(1, "NULL_var") + DumpOf(E_FAIL));
    EXPECT_TRUE(client->names.empty());
}

TEST_F(TracedCallbackTest, WithoutAClientObjectACallbackAnswersSOkAfterItsHeader)
{
    // The same null attributes that fail in the test above do no harm here: the check for a client
    // object comes first and ends the callback before any argument is printed or wrapped.
    const ZELITestEvents_var none = Made<ZELITestEvents, ZELTestDbgEventsWrapper>(ZELITestEvents_var());
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(none->StartElement("a", nullptr), S_OK); }),
              ExpectedHeader("ZELITestEvents::StartElement", "NULL_var"));
}

}  // namespace
