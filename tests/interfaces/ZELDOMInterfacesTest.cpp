// The DOM and XPath interface declarations: slot order and counts, distinct identifiers,
// descriptors entered by name, the code constants, and a tie that forwards through a
// three-level interface chain (node, character data, text).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDebug.h"
#include "ZELDictionary.h"
#include "ZELXPath.h"

namespace {

// ---------------------------------------------------------------------------------
// Slot order, read back from each interface's own description.

#define ZEL_TEST_OP_NAME(Name, Params, Args) #Name,
// Calls the interface's own _ALL list macro with ZEL_TEST_OP_NAME, so every listed operation
// becomes a string followed by a comma; a trailing comma is legal in a braced list. The vector
// keeps the declaration's order, so a moved or added operation shows up here without any edit to
// this macro.
#define ZEL_TEST_SLOTS(Itf) std::vector<std::string>{Itf##_ALL(ZEL_TEST_OP_NAME)}

// The name expected in one slot. Landmarks catch a landmark operation that moved while the total
// count stayed the same.
struct Landmark {
    int slot;
    const char* name;
};

struct SlotCase {
    const char* interfaceName;
    std::vector<std::string> ops;  // ops[i] is slot 17 + i
    // Inclusive, so ops must hold lastSlot - 16 names: 41 for ZELIDOMNode means 25 operations.
    int lastSlot;
    std::vector<Landmark> landmarks;
};

// The slot of the first name in an _ALL list. Lower slots are not listed, so a slot turns into an
// index by subtracting 17.
constexpr int kFirstSlot = 17;

const std::vector<SlotCase>& SlotCases()
{
    // Built on the first call and kept, so the returned reference stays valid. Slot numbers of a
    // derived interface include the inherited operations: the node operations end at 41, which is
    // why the first landmark beyond them in elements, attributes and character data is 42.
    static const std::vector<SlotCase> cases = {
        {"ZELIDOMNode", ZEL_TEST_SLOTS(ZELIDOMNode), 41,
         {{17, "GetNodeName"}, {20, "GetNodeType"}, {28, "GetOwnerDocument"}, {29, "GetNamespaceURI"},
          {36, "AppendChild"}, {38, "CloneNode"}, {41, "HasAttributes"}}},
        {"ZELIDOMDocument", ZEL_TEST_SLOTS(ZELIDOMDocument), 58,
         {{36, "AppendChild"}, {42, "GetDocType"}, {54, "ImportNode"}, {58, "GetElementById"}}},
        {"ZELIDOMDocumentTraversal", ZEL_TEST_SLOTS(ZELIDOMDocumentTraversal), 18,
         {{17, "CreateNodeIterator"}, {18, "CreateTreeWalker"}}},
        {"ZELIDOMElement", ZEL_TEST_SLOTS(ZELIDOMElement), 57,
         {{42, "GetTagName"}, {47, "SetAttributeNode"}, {54, "SetAttributeNodeNS"}, {57, "HasAttributeNS"}}},
        {"ZELIDOMAttr", ZEL_TEST_SLOTS(ZELIDOMAttr), 46, {{42, "GetName"}, {46, "GetOwnerElement"}}},
        {"ZELIDOMCharacterData", ZEL_TEST_SLOTS(ZELIDOMCharacterData), 49,
         {{42, "GetData"}, {44, "GetLength"}, {49, "ReplaceData"}}},
        {"ZELIDOMText", ZEL_TEST_SLOTS(ZELIDOMText), 50, {{42, "GetData"}, {50, "SplitText"}}},
        {"ZELIDOMCDATASection", ZEL_TEST_SLOTS(ZELIDOMCDATASection), 50, {{50, "SplitText"}}},
        {"ZELIDOMComment", ZEL_TEST_SLOTS(ZELIDOMComment), 49, {{49, "ReplaceData"}}},
        {"ZELIDOMDocumentType", ZEL_TEST_SLOTS(ZELIDOMDocumentType), 47,
         {{42, "GetName"}, {43, "GetEntities"}, {47, "GetInternalSubset"}}},
        {"ZELIDOMEntity", ZEL_TEST_SLOTS(ZELIDOMEntity), 44, {{42, "GetPublicId"}, {44, "GetNotationName"}}},
        {"ZELIDOMNotation", ZEL_TEST_SLOTS(ZELIDOMNotation), 43, {{43, "GetSystemId"}}},
        {"ZELIDOMProcessingInstruction", ZEL_TEST_SLOTS(ZELIDOMProcessingInstruction), 44,
         {{42, "GetTarget"}, {44, "SetData"}}},
        {"ZELIDOMEntityReference", ZEL_TEST_SLOTS(ZELIDOMEntityReference), 41, {{41, "HasAttributes"}}},
        {"ZELIDOMDocumentFragment", ZEL_TEST_SLOTS(ZELIDOMDocumentFragment), 41, {{41, "HasAttributes"}}},
        {"ZELIDOMNodeList", ZEL_TEST_SLOTS(ZELIDOMNodeList), 18, {{17, "GetLength"}, {18, "Item"}}},
        {"ZELIDOMNamedNodeMap", ZEL_TEST_SLOTS(ZELIDOMNamedNodeMap), 24,
         {{17, "GetLength"}, {21, "Item"}, {24, "RemoveNamedItemNS"}}},
        {"ZELIDOMImplementation", ZEL_TEST_SLOTS(ZELIDOMImplementation), 19,
         {{17, "HasFeature"}, {19, "CreateDocument"}}},
        {"ZELIDOMNodeIterator", ZEL_TEST_SLOTS(ZELIDOMNodeIterator), 23, {{19, "GetFilter"}, {23, "Detach"}}},
        {"ZELIDOMTreeWalker", ZEL_TEST_SLOTS(ZELIDOMTreeWalker), 29,
         {{21, "GetCurrentNode"}, {22, "SetCurrentNode"}, {29, "NextNode"}}},
        {"ZELIDOMNodeFilter", ZEL_TEST_SLOTS(ZELIDOMNodeFilter), 17, {{17, "AcceptNode"}}},
        {"ZELIXMLXPathFactory", ZEL_TEST_SLOTS(ZELIXMLXPathFactory), 17, {{17, "CreateExpression"}}},
        {"ZELIXMLXPathExpression", ZEL_TEST_SLOTS(ZELIXMLXPathExpression), 23,
         {{17, "GetExpression"}, {19, "EvaluateAsNodeList"}, {22, "GetNamespacePrefixes"}, {23, "Evaluate"}}},
        {"ZELIDOMDbgNode", ZEL_TEST_SLOTS(ZELIDOMDbgNode), 17, {{17, "GetWrapped"}}},
        {"ZELIDOMNodeFilterDbg", ZEL_TEST_SLOTS(ZELIDOMNodeFilterDbg), 17, {{17, "GetWrapped"}}},
    };
    return cases;
}

TEST(ZELDOMInterfaces, SlotsFollowTheDocumentedOrder)
{
    for (const SlotCase& c : SlotCases()) {
        SCOPED_TRACE(c.interfaceName);
        // With 25 node operations this is 17 + 25 - 1 = 41. A mismatch does not stop the test, so
        // the landmarks below can still show where the shift begins.
        EXPECT_EQ(kFirstSlot + static_cast<int>(c.ops.size()) - 1, c.lastSlot);
        for (const Landmark& l : c.landmarks) {
            // A slot below 17 would turn into a huge unsigned index, which the next check rejects
            // just like one past the end.
            const size_t index = static_cast<size_t>(l.slot - kFirstSlot);
            // Must end the test rather than go on, because the next line reads ops[index].
            ASSERT_LT(index, c.ops.size()) << "slot " << l.slot;
            EXPECT_EQ(c.ops[index], l.name) << "slot " << l.slot;
        }
    }
}

// A call through a base interface uses the base's slot numbers, so a derived interface has to
// repeat the base's operations first and in the same order.
TEST(ZELDOMInterfaces, DerivedInterfacesStartWithTheirBaseSlots)
{
    const auto node = ZEL_TEST_SLOTS(ZELIDOMNode);
    const auto characterData = ZEL_TEST_SLOTS(ZELIDOMCharacterData);
    for (const auto& derived : {ZEL_TEST_SLOTS(ZELIDOMDocument), ZEL_TEST_SLOTS(ZELIDOMElement),
                                ZEL_TEST_SLOTS(ZELIDOMAttr), ZEL_TEST_SLOTS(ZELIDOMComment),
                                ZEL_TEST_SLOTS(ZELIDOMCDATASection)}) {
        // Has to precede the comparison: std::equal with three iterators reads as many names from
        // derived as node has and does not look for derived's end.
        ASSERT_GE(derived.size(), node.size());
        EXPECT_TRUE(std::equal(node.begin(), node.end(), derived.begin()));
    }
    const auto text = ZEL_TEST_SLOTS(ZELIDOMText);
    // Compares the 33 names of slots 17 to 49; SplitText in slot 50 lies beyond the compared
    // range.
    EXPECT_TRUE(std::equal(characterData.begin(), characterData.end(), text.begin()));
}

// ---------------------------------------------------------------------------------
// Identifiers and descriptors.

struct Declared {
    const char* name;
    IID iid;
    // The object the interface's own MetaObject() returns; the lookups by name and by identifier
    // are held against this very pointer.
    const ZELMetaClass* descriptor;
    const ZELMetaClass* baseDescriptor;
};

// Each row ends in a comma, so the list macros can set rows side by side with nothing between
// them.
#define ZEL_TEST_DECLARED(Itf, Base) {#Itf, IID_##Itf, Itf::MetaObject(), Base::MetaObject()},

std::vector<Declared> DeclaredInterfaces()
{
    // Both list macros expand inside one braced list, the DOM rows before the XPath rows. An
    // interface added to either list is picked up by the tests that use this function.
    return {ZEL_DOM_INTERFACES(ZEL_TEST_DECLARED) ZEL_XPATH_INTERFACES(ZEL_TEST_DECLARED)};
}

TEST(ZELDOMInterfaces, EveryIdentifierIsDistinct)
{
    std::vector<IID> all;
    for (const Declared& d : DeclaredInterfaces()) all.push_back(d.iid);
    // The debug interfaces and the basic COM and toolkit identifiers are not in the two lists, so
    // they are added by hand.
    all.push_back(ZEL_IID_ZELIDOMDbgNode);
    all.push_back(ZEL_IID_ZELIDOMNodeFilterDbg);
    all.push_back(IID_IUnknown);
    all.push_back(IID_IDispatch);
    all.push_back(IID_ZELBaseUnknown);
    // 21 DOM, 2 XPath, 2 debug and 3 basic identifiers, 28 in all. A new interface in a list fails
    // here until its group's number is raised.
    EXPECT_EQ(all.size(), 21u + 2u + 2u + 3u);
    // Takes each pair once, 378 pairs for 28 identifiers. The printed indices follow the order of
    // insertion: 0 to 22 come from the lists, 23 and 24 are the debug ones, 25 to 27 the basic
    // ones.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]) << i << " vs " << j;
}

TEST(ZELDOMInterfaces, DescriptorsAreEnteredByNameWithTheirBase)
{
    for (const Declared& d : DeclaredInterfaces()) {
        SCOPED_TRACE(d.name);
        // Stops here on null, since the lines below call through the descriptor.
        ASSERT_NE(d.descriptor, nullptr);
        EXPECT_STREQ(d.descriptor->GetName(), d.name);
        EXPECT_EQ(d.descriptor->GetTypeOfClass(), ZELTypeInterface);
        // Asked before GetIID, so that the identifier is compared only if the descriptor has one.
        ASSERT_TRUE(d.descriptor->HasIID());
        EXPECT_EQ(d.descriptor->GetIID(), d.iid);
        // Compares addresses, not contents: the base link has to lead to the same object that the
        // base interface returns as its MetaObject().
        EXPECT_EQ(d.descriptor->GetBase(), d.baseDescriptor);
        // Both lookups have to find the one descriptor object; an equal copy would fail.
        EXPECT_EQ(ZELFindInterfaceByName(d.name), d.descriptor);
        EXPECT_EQ(ZELFindInterfaceDescriptor(d.iid), d.descriptor);
    }
}

TEST(ZELDOMInterfaces, DebugIdentifiersAreTheModulesOwn)
{
    // Being constexpr, this also makes the build fail if the identifier stops being a compile-time
    // constant.
    constexpr IID node = ZEL_IID_ZELIDOMDbgNode;
    // The text form takes 36 characters and a terminating null, 37 bytes in all.
    char text[40];
    ZELGuidToText(node, text, sizeof text);
    EXPECT_STREQ(text, "42E8225B-58AE-48AA-9123-76E091867B11");
    constexpr IID filter = ZEL_IID_ZELIDOMNodeFilterDbg;
    ZELGuidToText(filter, text, sizeof text);
    EXPECT_STREQ(text, "2806B54E-70DF-43CD-AFD2-3173E9AB6B85");
    // Declared here but defined by the debug module alone.
    EXPECT_EQ(ZELFindInterfaceByName("ZELIDOMDbgNode"), nullptr);
}

// ---------------------------------------------------------------------------------
// Code constants.

static_assert(ZELDOMShowBit(ZELDOM_ELEMENT_NODE) == ZELDOM_SHOW_ELEMENT);
// These checks run at compile time, so a wrong constant breaks the build instead of failing a
// test.
static_assert(ZELDOMShowBit(ZELDOM_COMMENT_NODE) == ZELDOM_SHOW_COMMENT);
static_assert(ZELDOMShowBit(ZELDOM_NOTATION_NODE) == ZELDOM_SHOW_NOTATION);
// DOM node types run from 1 to 12. The values just outside, 0 and 13, must give no bit at all.
static_assert(ZELDOMShowBit(0) == 0 && ZELDOMShowBit(13) == 0);
// These start at 0, while the DOM standard numbers accept, reject and skip 1, 2 and 3, so a value
// cannot pass between the two numberings unchanged.
static_assert(ZELDOM_FILTER_ACCEPT == 0 && ZELDOM_FILTER_REJECT == 1 && ZELDOM_FILTER_SKIP == 2);
// The named results have to equal what the function computes; the first and the last code of the
// range are checked.
static_assert(ZELDOM_E_INDEX_SIZE == ZELDOMExceptionResult(ZELDOM_INDEX_SIZE_ERR));
static_assert(ZELDOM_E_INVALID_ACCESS == ZELDOMExceptionResult(ZELDOM_INVALID_ACCESS_ERR));

TEST(ZELDOMInterfaces, ExceptionResultsMapBackToTheirCodes)
{
    // Includes both ends and relies on the codes between them having no gaps.
    for (int32_t code = ZELDOM_INDEX_SIZE_ERR; code <= ZELDOM_INVALID_ACCESS_ERR; ++code) {
        const HRESULT hr = ZELDOMExceptionResult(code);
        EXPECT_TRUE(FAILED(hr)) << code;
        EXPECT_EQ(ZELDOMExceptionCode(hr), code);
    }
    EXPECT_EQ(ZELDOMExceptionCode(ZELDOM_E_NAMESPACE), ZELDOM_NAMESPACE_ERR);
    // Zero means that the result carries no DOM exception code. That covers success as well as a
    // failure of another kind.
    EXPECT_EQ(ZELDOMExceptionCode(S_OK), 0);
    EXPECT_EQ(ZELDOMExceptionCode(E_FAIL), 0);
    // The low 16 bits are 0 here and 16 in the next line, the neighbours on either side of the DOM
    // codes 1 to 15.
    EXPECT_EQ(ZELDOMExceptionCode(ZEL_HR(0x80A40000u)), 0);
    EXPECT_EQ(ZELDOMExceptionCode(ZEL_HR(0x80A40010u)), 0);
}

// ---------------------------------------------------------------------------------
// A tie over the three-level chain ZELIDOMNode -> ZELIDOMCharacterData -> ZELIDOMText.

template <class... T>
void Touch(T&&...)
{
}

// Every text operation as a stub that records its name, generated from the same
// description the tie is generated from.
#define ZEL_TEST_STUB(Name, Params, Args) \
    virtual HRESULT Name Params           \
    {                                     \
        Touch Args;                       \
        lastOp = #Name;                   \
        return E_NOTIMPL;                 \
    }

// Derives from ZELBaseUnknown and not from ZELIDOMText, so a text call can get here only if the
// tie forwards it.
class ZELTestTextStub : public ZELBaseUnknown {
public:
    // Expands to one virtual method for each of the 34 operations in slots 17 to 50, inherited
    // ones included. Touch uses the arguments only to avoid unused-parameter warnings.
    ZELIDOMText_ALL(ZEL_TEST_STUB)
    std::string lastOp;
};

// Overrides one operation from each level of the chain. Their real results differ from the stubs'
// E_NOTIMPL, so the test can see that each level is reached.
class ZELTestTextImpl : public ZELTestTextStub {
    ZEL_DECLARE_CLASS(ZELTestTextImpl)

public:
    explicit ZELTestTextImpl(const ZELUnicodeString& data) : data_(data) {}

