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

template <class Real>
std::vector<ZELOperationCase<D, Real>> CharacterDataRows()
{
    using C = ZELOperationContext<Real>;
    const auto none = [](C&) { return std::string(); };
    const auto nothing = [](C&) {};
    return {
        StringGetterRow<D, Real>("ZELIDOMCharacterData::GetData", "GetData", &D::GetData),
        StringSetterRow<D, Real>("ZELIDOMCharacterData::SetData", "SetData", &D::SetData),
        {.title = "ZELIDOMCharacterData::GetLength",
         .operation = "GetLength",
         .answer = [](C& c) { c.real->On("GetLength").Number(4294967295); },
         .call = [](C& c, D& d) { return d.GetLength(c.count); },
         .inputs = none,
         .outputs = [](C&) { return ExpectedOutput(0, "4294967295"); },
         .succeeded = [](C& c) { EXPECT_EQ(c.count, 4294967295u); },
         .reset = [](C& c) { EXPECT_EQ(c.count, 0u); }},
        {.title = "ZELIDOMCharacterData::SubstringData",
         .operation = "SubstringData",
         .answer = [](C& c) { c.real->On("SubstringData").Text("cde"); },
         .call = [](C& c, D& d) { return d.SubstringData(2, 3, c.string); },
         .inputs = [](C&) { return ExpectedInput(0, "2") + ExpectedInput(1, "3"); },
         .outputs = [](C&) { return ExpectedOutput(2, "\"cde\""); },
         .succeeded =
             [](C& c) {
                 EXPECT_EQ(Text(c.string), "cde");
                 EXPECT_EQ(c.InputsReaching("SubstringData"), (std::vector<std::string>{"2", "3"}));
             },
         .reset = [](C& c) { EXPECT_EQ(Text(c.string), ""); }},
        StringSetterRow<D, Real>("ZELIDOMCharacterData::AppendData", "AppendData", &D::AppendData),
        // The text of InsertData and ReplaceData is printed bare.
        {.title = "ZELIDOMCharacterData::InsertData",
         .operation = "InsertData",
         .answer = [](C& c) { c.real->On("InsertData"); },
         .call = [](C&, D& d) { return d.InsertData(1, "a b"); },
         .inputs = [](C&) { return ExpectedInput(0, "1") + ExpectedInput(1, "a b"); },
         .outputs = none,
         .succeeded =
             [](C& c) {
                 EXPECT_EQ(c.InputsReaching("InsertData"), (std::vector<std::string>{"1", "a b"}));
             },
         .reset = nothing},
        {.title = "ZELIDOMCharacterData::DeleteData",
         .operation = "DeleteData",
         .answer = [](C& c) { c.real->On("DeleteData"); },
         .call = [](C&, D& d) { return d.DeleteData(1, 4294967295u); },
         .inputs = [](C&) { return ExpectedInput(0, "1") + ExpectedInput(1, "4294967295"); },
         .outputs = none,
         .succeeded =
             [](C& c) {
                 EXPECT_EQ(c.InputsReaching("DeleteData"), (std::vector<std::string>{"1", "4294967295"}));
             },
         .reset = nothing},
        {.title = "ZELIDOMCharacterData::ReplaceData",
         .operation = "ReplaceData",
         .answer = [](C& c) { c.real->On("ReplaceData"); },
         .call = [](C&, D& d) { return d.ReplaceData(0, 2, "xy"); },
         .inputs = [](C&) { return ExpectedInput(0, "0") + ExpectedInput(1, "2") + ExpectedInput(2, "xy"); },
         .outputs = none,
         .succeeded =
             [](C& c) {
                 EXPECT_EQ(c.InputsReaching("ReplaceData"), (std::vector<std::string>{"0", "2", "xy"}));
             },
         .reset = nothing},
    };
}

class CharacterDataTest : public ZELDOMTest {};

TEST_F(CharacterDataTest, RowsAreTheInterfacesOwnOperations)
{
    EXPECT_EQ(OperationsOf(CharacterDataRows<ZELIDOMText>()), ZELDeclaredOperations<ZELIDOMCharacterData>());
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
