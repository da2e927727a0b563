// The six traced ZELIDOMDocumentType operations of the debug document type.
#include "ZELDOMDbgDocumentTypeImpl.h"

#include <gtest/gtest.h>

#include "ZELDOMOperationTable.h"

namespace {

using DT = ZELIDOMDocumentType;
using C = ZELOperationContext<DT>;
using Row = ZELOperationCase<DT, DT>;

Row MapRow(const char* operation, HRESULT (DT::*get)(ZELIDOMNamedNodeMap_var&))
{
    return {.title = std::string("ZELIDOMDocumentType::") + operation,
            .operation = operation,
            .answer = [operation](C& c) { c.real->On(operation).Object(c.map); },
            .call = [get](C& c, DT& d) { return (d.*get)(c.mapOut); },
            .inputs = [](C&) { return std::string(); },
            .outputs = [](C& c) { return ExpectedOutput(0, P(FaceOf(c.map))); },
            .succeeded = [](C& c) { EXPECT_EQ(ClassOf(c.mapOut), "ZELDOMDbgNamedNodeMapImpl"); },
            .reset = [](C& c) { EXPECT_FALSE(c.mapOut); }};
}

std::vector<Row> DocumentTypeRows()
{
    return {
        // The name reaches the client and is not printed.
        {.title = "ZELIDOMDocumentType::GetName",
         .operation = "GetName",
         .answer = [](C& c) { c.real->On("GetName").Text("book"); },
         .call = [](C& c, DT& d) { return d.GetName(c.string); },
         .inputs = [](C&) { return std::string(); },
         .outputs = [](C&) { return std::string(); },
         .succeeded = [](C& c) { EXPECT_EQ(Text(c.string), "book"); },
         .reset = [](C& c) { EXPECT_EQ(Text(c.string), ""); }},
        MapRow("GetEntities", &DT::GetEntities),
        MapRow("GetNotations", &DT::GetNotations),
        StringGetterRow<DT, DT>("ZELIDOMDocumentType::GetPublicId", "GetPublicId", &DT::GetPublicId),
        StringGetterRow<DT, DT>("ZELIDOMDocumentType::GetSystemId", "GetSystemId", &DT::GetSystemId),
        StringGetterRow<DT, DT>("ZELIDOMDocumentType::GetInternalSubset", "GetInternalSubset", &DT::GetInternalSubset),
    };
}

class DocumentTypeTest : public ZELDOMTest {};

TEST_F(DocumentTypeTest, RowsAreTheInterfacesOwnOperations)
{
    EXPECT_EQ(OperationsOf(DocumentTypeRows()), ZELDeclaredOperations<ZELIDOMDocumentType>());
}

TEST_F(DocumentTypeTest, EveryOperationSucceedingFailingAndWithoutARealNode)
{
    // 10 is the DOM node type number of a document type.
    ExpectOperations<ZELDOMDbgDocumentTypeImpl>(10, DocumentTypeRows());
}

TEST_F(DocumentTypeTest, NoEntityMapStaysNoMap)
{
    const ZELScopedTraceSettings settings(0, 5);
    C c(10);
    const ZELIDOMDocumentType_var debug = Wrapped<DT>(c.real);
    // No object is scripted, so the real call succeeds and answers no map.
    c.real->On("GetEntities");
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug->GetEntities(c.mapOut), S_OK); }),
              ExpectedHeader("ZELIDOMDocumentType::GetEntities", c.Receiver()) + ExpectedOutput(0, "NULL_var"));
    // A debug map around nothing would look like an existing map to a client that tests its
    // handle, so the empty answer must not be wrapped.
    EXPECT_FALSE(c.mapOut) << "the client sees no map, as it would without tracing";
}

}  // namespace