    HRESULT GetNodeName(ZELUnicodeString& name) override
    {
        lastOp = "GetNodeName";
        name = "#text";
        return S_OK;
    }
    HRESULT GetLength(uint32_t& length) override
    {
        lastOp = "GetLength";
        length = static_cast<uint32_t>(data_.GetLengthInChar());
        return S_OK;
    }
    HRESULT SplitText(uint32_t offset, ZELIDOMText_var& newText) override
    {
        // Recorded before the range check, so a rejected call leaves its name too.
        lastOp = "SplitText";
        const size_t length = data_.GetLengthInChar();
        // An offset equal to the length is accepted and gives an empty new text. The check must
        // come before the subtraction below, which is unsigned and would wrap.
        if (offset > length) return ZELDOM_E_INDEX_SIZE;
        // The tail is copied out before data_ is cut, or its characters would be lost. Splitting
        // "hello world" at 5 gives the tail " world" with 6 characters and leaves "hello" with 5.
        newText = NewText(data_.SubString(offset, length - offset));
        data_ = data_.SubString(0, offset);
        return S_OK;
    }

    static ZELIDOMText_var NewText(const ZELUnicodeString& data)
    {
        ZELTestTextImpl* impl = new ZELTestTextImpl(data);
        // Adopt takes over the new tie's first reference without adding one. The tie has to hold
        // impl before the Release below, which would otherwise destroy it.
        ZELIDOMText_var face = ZELIDOMText_var::Adopt(new TIE_ZELIDOMText<ZELTestTextImpl>(impl));
        impl->Release();  // the tie holds the only reference now
        return face;
    }

private:
    ZELUnicodeString data_;
};

ZEL_DEFINE_CLASS(ZELTestTextImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

ZELTestTextImpl* ImplOf(const ZELIDOMText_var& text)
{
    // The cast is unchecked, so this is right only for a face made by NewText. The pointer adds no
    // reference and is good only while the tie lives.
    return static_cast<ZELTestTextImpl*>(text->GetImpl());
}

TEST(ZELDOMInterfaces, TieForwardsEveryLevelOfTheChain)
{
    ZELIDOMText_var text = ZELTestTextImpl::NewText("hello world");
    ASSERT_NE(text, nullptr);
    ZELTestTextImpl* impl = ImplOf(text);

    ZELUnicodeString name;
    EXPECT_EQ(text->GetNodeName(name), S_OK);  // ZELIDOMNode level
    EXPECT_EQ(name, ZELUnicodeString("#text"));

    uint32_t length = 0;
    EXPECT_EQ(text->GetLength(length), S_OK);  // ZELIDOMCharacterData level
    EXPECT_EQ(length, 11u);

    ZELIDOMText_var tail;
    EXPECT_EQ(text->SplitText(5, tail), S_OK);  // ZELIDOMText level
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->GetLength(length), S_OK);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(text->GetLength(length), S_OK);
    EXPECT_EQ(length, 5u);
    // 99 is past the 5 characters left. The call fails before it assigns tail or cuts the data.
    EXPECT_EQ(text->SplitText(99, tail), ZELDOM_E_INDEX_SIZE);

    // Generated stubs are reached too, with and without arguments.
    EXPECT_EQ(text->Normalize(), E_NOTIMPL);
    // Read from the implementation itself, which shows that the call ended in this object; the
    // return value alone would not.
    EXPECT_EQ(impl->lastOp, "Normalize");
    EXPECT_EQ(text->ReplaceData(0, 2, "xy"), E_NOTIMPL);
    EXPECT_EQ(impl->lastOp, "ReplaceData");
}

TEST(ZELDOMInterfaces, TieAnswersItsBaseInterfacesAsItself)
{
    ZELIDOMText_var text = ZELTestTextImpl::NewText("abc");
    // Building a handle from one of another interface type asks the object for that interface and
    // leaves the handle null if it is refused.
    ZELIDOMCharacterData_var characterData(text);
    ZELIDOMNode_var node(text);
    ASSERT_NE(characterData, nullptr);
    ASSERT_NE(node, nullptr);
    // One tie object serves all three interfaces, so the addresses must be equal and not merely
    // lead to the same implementation.
    EXPECT_EQ(static_cast<void*>(characterData.GetPointer()), static_cast<void*>(text.GetPointer()));
    EXPECT_EQ(static_cast<void*>(node.GetPointer()), static_cast<void*>(text.GetPointer()));

    ZELUnicodeString name;
    // Called through the base handle, this still has to find the derived tie's operation in the
    // slot the base declares.
    EXPECT_EQ(node->GetNodeName(name), S_OK);
    EXPECT_EQ(name, ZELUnicodeString("#text"));
    uint32_t length = 0;
    EXPECT_EQ(characterData->GetLength(length), S_OK);
    EXPECT_EQ(length, 3u);

    // Not a comment, nor a CDATA section: siblings and derived interfaces are not offered.
    EXPECT_EQ(ZELIDOMComment_var(text), nullptr);
    // A CDATA section has the same slots as a text, yet the request is refused: the identifier
    // decides, not a matching layout.
    EXPECT_EQ(ZELIDOMCDATASection_var(text), nullptr);
}

}  // namespace
