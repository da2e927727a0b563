// A traced walk names each node by one address: from the call that hands it out to
// the last call made on it, and whichever way it is reached, no address stands for two
// nodes, over a fixture with every node type and over the DOM conformance documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../ZELToolkitTestSupport.h"
#include "ZELDOMTracedWalk.h"
#include "ZELExpectedTrace.h"
#include "ZELStdoutCapture.h"
#include "ZELTestDocuments.h"
#include "ZELTraceSettingsTesting.h"

using namespace ZELToolkitTest;

namespace {

// Callers pass the real node, because the trace prints the address behind a debug node and not the
// debug node's own.
template <class Itf>
std::string P(const ZELVar<Itf>& handle)
{
    return ExpectedPointer(handle.GetPointer());
}

// The capture begins just before `fn` runs and is read before it ends, so the answer holds what
// `fn` printed and nothing else. Many callers drop the answer, only to keep a call's trace out of
// the text they compare later.
template <class Fn>
std::string PrintedBy(Fn&& fn)
{
    ZELStdoutCapture capture;
    fn();
    return capture.Text();
}

// The documents: the fixture, and every document of the conformance suites.
std::vector<std::string> Documents()
{
    std::vector<std::string> documents = {FixturePath("every-node-type.xml"), FixturePath("catalog.xml")};
    for (const std::filesystem::path& file : ZELDOMSuiteFiles(ZEL_DOM_TS_DIR))
        if (ZELIsDocumentName(file)) documents.push_back(file.string());
    return documents;
}

// gtest accepts only letters, digits and underscores in a parameter name and wants each name once.
// The name joins the directory three levels above the file, the stem and the extension:
// `a/b/c/d.xml` gives `a_d_xml`. The extension keeps apart documents that differ in nothing else.
std::string Label(const std::string& path)
{
    const std::filesystem::path p(path);
    // Cutting off the dot with `substr(1)` needs an extension to be there: on an empty one it
    // throws std::out_of_range. This holds for the fixtures too, whose label is replaced only
    // afterwards.
    std::string label = p.parent_path().parent_path().parent_path().filename().string() + "_" + p.stem().string() +
                        "_" + p.extension().string().substr(1);
    // A path that does not begin with the suite directory is a fixture, named by its stem alone:
    // `every-node-type.xml` ends as `every_node_type` once the loop below has run.
    if (path.find(ZEL_DOM_TS_DIR) != 0) label = p.stem().string();
    for (char& c : label)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return label;
}

class ZELDOMTracedIdentity : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ZELDOMTracedIdentity, NoAddressNamesTwoNodesInAWalkAtDetail3)
{
    // Declared before the walk, so the settings hold for the parse as well as for each call on the
    // nodes.
    const ZELScopedTraceSettings settings(0x03, 5);
    size_t visited = 0;
    const std::string trace = PrintedBy([&] {
        ZELIDOMDocument_var document = TracedParse(GetParam());
        // A fatal assertion inside the lambda leaves only the lambda. The test goes on with
        // `visited` at 0 and runs the checks below on whatever was printed.
        ASSERT_TRUE(document);
        visited = WalkEveryRoute(ZELIDOMNode_var(document));
    });
    const auto descriptions = NodeDescriptions(trace);
    // Comparing with an empty string, rather than testing a flag, makes a failure print the shared
    // addresses with their texts.
    EXPECT_EQ(AddressesWithTwoDescriptions(descriptions), "");
    // Every route after the first leads to an address already seen.
    EXPECT_EQ(descriptions.size(), visited);
}

// The label is made from the same path that the test receives, so a failing test's name leads back
// to its document.
INSTANTIATE_TEST_SUITE_P(Documents, ZELDOMTracedIdentity, testing::ValuesIn(Documents()),
                         [](const testing::TestParamInfo<std::string>& info) { return Label(info.param); });

namespace {

// A document parsed by the traced builder, nodes reached through it untraced.
class ZELDOMTracedRoutes : public testing::Test {
protected:
    // Each step down takes the first child and then its sibling, so the fixture needs exactly one
    // node, such as white space, before the `part` element in the root and before `name` in
    // `part`. It all runs inside PrintedBy so that the tests start with no output of their own.
    void SetUp() override
    {
        PrintedBy([&] {
            document_ = TracedParse(FixturePath("every-node-type.xml"));
            ASSERT_TRUE(document_);
            ZELIDOMElement_var root;
            document_->GetDocumentElement(root);
            ZELIDOMNode_var node;
            ZELIDOMNode_var(root)->GetFirstChild(node);
            node->GetNextSibling(part_);
            part_->GetFirstChild(node);
            node->GetNextSibling(name_);
            document_->GetDocType(documentType_);
        });
    }

    // What a call printed after its header box, whose title must be `title`.
    static std::string AfterHeader(const std::string& printed, const std::string& title)
    {
        // The search goes from the title to the next line starting with `| `, the receiver, and
        // from there to the rule that closes the box. The receiver is passed over because a map's
        // address cannot be foretold. Without a closing rule the whole text comes back, so the
        // caller's comparison fails and shows it.
        const size_t titleAt = printed.find("| " + title + "\n");
        EXPECT_NE(titleAt, std::string::npos) << printed;
        const size_t ruleAt = printed.find("\n-", printed.find("\n| ", titleAt + 1));
        return ruleAt == std::string::npos ? printed : printed.substr(printed.find('\n', ruleAt + 1) + 1);
    }

