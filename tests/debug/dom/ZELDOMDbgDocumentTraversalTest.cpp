// The debug document's DOM implementation and its two traversal creations, over a
// scripted real document: the implementation comes back as a debug implementation, the
// cursors as debug cursors, and the client's filter reaches the real document wrapped.
#include <gtest/gtest.h>

#include "ZELDOMDbgDocumentImpl.h"
#include "ZELDOMHandleOperationTable.h"
#include "ZELDOMOperationTable.h"

namespace {

using C = ZELOperationContext<ZELIDOMDocument>;

class DocumentTraversalTest : public ZELDOMTest {};

// What the real document answers to GetImplementation, and what the client gets.
struct ImplementationCase {
    const char* name;
    // When false, the document is a debug document around nothing. The expectation is then E_FAIL,
    // whatever the two fields after this one say.
    bool withRealNode;
    bool answered;    // the real document answers an implementation, not none
    HRESULT result;   // of the real call, when it is made
    // The class name of the object in the client's handle, or "null" when the handle ends up
    // empty.
    const char* handedBack;
};

TEST_F(DocumentTraversalTest, GetImplementationHandsBackADebugImplementation)
{
    const ZELScopedTraceSettings settings(0, 5);
    const ImplementationCase cases[] = {
        {"a real implementation", true, true, S_OK, "ZELDOMDbgImplementationImpl"},
        {"none stays none", true, false, S_OK, "null"},
        {"the real call fails", true, true, ZELDOM_E_NOT_SUPPORTED, "null"},
        {"no real document", false, true, S_OK, "null"},
    };
    for (const ImplementationCase& k : cases) {
        SCOPED_TRACE(k.name);
        // A new context and a new fake for each case, so no scripted answer carries over into the
        // next.
        C c(9);
        const ZELFakeVar<ZELIDOMImplementation> real = ZELFake<ZELIDOMImplementation>::New();
        real->On("HasFeature").Number(1);
        // In the failing case an implementation is on offer along with the error code. The client
        // must still end up with null, so the result decides and not the object.
        c.real->On("GetImplementation").Object(k.answered ? FaceOf(real) : ZELIDOMImplementation_var()).Result(k.result);
        const ZELIDOMDocument_var document =
            k.withRealNode ? Wrapped<ZELIDOMDocument>(c.real)
                           : EmptyDebugNode<ZELDOMDbgDocumentImpl, ZELIDOMDocument, ZELIDOMDocument>();
        ZELIDOMImplementation_var implementation = FaceOf(real);  // stale: every call replaces it
        // Built for success first and then replaced, so the last condition that holds wins. The
        // case without a real document has S_OK and an answer, so it begins with an output line
        // and ends with the dump of E_FAIL.
        std::string lines = ExpectedOutput(0, k.answered ? P(FaceOf(real)) : "NULL_var");
        if (FAILED(k.result)) lines = DumpOf(k.result);
        if (!k.withRealNode) lines = DumpOf(E_FAIL);
        EXPECT_EQ(PrintedBy([&] {
                      EXPECT_EQ(document->GetImplementation(implementation), k.withRealNode ? k.result : E_FAIL);
                  }),
                  ExpectedHeader("ZELIDOMDocument::GetImplementation", k.withRealNode ? c.Receiver() : "NULL_var") +
                      lines);
        // The handle held the real implementation before the call, so both a debug class and
        // "null" show that it was overwritten.
        EXPECT_EQ(ClassOf(implementation), k.handedBack);
        // An empty handle cannot be called, so the cases that expect null end here.
        if (!implementation) continue;
        // Its calls reach the real implementation, or fail without one.
        ZELBoolean supported = 0;
        const std::string feature =
            k.answered ? ExpectedHeader("ZELIDOMImplementation::HasFeature", P(FaceOf(real))) +
                             ExpectedInput(0, "\"XML\"") + ExpectedInput(1, "\"\"") + ExpectedOutput(2, "true")
                       : ExpectedHeader("ZELIDOMImplementation::HasFeature", "NULL_var") + DumpOf(E_FAIL);
        // Proves that the wrapper is connected and not just of the right class: the scripted 1
        // comes back through it as "true", and the call is traced under the real implementation's
        // pointer.
        EXPECT_EQ(PrintedBy([&] { implementation->HasFeature("XML", "", supported); }), feature);
    }
}

// The scripted document, its traversal face, the client's root and filter, and one
// real cursor of each kind.
struct Traversal {
    // Has to stay above debugRoot: members are initialized in the order they are declared, and
    // debugRoot wraps this context's element.
    C c{9};
    // A fake separate from the document in the context. It counts as the document's traversal face
    // once a test attaches it, which lets a test leave it out.
    ZELFakeVar<ZELIDOMDocumentTraversal> real = ZELFake<ZELIDOMDocumentTraversal>::New();
    ZELFakeVar<ZELIDOMNodeFilter> filter = ZELFake<ZELIDOMNodeFilter>::New();
    ZELFakeVar<ZELIDOMNodeIterator> iterator = ZELFake<ZELIDOMNodeIterator>::New();
    ZELFakeVar<ZELIDOMTreeWalker> walker = ZELFake<ZELIDOMTreeWalker>::New();
    ZELIDOMNode_var debugRoot = Wrapped(c.element);

