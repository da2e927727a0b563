// The traced own operations of entities, notations and processing instructions, and
// the entity reference and document fragment, which have none.
#include <gtest/gtest.h>

#include "ZELDOMDbgDocumentFragmentImpl.h"
#include "ZELDOMDbgEntityImpl.h"
#include "ZELDOMDbgEntityReferenceImpl.h"
#include "ZELDOMDbgNotationImpl.h"
#include "ZELDOMDbgProcessingInstructionImpl.h"
#include "ZELDOMOperationTable.h"

namespace {

using En = ZELIDOMEntity;
using No = ZELIDOMNotation;
using PI = ZELIDOMProcessingInstruction;

// GetPublicId, GetSystemId and GetNotationName each hand back one string, so one shared row
// builder serves them. RowsAreTheInterfacesOwnOperations compares this table with what
// ZELIDOMEntity declares, so an operation added to the interface needs a row here too.
std::vector<ZELOperationCase<En, En>> EntityRows()
{
    return {
        StringGetterRow<En, En>("ZELIDOMEntity::GetPublicId", "GetPublicId", &En::GetPublicId),
        StringGetterRow<En, En>("ZELIDOMEntity::GetSystemId", "GetSystemId", &En::GetSystemId),
        StringGetterRow<En, En>("ZELIDOMEntity::GetNotationName", "GetNotationName", &En::GetNotationName),
    };
}

std::vector<ZELOperationCase<No, No>> NotationRows()
{
    return {
        StringGetterRow<No, No>("ZELIDOMNotation::GetPublicId", "GetPublicId", &No::GetPublicId),
        StringGetterRow<No, No>("ZELIDOMNotation::GetSystemId", "GetSystemId", &No::GetSystemId),
    };
}

// SetData takes the setter builder because its string goes in and not out. The trace then shows it
// as input 0, where the two getters show output 0.
std::vector<ZELOperationCase<PI, PI>> InstructionRows()
{
    return {
        StringGetterRow<PI, PI>("ZELIDOMProcessingInstruction::GetTarget", "GetTarget", &PI::GetTarget),
        StringGetterRow<PI, PI>("ZELIDOMProcessingInstruction::GetData", "GetData", &PI::GetData),
        StringSetterRow<PI, PI>("ZELIDOMProcessingInstruction::SetData", "SetData", &PI::SetData),
    };
}

class DeclarationsTest : public ZELDOMTest {};

TEST_F(DeclarationsTest, RowsAreTheInterfacesOwnOperations)
{
    EXPECT_EQ(OperationsOf(EntityRows()), ZELDeclaredOperations<ZELIDOMEntity>());
    EXPECT_EQ(OperationsOf(NotationRows()), ZELDeclaredOperations<ZELIDOMNotation>());
    EXPECT_EQ(OperationsOf(InstructionRows()), ZELDeclaredOperations<ZELIDOMProcessingInstruction>());
}

// 6 is the DOM node type number of an entity. The notation and processing instruction tests below
// pass theirs, 12 and 7, in the same way.
TEST_F(DeclarationsTest, Entity) { ExpectOperations<ZELDOMDbgEntityImpl>(6, EntityRows()); }

TEST_F(DeclarationsTest, Notation) { ExpectOperations<ZELDOMDbgNotationImpl>(12, NotationRows()); }

TEST_F(DeclarationsTest, ProcessingInstruction)
{
    ExpectOperations<ZELDOMDbgProcessingInstructionImpl>(7, InstructionRows());
}

TEST_F(DeclarationsTest, EmptyStringsAreTwoQuotes)
{
    // With 0 as the first setting the header names the receiver by its pointer alone, so the
    // scripts below need no answers for node type or name.
    const ZELScopedTraceSettings settings(0, 5);
    ZELOperationContext<No> notation(12);
    const ZELIDOMNotation_var debugNotation = Wrapped<No>(notation.real);
    // Scripted without a text, the real GetSystemId succeeds and leaves the string empty.
    notation.real->On("GetSystemId");
    // An empty string still gets its own output line, holding just the two quotes, and so differs
    // from a null handle, which prints as NULL_var.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debugNotation->GetSystemId(notation.string), S_OK); }),
              ExpectedHeader("ZELIDOMNotation::GetSystemId", notation.Receiver()) + ExpectedOutput(0, "\"\""));
    ZELOperationContext<PI> instruction(7);
    const ZELIDOMProcessingInstruction_var debugInstruction = Wrapped<PI>(instruction.real);
    instruction.real->On("SetData");
    // The same rule on the way in: the empty argument is printed as input 0 and not dropped.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debugInstruction->SetData(""), S_OK); }),
              ExpectedHeader("ZELIDOMProcessingInstruction::SetData", instruction.Receiver()) +
                  ExpectedInput(0, "\"\""));
}

// Entity references and fragments answer the node operations of the base, through
// their own interface's face.
TEST_F(DeclarationsTest, EntityReferenceAndFragmentAreNodes)
{
    // 0x03 makes the header go on after the pointer with the node's type and name, as in "--
    // ENTITY_REFERENCE -- amp".
    const ZELScopedTraceSettings settings(0x03, 5);
    ZELFakeVar<ZELIDOMEntityReference> reference = NewFakeNode<ZELIDOMEntityReference>(5);
    // One scripted answer serves two places: the header's description of the receiver and the
    // output of the traced call itself.
    reference->On("GetNodeName").Text("amp");
    const ZELIDOMEntityReference_var debugReference = Wrapped<ZELIDOMEntityReference>(reference);
    ZELUnicodeString name;
    // The call goes through the entity reference's interface, yet the header says ZELIDOMNode,
    // since the operation is the base's.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debugReference->GetNodeName(name), S_OK); }),
              ExpectedHeader("ZELIDOMNode::GetNodeName", P(AsNode(reference)) + " -- ENTITY_REFERENCE -- amp") +
                  ExpectedOutput(0, "\"amp\""));
    // The base operation alone would not show which wrapper answered, so the class is checked as
    // well.
    EXPECT_EQ(ClassOf(debugReference), "ZELDOMDbgEntityReferenceImpl");

    ZELFakeVar<ZELIDOMDocumentFragment> fragment = NewFakeNode<ZELIDOMDocumentFragment>(11);
    fragment->On("GetNodeName").Text("#document-fragment");
    fragment->On("HasChildNodes").Number(0);
    const ZELIDOMDocumentFragment_var debugFragment = Wrapped<ZELIDOMDocumentFragment>(fragment);
    // Starts as 1, so the printed "false" has to come from the 0 the real fragment answers.
    ZELBoolean children = 1;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debugFragment->HasChildNodes(children), S_OK); }),
              ExpectedHeader("ZELIDOMNode::HasChildNodes",
                             P(AsNode(fragment)) + " -- DOCUMENT_FRAGMENT -- #document-fragment") +
                  ExpectedOutput(0, "false"));
    EXPECT_EQ(ClassOf(debugFragment), "ZELDOMDbgDocumentFragmentImpl");
}

}  // namespace