    // Members are built in order and destroyed in reverse, so the settings are in force before
    // SetUp parses and until the handles below have let go.
    const ZELScopedTraceSettings settings_{0x03, 5};
    ZELIDOMDocument_var document_;
    ZELIDOMNode_var part_, name_;
    ZELIDOMDocumentType_var documentType_;
};

}  // namespace

TEST_F(ZELDOMTracedRoutes, AChildAndTheParentOfThatChild)
{
    // The child is the output of the first call and the receiver of the second. Both places are
    // compared with the one string `text`, so the two must show the same address.
    ZELIDOMNode_var child, parent;
    const std::string printed = PrintedBy([&] {
        name_->GetFirstChild(child);
        child->GetParentNode(parent);
    });
    const ZELIDOMNode_var realName = RealNodeOf(name_);
    const std::string text = P(RealNodeOf(child)) + " -- TEXT -- \"Gear & axle\"";
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMNode::GetFirstChild", P(realName) + " -- ELEMENT -- name") +
                           ExpectedOutput(0, text) + ExpectedHeader("ZELIDOMNode::GetParentNode", text) +
                           ExpectedOutput(0, P(realName) + " -- ELEMENT -- name"));
    // The handles are compared by the nodes they wrap, since that is the identity the trace
    // promises.
    EXPECT_EQ(RealNodeOf(parent), realName);
}

TEST_F(ZELDOMTracedRoutes, AnAttributeByNameAndByTheAttributeMap)
{
    ZELIDOMElement_var part(part_);
    ZELIDOMAttr_var byName;
    const std::string printed = PrintedBy([&] { part->GetAttributeNode("id", byName); });
    const ZELIDOMNode_var realId = RealNodeOf(ZELIDOMNode_var(byName));
    const std::string id = P(realId) + " -- ATTRIBUTE -- id=\"p1\"";
    EXPECT_EQ(printed, ExpectedHeader("ZELIDOMElement::GetAttributeNode", P(RealNodeOf(part_)) + " -- ELEMENT -- part") +
                           ExpectedInput(0, "\"id\"") + ExpectedOutput(1, id));

    // `byName` is still held here, and both routes through the map must print the very text `id`
    // made from it. The last one asks for item 0, so `id` has to come first in the map of `part`.
    ZELIDOMNamedNodeMap_var attributes;
    PrintedBy([&] { part_->GetAttributes(attributes); });
    ZELIDOMNode_var byMap, byIndex;
    EXPECT_EQ(AfterHeader(PrintedBy([&] { attributes->GetNamedItem("id", byMap); }),
                          "ZELIDOMNamedNodeMap::GetNamedItem"),
              ExpectedInput(0, "\"id\"") + ExpectedOutput(1, id));
    EXPECT_EQ(AfterHeader(PrintedBy([&] { attributes->Item(0, byIndex); }), "ZELIDOMNamedNodeMap::Item"),
              ExpectedInput(0, "0") + ExpectedOutput(1, id));
}

TEST_F(ZELDOMTracedRoutes, AnEntityByTwoMapsOfItsDocumentType)
{
    ZELIDOMNamedNodeMap_var first, second;
    PrintedBy([&] {
        documentType_->GetEntities(first);
        documentType_->GetEntities(second);
    });
    ZELIDOMNode_var one, two;
    const std::string once =
        AfterHeader(PrintedBy([&] { first->GetNamedItem("maker", one); }), "ZELIDOMNamedNodeMap::GetNamedItem");
    const std::string again =
        AfterHeader(PrintedBy([&] { second->GetNamedItem("maker", two); }), "ZELIDOMNamedNodeMap::GetNamedItem");
    // The expected text is built from `one` alone, so the second map passes only if it leads to
    // the same entity address.
    const std::string expected = ExpectedInput(0, "\"maker\"") + ExpectedOutput(1, P(RealNodeOf(one)) + " -- ENTITY -- maker");
    EXPECT_EQ(once, expected);
    EXPECT_EQ(again, expected);
}

TEST_F(ZELDOMTracedRoutes, ANodeDroppedAndReachedAgainHasItsAddressStill)
{
    ZELIDOMNode_var child;
    PrintedBy([&] { name_->GetFirstChild(child); });
    // The handle RealNodeOf answers is gone at the end of this statement. The bare pointer keeps
    // nothing alive and serves only for the comparison at the end.
    const ZELIDOMNode* const real = RealNodeOf(child).GetPointer();
    child = nullptr;
    // Other nodes come and go meanwhile, and a new one stays.
    ZELIDOMText_var made;
    // `made` is declared outside the lambda so that the new text node outlives it. Had the dropped
    // node's memory been given back, this node could be sitting at its address.
    PrintedBy([&] {
        WalkEveryRoute(ZELIDOMNode_var(document_));
        document_->CreateTextNode("meanwhile", made);
    });
    PrintedBy([&] { name_->GetFirstChild(child); });
    EXPECT_EQ(RealNodeOf(child).GetPointer(), real);
}
