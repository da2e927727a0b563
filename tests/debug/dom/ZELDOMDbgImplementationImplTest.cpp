// The debug DOM implementation over a scripted real implementation: each operation
// traced with the real implementation's address as receiver, the debug document type
// handed in unwrapped, created nodes handed back as debug nodes.
#include "ZELDOMDbgImplementationImpl.h"

#include <gtest/gtest.h>

#include "ZELDOMHandleOperationTable.h"

namespace {

using Impl = ZELIDOMImplementation;
using C = ZELHandleContext<Impl>;
using Row = ZELHandleCase<Impl>;

// Puts scripted calls through a debug implementation and compares four things: the printed trace,
// the returned code, the out variables and the arguments that arrived at the real object. The rows
// of ImplementationRows feed the table runner, which gets this function as its factory. The tests
// after it cover what a row cannot express: a false answer, a null or foreign document type, and a
// node that cannot be wrapped. Those tests script the real object first and call inside PrintedBy,
// so the compared text is that of the one call.
ZELIDOMImplementation_var DebugImplementation(const ZELIDOMImplementation_var& real)
{
    return ZELIDOMImplementation_var::Adopt(new ZELDOMDbgImplementationImpl(real));
}

std::vector<Row> ImplementationRows()
{
    return {
        {.title = "ZELIDOMImplementation::HasFeature",
         .operation = "HasFeature",
         .answer = [](C& c) { c.real->On("HasFeature").Number(1); },
         .call = [](C& c, Impl& d) { return d.HasFeature("XML", "2.0", c.flag); },
         .inputs = [](C&) { return ExpectedInput(0, "\"XML\"") + ExpectedInput(1, "\"2.0\""); },
         .outputs = [](C&) { return ExpectedOutput(2, "true"); },
         .succeeded =
             [](C& c) {
                 // The scripted Number(1) has to show up twice, as 1 in the client's flag and as
                 // the word true in the trace.
                 EXPECT_EQ(c.flag, 1);
                 EXPECT_EQ(c.InputsReaching("HasFeature"), (std::vector<std::string>{"XML", "2.0"}));
             },
         .reset = [](C& c) { EXPECT_EQ(c.flag, 0); }},
        {.title = "ZELIDOMImplementation::CreateDocumentType",
         .operation = "CreateDocumentType",
         .answer = [](C& c) { c.real->On("CreateDocumentType").Object(c.documentType); },
         .call = [](C& c,
                    Impl& d) { return d.CreateDocumentType("book", "-//Z//book", "book.dtd", c.documentTypeOut); },
         .inputs =
             [](C&) {
                 return ExpectedInput(0, "\"book\"") + ExpectedInput(1, "\"-//Z//book\"") +
                        ExpectedInput(2, "\"book.dtd\"");
             },
         .outputs = [](C& c) { return ExpectedOutput(3, P(AsNode(c.documentType))); },
         .succeeded =
             [](C& c) {
                 // The trace prints the real node's address, yet the client must hold a debug
                 // node. The class check and the RealBehind check together tell a wrapped node
                 // from the real one passed straight through.
                 EXPECT_EQ(ClassOf(c.documentTypeOut), "ZELDOMDbgDocumentTypeImpl");
                 EXPECT_EQ(RealBehind(c.documentTypeOut), P(AsNode(c.documentType)));
                 EXPECT_EQ(c.InputsReaching("CreateDocumentType"),
                           (std::vector<std::string>{"book", "-//Z//book", "book.dtd"}));
             },
         .reset = [](C& c) { EXPECT_FALSE(c.documentTypeOut); }},
        {.title = "ZELIDOMImplementation::CreateDocument",
         .operation = "CreateDocument",
         .answer = [](C& c) { c.real->On("CreateDocument").Object(c.document); },
         .call = [](C& c, Impl& d) { return d.CreateDocument("urn:x", "x:book", c.debugDocumentType, c.documentOut); },
         .inputs =
             [](C& c) {
                 return ExpectedInput(0, "\"urn:x\"") + ExpectedInput(1, "\"x:book\"") +
                        ExpectedInput(2, P(AsNode(c.documentType)));
             },
         .outputs = [](C& c) { return ExpectedOutput(3, P(AsNode(c.document))); },
         .succeeded =
             [](C& c) {
                 EXPECT_EQ(ClassOf(c.documentOut), "ZELDOMDbgDocumentImpl");
                 EXPECT_EQ(RealBehind(c.documentOut), P(AsNode(c.document)));
                 // The real implementation receives the real document type, not the debug one.
                 EXPECT_EQ(c.InputsReaching("CreateDocument"),
                           (std::vector<std::string>{"urn:x", "x:book", P(AsNode(c.documentType))}));
             },
         .reset = [](C& c) { EXPECT_FALSE(c.documentOut); }},
    };
}

class ImplementationTest : public ZELDOMTest {};

TEST_F(ImplementationTest, RowsAreTheInterfacesOperations)
{
    EXPECT_EQ(OperationsOf(ImplementationRows()), ZELDeclaredOperations<ZELIDOMImplementation>());
}

TEST_F(ImplementationTest, EveryOperationSucceedingFailingAndWithoutARealImplementation)
{
    ExpectHandleOperations<Impl>(&DebugImplementation, ImplementationRows());
}

TEST_F(ImplementationTest, AFeatureAnsweredFalse)
{
    const ZELScopedTraceSettings settings(0, 5);
    C c;
    const ZELIDOMImplementation_var implementation = DebugImplementation(FaceOf(c.real));
    c.real->On("HasFeature").Number(0);
    // With stale outs, the 0 checked at the end has to be written by the call itself.
    c.MakeOutsStale();
    // An empty string argument still gets its input line, printed as a bare pair of quotes.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(implementation->HasFeature("Events", "", c.flag), S_OK); }),
              ExpectedHeader("ZELIDOMImplementation::HasFeature", c.Receiver()) + ExpectedInput(0, "\"Events\"") +
                  ExpectedInput(1, "\"\"") + ExpectedOutput(2, "false"));
    EXPECT_EQ(c.flag, 0);
}

