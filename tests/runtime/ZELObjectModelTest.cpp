// The object model: queries, ties and BOA objects, handles, descriptors, the class registry and last errors.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "ZELClassRegistry.h"
#include "ZELDictionary.h"
#include "ZELError.h"
#include "ZELTie.h"
#include "ZELTestInterfaces.h"

namespace {

// Checks how objects, handles and descriptors behave as a client sees them: a query on an
// implementation yields either a separate tie that forwards to it or, for a BOA class, the object
// itself. The fixture zeroes the construction counters before each of its tests and compares them
// at teardown, so a counted object that a test leaves referenced fails that test. Tests of
// descriptors, GUIDs and last errors create no counted objects and use plain TEST. The last-error
// tests build on state kept per thread, so their recording, marking and clearing steps depend on
// their order.
class ZELObjectModel : public ::testing::Test {
protected:
    void SetUp() override { ZELTestLifetimes::Reset(); }
    void TearDown() override { EXPECT_EQ(ZELTestLifetimes::Alive(), 0) << "objects leaked"; }
};

template <class Impl>
ZELBaseUnknown_var NewObject()
{
    // A new object starts with one reference. Adopt takes that one over without adding, so the
    // object is freed when its last holder lets go.
    return ZELBaseUnknown_var::Adopt(new Impl);
}

TEST_F(ZELObjectModel, QueryFindsTheRegisteredTieAndItForwards)
{
    ZELBaseUnknown_var object = NewObject<ZELTestGreeterImpl>();
    ZELITestGreeter_var greeter(object);
    ASSERT_NE(greeter, nullptr);
    EXPECT_NE(static_cast<void*>(greeter.GetPointer()), static_cast<void*>(object.GetPointer()))
        << "a tie is its own object";
    EXPECT_EQ(greeter->GetImpl(), object.GetPointer());
    ZELUnicodeString text;
    EXPECT_EQ(greeter->Greet("you", text), S_OK);
    EXPECT_EQ(text, ZELUnicodeString("hello you"));
    // A handle built from another handle queries for its own interface; when the query fails it is
    // simply empty.
    EXPECT_EQ(ZELITestCounter_var(object), nullptr) << "not offered";
}

TEST_F(ZELObjectModel, QueryWalksTheDescriptorChainAndCallsAreVirtual)
{
    ZELBaseUnknown_var object = NewObject<ZELTestLoudGreeterImpl>();
    // Registered for the base class only: found one step up the chain, and the
    // forwarding still reaches the derived class's override.
    ZELITestGreeter_var greeter(object);
    ASSERT_NE(greeter, nullptr);
    ZELUnicodeString text;
    greeter->Greet("x", text);
    EXPECT_EQ(text, ZELUnicodeString("HELLO x"));

    ZELITestLoudGreeter_var loud(object);
    ASSERT_NE(loud, nullptr);
    // Volume 0 makes the implementation's Greet fail, which shows that the tie passes a failing
    // result back unchanged.
    EXPECT_EQ(loud->SetVolume(0), S_OK);
    EXPECT_EQ(loud->Greet("x", text), E_FAIL);

    // From the derived face, its base interface is the same tie.
    ZELITestGreeter_var fromLoud(loud);
    EXPECT_EQ(static_cast<void*>(fromLoud.GetPointer()), static_cast<void*>(loud.GetPointer()));
    // Every face reaches the object's own base face.
    ZELBaseUnknown_var back(fromLoud);
    EXPECT_EQ(back, object.GetPointer());
    // The chain runs from ZELTestLoudGreeterImpl through ZELTestGreeterImpl to ZELBaseUnknown; IsA
    // names only its first link.
    EXPECT_TRUE(object->IsAKindOf("ZELTestGreeterImpl"));
    EXPECT_TRUE(object->IsAKindOf("ZELBaseUnknown"));
    EXPECT_FALSE(object->IsAKindOf("ZELTestCounterImpl"));
    EXPECT_STREQ(object->IsA(), "ZELTestLoudGreeterImpl");
}

TEST_F(ZELObjectModel, TieHoldsOneReferenceOnItsImplementation)
{
    ZELTestGreeterImpl* impl = new ZELTestGreeterImpl;
    EXPECT_EQ(impl->GetRefCountForTesting(), 1u);
    ZELITestGreeter_var a;
    ZELITestGreeter_var b;
    EXPECT_EQ(impl->QueryInterface(ZELITestGreeter::GetIID(), a.OutPointer()), S_OK);
    EXPECT_EQ(impl->QueryInterface(ZELITestGreeter::GetIID(), b.OutPointer()), S_OK);
    // The creator's reference plus two ties make 3: the second query built a new tie instead of
    // handing out the first one again.
    EXPECT_EQ(impl->GetRefCountForTesting(), 3u) << "one per tie";
    // The count goes from 3 to 2 here, and each handle cleared below frees its tie and with it one
    // more reference. The raw pointer must not be used once b is cleared.
    impl->Release();  // the creator lets go: the ties keep it alive
    EXPECT_EQ(ZELTestLifetimes::Alive(), 1);
    ZELUnicodeString text;
    EXPECT_EQ(a->Greet("a", text), S_OK);
    a = nullptr;
    EXPECT_EQ(ZELTestLifetimes::Alive(), 1);
    b = nullptr;
    EXPECT_EQ(ZELTestLifetimes::Alive(), 0) << "last tie released the implementation";
}

TEST_F(ZELObjectModel, BoaObjectIsItsOwnFace)
{
    ZELBaseUnknown_var object = NewObject<ZELTestCounterImpl>();
    ZELITestCounter_var counter(object);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(static_cast<void*>(counter.GetPointer()), static_cast<void*>(object.GetPointer()));
    int v = -1;
    // Next hands out 0 and then 1, so the second call leaves v at 1.
    counter->Next(v);
    counter->Next(v);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(ZELITestGreeter_var(counter), nullptr);
}

TEST_F(ZELObjectModel, HandlesCountReferences)
{
    ZELTestCounterImpl* raw = new ZELTestCounterImpl;
    {
        ZELITestCounter_var a(raw);  // adds
        EXPECT_EQ(raw->GetRefCountForTesting(), 2u);
        ZELITestCounter_var b = a;
        EXPECT_EQ(raw->GetRefCountForTesting(), 3u);
        // A move hands the reference over: b ends up empty and the count stays at 3.
        ZELITestCounter_var c = std::move(b);
        EXPECT_EQ(b, nullptr);
        EXPECT_EQ(raw->GetRefCountForTesting(), 3u);
        c = c;  // self-assignment keeps the object
        EXPECT_EQ(raw->GetRefCountForTesting(), 3u);
        EXPECT_TRUE(a == c);
        EXPECT_TRUE(a == raw);
    }
    // Leaving the block released a and c, taking the count from 3 to 1; the moved-from b had
    // nothing to release. What remains is the creator's reference from new.
    EXPECT_EQ(raw->GetRefCountForTesting(), 1u);
    // Adopting hands the creator's reference to the handle, so the count stays at 1 and the object
    // is freed at the end of the test. Building the handle from raw directly would add a second
    // reference that nobody releases.
    ZELITestCounter_var adopted = ZELITestCounter_var::Adopt(raw);
    EXPECT_EQ(raw->GetRefCountForTesting(), 1u);
}

TEST_F(ZELObjectModel, CastToAnswersNullForNullOrMissingInterface)
{
    ZELITestGreeter_var greeter;
    EXPECT_EQ(greeter.__CastTo(nullptr), E_POINTER);
    EXPECT_EQ(greeter, nullptr);
    ZELBaseUnknown_var counter = NewObject<ZELTestCounterImpl>();
    // The temporary implementation handle is gone after this statement; only the tie held by
    // greeter keeps the implementation alive.
    greeter = ZELITestGreeter_var(NewObject<ZELTestGreeterImpl>());
    ASSERT_NE(greeter, nullptr);
    // The failed cast must drop the tie greeter held before. That was the last reference to the
    // greeter implementation, so keeping it unowned would also show up at teardown.
    EXPECT_EQ(greeter.CastTo(counter.GetPointer(), ZELITestGreeter::GetIID()), E_NOINTERFACE);
    EXPECT_EQ(greeter, nullptr) << "the old object is released, nothing is held";
}

TEST_F(ZELObjectModel, QueryByLateTypeName)
{
    ZELBaseUnknown_var object = NewObject<ZELTestGreeterImpl>();
    // The query by name returns a raw pointer that carries a reference, hence the explicit Release
    // below. The face is a tie, and its IsA gives the interface's name, not the implementation's.
    ZELBaseUnknown* face = object->QueryInterface("ZELITestGreeter");
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->IsA(), "ZELITestGreeter");
    face->Release();
    EXPECT_EQ(object->QueryInterface("NoSuchInterface"), nullptr);
}

