// Object numbers: the text of each address, one number per object for its life, a new
// one for an object made again where another was destroyed.
#include "ZELObjectNumbers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>

#include "ZELBaseUnknown.h"
#include "ZELExpectedTrace.h"
#include "ZELObjectNumbersTesting.h"
#include "ZELTraceTestText.h"
#include "ZELTracedCallExample.h"
#include "ZELValueDescribers.h"

namespace {

// An object of the runtime made in one place of memory, each time the same: the one
// after it is destroyed is made where it was.
class InOnePlace : public ZELBaseUnknown {
public:
    static void* operator new(std::size_t size)
    {
        static_assert(sizeof(InOnePlace) <= sizeof(place_));
        EXPECT_LE(size, sizeof(place_));
        return place_;
    }
    static void operator delete(void*) {}
    static const void* Place() { return place_; }

private:
    alignas(std::max_align_t) static inline unsigned char place_[64];
};

std::string Text(const void* address, ZELAddressKind kind = ZELAddressKind::Object)
{
    return std::string(DescribePointer(address, kind).View());
}

TEST(ObjectNumbersTest, EachObjectHasItsNumberInTheWidthOfAnAddress)
{
    const ZELBaseUnknown_var first = ZELBaseUnknown_var::Adopt(new FakeElement(S_OK));
    const ZELBaseUnknown_var second = ZELBaseUnknown_var::Adopt(new FakeElement(S_OK));
    const std::string address = Text(first.GetPointer());
    ZELScopedObjectNumbers numbers;
    EXPECT_EQ(Text(second.GetPointer()), ExpectedNumber(1));
    EXPECT_EQ(Text(first.GetPointer()), ExpectedNumber(2));
    EXPECT_EQ(Text(second.GetPointer()), ExpectedNumber(1));
    EXPECT_EQ(Text(first.GetPointer()).size(), address.size());
    EXPECT_EQ(ExpectedNumber(17), sizeof(void*) == 8 ? "#00000000000000017" : "#000000017");
    EXPECT_EQ(Text(nullptr), ExpectedPointer(nullptr));
    EXPECT_EQ(DescribeHandle(ZELBaseUnknown_var()), "NULL_var");
}

TEST(ObjectNumbersTest, AnObjectMadeWhereOneWasDestroyedHasANewNumber)
{
    ZELScopedObjectNumbers numbers;
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(new InOnePlace);
    EXPECT_EQ(Text(object.GetPointer()), ExpectedNumber(1));
    {
        const ZELBaseUnknown_var held = object;  // a second reference: not destroyed yet
        object = nullptr;
        EXPECT_EQ(Text(held.GetPointer()), ExpectedNumber(1));
    }
    object = ZELBaseUnknown_var::Adopt(new InOnePlace);
    ASSERT_EQ(object.GetPointer(), InOnePlace::Place());
    EXPECT_EQ(Text(object.GetPointer()), ExpectedNumber(2));
    EXPECT_EQ(Text(object.GetPointer()), ExpectedNumber(2));
    object = nullptr;
}

// Memory that is no object is numbered by its address, its end unseen; an object made
// there afterwards is another thing, and so is memory numbered where an object ended.
TEST(ObjectNumbersTest, MemoryAndObjectsAtOneAddressAreNumberedApart)
{
    ZELScopedObjectNumbers numbers;
    const void* const place = InOnePlace::Place();
    EXPECT_EQ(Text(place, ZELAddressKind::Memory), ExpectedNumber(1));
    EXPECT_EQ(Text(place, ZELAddressKind::Memory), ExpectedNumber(1));
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(new InOnePlace);
    EXPECT_EQ(Text(object.GetPointer()), ExpectedNumber(2));
    object = nullptr;
    EXPECT_EQ(Text(place, ZELAddressKind::Memory), ExpectedNumber(3));
}

// The numbers stand where the addresses stood: the header's rule is as long, a traced
// call's text the same but for them.
TEST(ObjectNumbersTest, ATracedCallPrintsNumbersInPlaceOfAddresses)
{
    const ZELVar<FakeElement> real = ZELVar<FakeElement>::Adopt(new FakeElement(S_OK));
    ZELUnicodeString value;
    const std::string addressed = PrintedBy([&] { (void)TracedGetAttribute(real, "lang", value); });
    ZELScopedObjectNumbers numbers;
    const std::string numbered = PrintedBy([&] { (void)TracedGetAttribute(real, "lang", value); });
    std::string expected = addressed;
    const std::string address = ExpectedPointer(real.GetPointer());
    expected.replace(expected.find(address), address.size(), ExpectedNumber(1));
    EXPECT_EQ(numbered, expected);
}

}  // namespace