// The document type argument of CreateDocument: what is printed and what the real
// implementation receives.
struct DocumentTypeCase {
    const char* name;
    // Built from the context because the foreign case hands in that context's own real document
    // type.
    std::function<ZELIDOMDocumentType_var(C&)> argument;
    HRESULT result;
    std::function<std::string(C&)> lines;  // after the header
    std::vector<std::string> reaching;     // "(not called)" when the call ends first
};

TEST_F(ImplementationTest, DocumentTypeArgumentsOfCreateDocument)
{
    const ZELScopedTraceSettings settings(0, 5);
    const DocumentTypeCase cases[] = {
        {"null passes through to the real implementation", [](C&) { return ZELIDOMDocumentType_var(); }, S_OK,
         [](C& c) {
             // One null has two spellings: NULL_var in the trace and "null" in the arguments
             // recorded by the real object.
             return ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"book\"") + ExpectedInput(2, "NULL_var") +
                    ExpectedOutput(3, P(AsNode(c.document)));
         },
         {"", "book", "null"}},
        {"a document type that is no debug node fails before any input line",
         [](C& c) { return FaceOf(c.documentType); }, E_NOINTERFACE, [](C&) { return DumpOf(E_NOINTERFACE); },
         {"(not called)"}},
    };
    for (const DocumentTypeCase& k : cases) {
        SCOPED_TRACE(k.name);
        // A new context for each case keeps the calls recorded in one case out of the next.
        C c;
        const ZELIDOMImplementation_var implementation = DebugImplementation(FaceOf(c.real));
        // The real object would succeed in both cases, so a failure can only come from the debug
        // layer.
        c.real->On("CreateDocument").Object(c.document);
        const ZELIDOMDocumentType_var argument = k.argument(c);
        c.MakeOutsStale();
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(implementation->CreateDocument("", "book", argument, c.documentOut), k.result); }),
                  ExpectedHeader("ZELIDOMImplementation::CreateDocument", c.Receiver()) + k.lines(c));
        EXPECT_EQ(c.InputsReaching("CreateDocument"), k.reaching);
        // The out handle is filled exactly when the call succeeds: S_OK gives false on both sides,
        // E_NOINTERFACE gives true on both.
        EXPECT_EQ(FAILED(k.result), !c.documentOut);
    }
}

TEST_F(ImplementationTest, ANodeThatCannotBeWrappedIsPrintedThenFails)
{
    const ZELScopedTraceSettings settings(0, 5);
    C c;
    const ZELIDOMImplementation_var implementation = DebugImplementation(FaceOf(c.real));
    const ZELFakeVar<ZELIDOMDocumentType> strange = NewFakeNode<ZELIDOMDocumentType>(13);
    // The real call itself succeeds. Its result is traced as output 3 first, and only the wrapping
    // of type 13 then turns the call into E_FAIL.
    c.real->On("CreateDocumentType").Object(strange);
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(implementation->CreateDocumentType("a", "", "", c.documentTypeOut), E_FAIL); }),
              ExpectedHeader("ZELIDOMImplementation::CreateDocumentType", c.Receiver()) + ExpectedInput(0, "\"a\"") +
                  ExpectedInput(1, "\"\"") + ExpectedInput(2, "\"\"") + ExpectedOutput(3, P(AsNode(strange))) +
                  ExpectedDumpWithMessage("no debug node for a node of type 13: the DOM knows types 1 to 12"));
    // The client gets no handle at all rather than the unwrapped real node.
    EXPECT_FALSE(c.documentTypeOut);
}

}  // namespace