    // The real element's text, although the client passes debugRoot: the trace prints the real
    // node, and the real document receives it.
    std::string Root() const { return P(AsNode(c.element)); }
    // Reads the script of the traversal face, where the creations arrive, and not that of the
    // document. The last call counts; if there was none, a one-entry marker makes the failed
    // comparison readable.
    std::vector<std::string> InputsReaching(const std::string& operation) const
    {
        const std::vector<ZELFakeCall> calls = real->Script().CallsOf(operation);
        return calls.empty() ? std::vector<std::string>{"(not called)"} : calls.back().inputs;
    }
};

// One of the two creations: how the real document answers it, how the client calls it
// (the class of what the client's handle holds afterwards comes back in `handedBack`).
struct Creation {
    const char* operation;
    const char* debugClass;
    // Scripts the real document and returns the text the trace must show for the cursor, so both
    // come from the same flag.
    std::function<std::string(Traversal&, bool withCursor)> answer;  // the cursor's text
    std::function<HRESULT(Traversal&, ZELIDOMDocumentTraversal&, const ZELIDOMNode_var&, const ZELIDOMNodeFilter_var&,
                          std::string& handedBack)>
        call;
};

// Shared by both creations. Without a cursor the real call is scripted with an empty handle, which
// the trace has to show as NULL_var.
template <class Cursor>
std::string Answer(Traversal& t, const char* operation, const ZELFakeVar<Cursor>& cursor, bool withCursor)
{
    t.real->On(operation).Object(withCursor ? FaceOf(cursor) : ZELVar<Cursor>());
    return withCursor ? P(FaceOf(cursor)) : "NULL_var";
}

// The two creations differ in cursor type, so each has a lambda that keeps its typed handle local
// and reports a plain class name. That gives both the same signature, and the tests can loop over
// them.
std::vector<Creation> Creations()
{
    return {
        {"CreateNodeIterator", "ZELDOMDbgNodeIteratorImpl",
         [](Traversal& t, bool withCursor) { return Answer(t, "CreateNodeIterator", t.iterator, withCursor); },
         [](Traversal& t, ZELIDOMDocumentTraversal& d, const ZELIDOMNode_var& root, const ZELIDOMNodeFilter_var& filter,
            std::string& handedBack) {
             ZELIDOMNodeIterator_var iterator = FaceOf(t.iterator);  // stale
             // 0x85 is 133, the decimal form expected both in the trace and at the real document.
             // The 1 is traced as "true" but arrives there as "1".
             const HRESULT hr = d.CreateNodeIterator(root, 0x85, filter, 1, iterator);
             // Has to be read here, since the handle goes away on return. A handle that still held
             // the stale real cursor would not give the debug class.
             handedBack = ClassOf(iterator);
             return hr;
         }},
        {"CreateTreeWalker", "ZELDOMDbgTreeWalkerImpl",
         [](Traversal& t, bool withCursor) { return Answer(t, "CreateTreeWalker", t.walker, withCursor); },
         [](Traversal& t, ZELIDOMDocumentTraversal& d, const ZELIDOMNode_var& root, const ZELIDOMNodeFilter_var& filter,
            std::string& handedBack) {
             ZELIDOMTreeWalker_var walker = FaceOf(t.walker);  // stale
             const HRESULT hr = d.CreateTreeWalker(root, 0x85, filter, 1, walker);
             handedBack = ClassOf(walker);
             return hr;
         }},
    };
}

// One situation of a creation, tried for both.
struct CreationCase {
    const char* name;
    bool traversal;    // the real document offers ZELIDOMDocumentTraversal
    bool wrappedRoot;  // the root is a debug node (else the real node, never wrapped)
    // When false, an empty filter handle is passed; it is traced as NULL_var and must reach the
    // real document as null.
    bool withFilter;
    bool withCursor;   // the real document answers a cursor (else none)
    HRESULT result;    // of the real call
};

TEST_F(DocumentTraversalTest, CreatingACursor)
{
    const ZELScopedTraceSettings settings(0, 5);
    // The first case succeeds with everything present, and each later one changes a single field
    // of it, so a failure points to that condition.
    const CreationCase cases[] = {
        {"with a filter", true, true, true, true, S_OK},
        {"without a filter", true, true, false, true, S_OK},
        {"the real document answers no cursor", true, true, true, false, S_OK},
        {"the real creation fails", true, true, true, true, ZELDOM_E_NOT_SUPPORTED},
        {"a root that is no debug node", true, false, true, true, S_OK},
        {"a real document without traversal", false, true, true, true, S_OK},
    };
    for (const Creation& creation : Creations()) {
        for (const CreationCase& k : cases) {
            SCOPED_TRACE(std::string(creation.operation) + ", " + k.name);
            Traversal t;
            // Without this the real document has no traversal interface to offer, and the creation
            // has to fail with E_FAIL.
            if (k.traversal) t.c.real->Script().Face(IID_ZELIDOMDocumentTraversal, FaceOf(t.real));
            // Comes before the result is set on the next line, so the failing case has a cursor
            // scripted too, and the wrapper must not pass it on.
            const std::string cursor = creation.answer(t, k.withCursor);
            t.real->On(creation.operation).Result(k.result);
            const ZELIDOMDocumentTraversal_var document(Wrapped<ZELIDOMDocument>(t.c.real));
            // The debug document shows a traversal face even when the real one has none; the lack
            // comes out later, as the failure of the creation. The test stops here on an empty
            // handle because it is dereferenced below.
            ASSERT_TRUE(document);
            const ZELIDOMNode_var root = k.wrappedRoot ? t.debugRoot : AsNode(t.c.element);
            const ZELIDOMNodeFilter_var filter = k.withFilter ? FaceOf(t.filter) : ZELIDOMNodeFilter_var();

            std::string handedBack;
            HRESULT hr = S_OK;
            const std::string printed = PrintedBy([&] { hr = creation.call(t, *document, root, filter, handedBack); });

            // Both conditions are checked before the real document is asked, so either one missing
            // means no call at all.
            const bool called = k.traversal && k.wrappedRoot;
            // The four inputs are traced whether the real creation succeeds or fails. Input 2 is
            // the client's own filter, not the wrapper that the real document gets.
            std::string lines = ExpectedInput(0, t.Root()) + ExpectedInput(1, "133") +
                                ExpectedInput(2, k.withFilter ? P(filter) : "NULL_var") + ExpectedInput(3, "true");
            // The cursor is the fifth parameter, hence index 4. A failed real call prints the dump
            // in its place, after the inputs.
            lines += SUCCEEDED(k.result) ? ExpectedOutput(4, cursor) : DumpOf(k.result);
            // This replaces the input lines as well: a root that cannot be unwrapped fails before
            // any argument is traced. The missing traversal face, tested next, does the same and
            // takes precedence.
            if (!k.wrappedRoot) lines = DumpOf(E_NOINTERFACE);
            if (!k.traversal) lines = DumpOf(E_FAIL);
            EXPECT_EQ(printed, ExpectedHeader(std::string("ZELIDOMDocumentTraversal::") + creation.operation,
                                              t.c.Receiver()) +
                                   lines);
            EXPECT_EQ(hr, !k.traversal ? E_FAIL : !k.wrappedRoot ? E_NOINTERFACE : k.result);
            EXPECT_EQ(handedBack, called && SUCCEEDED(k.result) ? creation.debugClass : "null");

            const std::vector<std::string> reaching = t.InputsReaching(creation.operation);
            if (!called) {
                EXPECT_EQ(reaching, std::vector<std::string>{"(not called)"});
                continue;
            }
            // Stops the test on a wrong count, since the entries are indexed below. The four are
            // the root, the mask, the filter and the flag; the out handle is not among them.
            ASSERT_EQ(reaching.size(), 4u);
            EXPECT_EQ(reaching[0], t.Root());
            EXPECT_EQ(reaching[1], "133");
            // The real document gets a wrapper, never the client's own filter.
            if (k.withFilter) {
                EXPECT_NE(reaching[2], P(filter));
                // Being different from the client's filter is not enough, because a lost filter
                // would be different too.
                EXPECT_NE(reaching[2], "null");
            } else {
                // No filter must stay no filter: a wrapper around nothing would make the real
                // document call a filter the client never gave.
                EXPECT_EQ(reaching[2], "null");
            }
            EXPECT_EQ(reaching[3], "1");
        }
    }
}

TEST_F(DocumentTraversalTest, WithoutARealDocumentBothCreationsFail)
{
    const ZELScopedTraceSettings settings(0, 5);
    // Asks the empty debug document for its traversal face directly. That face must exist even
    // with no real document behind it, or the calls below could not be made.
    const ZELIDOMDocumentTraversal_var document =
        EmptyDebugNode<ZELDOMDbgDocumentImpl, ZELIDOMDocumentTraversal, ZELIDOMDocument>();
    ASSERT_TRUE(document);
    for (const Creation& creation : Creations()) {
        SCOPED_TRACE(creation.operation);
        Traversal t;
        std::string handedBack;
        // Root and filter are both valid here, so the missing real document is the one reason left
        // to fail. The header shows NULL_var as the receiver, and no inputs are traced.
        EXPECT_EQ(PrintedBy([&] {
                      EXPECT_EQ(creation.call(t, *document, t.debugRoot, FaceOf(t.filter), handedBack), E_FAIL);
                  }),
                  ExpectedHeader(std::string("ZELIDOMDocumentTraversal::") + creation.operation, "NULL_var") +
                      DumpOf(E_FAIL));
        // The stale cursor that was in the client's handle has to be gone after this failure too.
        EXPECT_EQ(handedBack, "null");
    }
}

}  // namespace
