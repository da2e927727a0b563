// Routed faces hand every operation to one template with its identity; ZELMake and the
// handle's assignments count references as they say.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ZELTestInterfaces.h"

namespace {

// A BOA counter and a greeter offered through a routed face: every call lands in Route
// with the operation's name and member pointer, which it records and then calls on a
// real object.
struct Landing {
    // Copied out of Operation::kName as a std::string, so the test can compare it with a plain
    // literal.
    std::string operation;
    bool sameMember = false;
};

// Passes itself as the first template argument so the face can reach its Route, which is a
// template and therefore can't be virtual.
class RoutedCounter final : public ZELITestCounter::ZELRouted<RoutedCounter, ZELITestCounter> {
public:
    // Args are taken by non-const reference, so the caller's own variable travels through to the
    // real counter and Next's output lands in it.
    template <class Class, class Operation, class... Args>
    HRESULT Route(Args&... args)
    {
        landings.push_back({std::string(Operation::kName), Operation::kMember == &ZELITestCounter::Next});
        // These hold at compile time: a wrong interface or parameter type breaks the build as soon
        // as Route is instantiated.
        static_assert(std::is_same_v<typename Operation::Interface, ZELITestCounter>);
        static_assert(std::is_same_v<typename Operation::template Param<0>, int&>);
        return (real.*Operation::kMember)(args...);
    }
    std::vector<Landing> landings;
    // Holds the creation reference of a heap object, which the destructor gives back with Release;
    // delete would not compile, as that class's destructor is protected.
    ZELTestCounterImpl& real = *new ZELTestCounterImpl;
    ~RoutedCounter() override { real.Release(); }
};

class RoutedLoudGreeter final
    : public ZELRoutedFaces<RoutedLoudGreeter, ZELITestLoudGreeter, ZELITestLoudGreeter, ZELITestGreeter> {
public:
    // Leaves the arguments untouched, so the test looks at the names and not at the greeting.
    template <class Class, class Operation, class... Args>
    HRESULT Route(Args&...)
    {
        // Interface is the one that declares the operation, not the face used for the call: Greet
        // called on a ZELITestLoudGreeter is recorded as ZELITestGreeter::Greet.
        names.push_back(std::string(Operation::Interface::kInterfaceName) + "::" + std::string(Operation::kName));
        return S_OK;
    }
    std::vector<std::string> names;
};

TEST(ZELRoutedFace, EveryOperationArrivesWithItsIdentity)
{
    const ZELVar<RoutedCounter> counter = ZELMake<RoutedCounter>();
    // Starts at a value the counter doesn't produce here; the real counter gives 0, then 1.
    int value = -1;
    ZELITestCounter& face = *counter.GetPointer();
    EXPECT_EQ(face.Next(value), S_OK);
    EXPECT_EQ(face.Next(value), S_OK);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(counter->landings.size(), 2u);
    EXPECT_EQ(counter->landings[0].operation, "Next");
    EXPECT_TRUE(counter->landings[0].sameMember);
}

TEST(ZELRoutedFace, ChainedFacesRouteTheirOwnOperations)
{
    const ZELVar<RoutedLoudGreeter> greeter = ZELMake<RoutedLoudGreeter>();
    ZELITestLoudGreeter& face = *greeter.GetPointer();
    ZELUnicodeString greeting;
    EXPECT_EQ(face.Greet("you", greeting), S_OK);
    EXPECT_EQ(face.SetVolume(3), S_OK);
    EXPECT_EQ(greeter->names, (std::vector<std::string>{"ZELITestGreeter::Greet", "ZELITestLoudGreeter::SetVolume"}));
    EXPECT_TRUE(ZELITestLoudGreeter::ZELHasOperation("Greet"));
    EXPECT_TRUE(ZELITestLoudGreeter::ZELHasOperation("SetVolume"));
    // Lookup covers inherited operations but not those of derived interfaces.
    EXPECT_FALSE(ZELITestGreeter::ZELHasOperation("SetVolume"));
}

TEST(ZELVarReferences, MakeAdoptsTheCreationReferenceAndAssigningAPointerAddsOne)
{
    // The counts are static and shared by the tests in this process, so they start from zero here.
    ZELTestLifetimes::Reset();
    {
        ZELVar<ZELTestCounterImpl> made = ZELMake<ZELTestCounterImpl>();
        ASSERT_TRUE(made);
        EXPECT_EQ(ZELTestLifetimes::Alive(), 1);
        ZELITestCounter_var other;
        other.AssignAddingReference(made.GetPointer());
        made = nullptr;
        EXPECT_EQ(ZELTestLifetimes::Alive(), 1);  // `other` holds the reference it added
        // Detach gives up the handle without releasing, so raw carries the one reference until
        // Adopt takes it over without adding another.
        ZELTestCounterImpl* raw = static_cast<ZELTestCounterImpl*>(other.Detach());
        EXPECT_FALSE(other);
        ZELITestCounter_var adopted = ZELITestCounter_var::Adopt(raw);
        EXPECT_EQ(ZELTestLifetimes::Alive(), 1);
    }
    EXPECT_EQ(ZELTestLifetimes::Alive(), 0);
}

}  // namespace