// A class whose interface is entered only in the test below, as a component loaded
// after objects of the class were first queried would enter it.
class ZELTestLateGreeterImpl : public ZELBaseUnknown {
    // This class does not touch the lifetime counters, so the fixture's teardown check does not
    // cover its objects.
    ZEL_DECLARE_CLASS(ZELTestLateGreeterImpl)

public:
    virtual HRESULT Greet(const ZELUnicodeString&, ZELUnicodeString& greeting)
    {
        greeting = "late";
        return S_OK;
    }
};
ZEL_DEFINE_CLASS(ZELTestLateGreeterImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

// Queries are answered from routes each thread remembers: an entry made later must
// still be found by the thread that was told "not offered" before.
TEST_F(ZELObjectModel, QueryFindsWhatWasRegisteredAfterItFailed)
{
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(new ZELTestLateGreeterImpl);
    EXPECT_EQ(ZELITestGreeter_var(object), nullptr);
    EXPECT_EQ(ZELITestGreeter_var(object), nullptr) << "asked again: the answer comes from the remembered route";

    // The test does not take this entry out again, so the class is kept to this one test:
    // elsewhere its first query could no longer be expected to fail.
    ZELFillDictionary(ZELTestLateGreeterImpl::ClassMetaObject(), ZELITestGreeter::MetaObject(),
                      &ZELCreateTie<TIE_ZELITestGreeter, ZELTestLateGreeterImpl>, nullptr, 1);
    ZELITestGreeter_var greeter(object);
    ASSERT_NE(greeter, nullptr);
    ZELUnicodeString text;
    EXPECT_EQ(greeter->Greet("x", text), S_OK);
    EXPECT_EQ(text, ZELUnicodeString("late"));
}

TEST(ZELMetaClass, RetrieveMetaObjectSharesOneDescriptorPerClass)
{
    const ZELMetaClass* a =
        fct_RetrieveMetaObject("ZELSomeImpl", ZELTypeImplementation, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune", 8);
    // The name alone finds the descriptor: the null base, empty texts and 0 passed here are
    // ignored, and the getters below still give the values of the first call.
    const ZELMetaClass* b = fct_RetrieveMetaObject("ZELSomeImpl", ZELTypeImplementation, nullptr, "", "", 0);
    EXPECT_EQ(a, b);
    EXPECT_STREQ(a->GetFWname(), "Valdrune");
    EXPECT_STREQ(a->GetLateType(), "ZELnull");
    EXPECT_EQ(a->GetBase(), ZELBaseUnknown::MetaObject());
    EXPECT_EQ(TIE_ZELITestGreeter<ZELTestGreeterImpl>::TieMetaObject()->GetTypeOfClass(), ZELTypeTie);
    EXPECT_EQ(TIE_ZELITestGreeter<ZELTestGreeterImpl>::TieMetaObject()->GetImplementation(),
              ZELTestGreeterImpl::ClassMetaObject());
}

TEST(ZELGuid, ComparedFieldByField)
{
    const IID a = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    IID b = a;
    EXPECT_EQ(a, b);
    // Only the last byte differs, 12 against 11, so a comparison that stopped early would miss it.
    b.Data4[7] = 12;
    EXPECT_NE(a, b);
    // The text takes 36 characters and a terminator. Data4 is split in it: its first two bytes
    // form the fourth group, the other six the last.
    char text[40];
    ZELGuidToText(a, text, sizeof text);
    EXPECT_STREQ(text, "00000001-0002-0003-0405-060708090A0B");
}

TEST_F(ZELObjectModel, ClassRegistryCreatesRegisteredClasses)
{
    ZELITestCounter_var counter;
    EXPECT_EQ(ZELCreateInstance(CLSID_ZELTestCounter, nullptr, 0, ZELITestCounter::GetIID(), counter.OutPointer()), S_OK);
    EXPECT_NE(counter, nullptr);

    ZELBaseUnknown_var outer = NewObject<ZELTestCounterImpl>();
    // Starts as a non-null value so that the null check below proves the refused call cleared it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(ZELCreateInstance(CLSID_ZELTestCounter, outer.GetPointer(), 0, ZELITestCounter::GetIID(), &out),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    const CLSID unknown = {9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}};
    EXPECT_EQ(ZELCreateInstance(unknown, nullptr, 0, ZELITestCounter::GetIID(), &out), REGDB_E_CLASSNOTREG);
    // A face the class lacks: the failure comes back and the new object is freed.
    EXPECT_EQ(ZELCreateInstance(CLSID_ZELTestCounter, nullptr, 0, ZELITestGreeter::GetIID(), &out), E_NOINTERFACE);
}

TEST(ZELError, LastErrorIsPerThreadAndPerResult)
{
    ZELError::ZELSetLastError(E_FAIL, "main thread failed");
    std::thread other([] {
        // The main thread's error, recorded under the same result, must not be visible here.
        EXPECT_EQ(ZELError::ZELGetLastError(E_FAIL, nullptr), nullptr);
        ZELError::ZELSetLastError(E_FAIL, "other thread failed");
        ZELError* e = ZELError::ZELGetLastError(E_FAIL, nullptr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetMessageText(), ZELUnicodeString("other thread failed"));
        e->Release();
    });
    // Joining first ensures the other thread has recorded its error before the main thread looks
    // at its own again.
    other.join();
    ZELError* e = ZELError::ZELGetLastError(E_FAIL, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetMessageText(), ZELUnicodeString("main thread failed"));
    EXPECT_EQ(e->GetResult(), E_FAIL);
    e->Release();
    EXPECT_EQ(ZELError::ZELGetLastError(E_NOTIMPL, nullptr), nullptr) << "recorded for another result";
    EXPECT_EQ(ZELFail(E_INVALIDARG, "bad"), E_INVALIDARG);
    EXPECT_EQ(ZELError::ZELGetLastError(E_FAIL, nullptr), nullptr) << "replaced by the newer error";
    ZELError::ZELClearLastError();
    EXPECT_EQ(ZELError::ZELGetLastError(E_INVALIDARG, nullptr), nullptr);
}

// A mark tells a last error recorded after it from one recorded before it, whichever
// thread records in between; ZELGetLastError gives either.
TEST(ZELError, AMarkTellsAnErrorRecordedSinceFromAnEarlierOne)
{
    const auto messageSince = [](HRESULT hr, ZELErrorMark mark) {
        // The getter returns a reference or null; adopting it releases the error when the lambda
        // returns.
        const ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastErrorSince(hr, mark));
        return error ? std::string(error->GetMessageText().View()) : "<none>";
    };
    ZELError::ZELSetLastError(E_FAIL, "before");
    const ZELErrorMark mark = ZELError::ZELErrorMarkNow();
    EXPECT_EQ(messageSince(E_FAIL, mark), "<none>");
    EXPECT_EQ(ZELVar<ZELError>::Adopt(ZELError::ZELGetLastError(E_FAIL, nullptr))->GetMessageText(),
              ZELUnicodeString("before"))
        << "a client still reads the last error, whenever it was recorded";
    std::thread([] { ZELError::ZELSetLastError(E_FAIL, "on another thread"); }).join();
    EXPECT_EQ(messageSince(E_FAIL, mark), "<none>") << "another thread's error is not this one's";
    // The mark moved on although only another thread recorded an error: marks advance across
    // threads, while the errors themselves stay per thread.
    EXPECT_GT(ZELError::ZELErrorMarkNow(), mark);

    EXPECT_EQ(ZELFail(E_FAIL, "since"), E_FAIL);
    EXPECT_EQ(messageSince(E_FAIL, mark), "since");
    EXPECT_EQ(messageSince(E_NOTIMPL, mark), "<none>") << "recorded for another result";
    // This mark is taken after "since" was recorded, so that error now counts as an earlier one.
    EXPECT_EQ(messageSince(E_FAIL, ZELError::ZELErrorMarkNow()), "<none>");

    // An error object recorded again is recorded anew.
    const ZELVar<ZELError> earlier = ZELVar<ZELError>::Adopt(new ZELError(E_FAIL, "recorded again"));
    // Taken after the error object was created but before it is recorded, so the check below shows
    // that the time of recording decides.
    const ZELErrorMark later = ZELError::ZELErrorMarkNow();
    ZELError::ZELSetLastError(earlier.GetPointer());
    EXPECT_EQ(messageSince(E_FAIL, later), "recorded again");
    ZELError::ZELClearLastError();
    EXPECT_EQ(messageSince(E_FAIL, 0), "<none>");
}

TEST(ZELVarDeathTest, DereferencingAnEmptyHandleAborts)
{
    ZELITestCounter_var empty;
    int v = 0;
    // The call runs in a child process, which must die with a message naming the handle type.
    EXPECT_DEATH(empty->Next(v), "empty ZELITestCounter_var");
}

}  // namespace
