// The eight traced character-data operations, on text nodes, CDATA sections and
// comments alike: titled by the interface that declares them.
#include "ZELDOMDbgCharacterDataImpl.h"

#include <gtest/gtest.h>

#include "ZELDOMDbgCDATASectionImpl.h"
#include "ZELDOMDbgCommentImpl.h"
#include "ZELDOMDbgTextImpl.h"
#include "ZELDOMOperationTable.h"

namespace {

using D = ZELIDOMCharacterData;

// Real is the interface of the scripted node, while the calls go through ZELIDOMCharacterData.
// That lets the same rows run on text, CDATA sections and comments, with titles that name the
// declaring interface in all three cases.
template <class Real>
std::vector<ZELOperationCase<D, Real>> CharacterDataRows()
{
    using C = ZELOperationContext<Real>;
    // Stands in for operations without inputs or without an out: an empty string adds no line to
    // the expected trace.
    const auto none = [](C&) { return std::string(); };
    const auto nothing = [](C&) {};
    // ExpectedInput and ExpectedOutput take the position in the whole parameter list, so
    // SubstringData's string is output 2, after offset 0 and count 1. The value 4294967295 is the
    // largest 32-bit unsigned number; a length or count printed or passed on as signed would turn
    // into -1 and fail the row.
    return {
        StringGetterRow<D, Real>("ZELIDOMCharacterData::GetData", "GetData", &D::GetData),
        StringSetterRow<D, Real>("ZELIDOMCharacterData::SetData", "SetData", &D::SetData),
        {"ZELIDOMCharacterData::GetLength", "GetLength", [](C& c) { c.real->On("GetLength").Number(4294967295); },
         [](C& c, D& d) { return d.GetLength(c.count); }, none,
         [](C&) { return ExpectedOutput(0, "4294967295"); }, [](C& c) { EXPECT_EQ(c.count, 4294967295u); },
         [](C& c) { EXPECT_EQ(c.count, 0u); }},
        {"ZELIDOMCharacterData::SubstringData", "SubstringData",
         [](C& c) { c.real->On("SubstringData").Text("cde"); },
         [](C& c, D& d) { return d.SubstringData(2, 3, c.string); },
         [](C&) { return ExpectedInput(0, "2") + ExpectedInput(1, "3"); },
         [](C&) { return ExpectedOutput(2, "\"cde\""); },
         [](C& c) {
             // The real node answers the scripted "cde" whatever the range. What is tested is that
             // offset 2 and count 3 arrive unchanged and in that order, not that text is cut.
             EXPECT_EQ(Text(c.string), "cde");
             EXPECT_EQ(c.InputsReaching("SubstringData"), (std::vector<std::string>{"2", "3"}));
         },
         [](C& c) { EXPECT_EQ(Text(c.string), ""); }},
        StringSetterRow<D, Real>("ZELIDOMCharacterData::AppendData", "AppendData", &D::AppendData),
        // The text of InsertData and ReplaceData is printed bare.
        {"ZELIDOMCharacterData::InsertData", "InsertData", [](C& c) { c.real->On("InsertData"); },
         [](C&, D& d) { return d.InsertData(1, "a b"); },
         [](C&) { return ExpectedInput(0, "1") + ExpectedInput(1, "a b"); }, none,
         [](C& c) { EXPECT_EQ(c.InputsReaching("InsertData"), (std::vector<std::string>{"1", "a b"})); }, nothing},
        {"ZELIDOMCharacterData::DeleteData", "DeleteData", [](C& c) { c.real->On("DeleteData"); },
         [](C&, D& d) { return d.DeleteData(1, 4294967295u); },
         [](C&) { return ExpectedInput(0, "1") + ExpectedInput(1, "4294967295"); }, none,
         [](C& c) { EXPECT_EQ(c.InputsReaching("DeleteData"), (std::vector<std::string>{"1", "4294967295"})); },
         nothing},
        {"ZELIDOMCharacterData::ReplaceData", "ReplaceData", [](C& c) { c.real->On("ReplaceData"); },
         [](C&, D& d) { return d.ReplaceData(0, 2, "xy"); },
         [](C&) { return ExpectedInput(0, "0") + ExpectedInput(1, "2") + ExpectedInput(2, "xy"); }, none,
         [](C& c) { EXPECT_EQ(c.InputsReaching("ReplaceData"), (std::vector<std::string>{"0", "2", "xy"})); },
         nothing},
    };
}

class CharacterDataTest : public ZELDOMTest {};

TEST_F(CharacterDataTest, RowsAreTheInterfacesOwnOperations)
{
    // The operation names do not depend on Real, so checking the rows for text covers the other
    // two instantiations.
    EXPECT_EQ(OperationsOf(CharacterDataRows<ZELIDOMText>()), ZEL_TEST_DECLARED_OPERATIONS(ZELIDOMCharacterData));
}

// The number here and in the next two tests is the DOM node type: 3 for text, 4 for a CDATA
// section, 8 for a comment.
TEST_F(CharacterDataTest, OnText) { ExpectOperations<ZELDOMDbgTextImpl>(3, CharacterDataRows<ZELIDOMText>()); }

TEST_F(CharacterDataTest, OnCDATASection)
{
    ExpectOperations<ZELDOMDbgCDATASectionImpl>(4, CharacterDataRows<ZELIDOMCDATASection>());
}

TEST_F(CharacterDataTest, OnComment) { ExpectOperations<ZELDOMDbgCommentImpl>(8, CharacterDataRows<ZELIDOMComment>()); }

// The empty string is where the two ways of printing differ most: InsertData leaves nothing after
// the label of input 1, while AppendData shows a pair of quotes.
TEST_F(CharacterDataTest, EmptyTextIsBareForInsertAndQuotedForAppend)
{
    const ZELScopedTraceSettings settings(0, 5);
    ZELOperationContext<ZELIDOMText> c(3);
    // Held through the base interface although the real node is a text, the same way the table
    // rows call it.
    const ZELIDOMCharacterData_var debug = Wrapped<ZELIDOMCharacterData>(c.real);
    c.real->On("InsertData");
    c.real->On("AppendData");
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->InsertData(0, ""), S_OK); }),
              ExpectedHeader("ZELIDOMCharacterData::InsertData", c.Receiver()) + ExpectedInput(0, "0") +
                  ExpectedInput(1, ""));
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->AppendData(""), S_OK); }),
              ExpectedHeader("ZELIDOMCharacterData::AppendData", c.Receiver()) + ExpectedInput(0, "\"\""));
}

}  // namespace
