// Reading one document on several threads at once: eight threads walk the same
// document through the traced builder, and eight share lists, maps, XPath expressions
// and make cursors over the real one. Run under the thread sanitizer (CTest label
// tsan), any race on the toolkit's state fails; here the walks must agree and the
// trace must name each node by one address.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "../ZELToolkitTestSupport.h"
#include "ZELDOMConstants.h"
#include "ZELDOMTracedWalk.h"
#include "ZELStdoutCapture.h"
#include "ZELTraceSettingsTesting.h"

using namespace ZELToolkitTest;

namespace {

constexpr int kThreads = 8;

template <class Fn>
void OnThreads(Fn&& fn)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) threads.emplace_back([&fn, i] { fn(i); });
    for (std::thread& thread : threads) thread.join();
}

}  // namespace

// At detail 0x03 the trace describes names and values; at 0x1F it also writes every
// node it describes and lists every list and map.
TEST(ZELDOMConcurrentReading, EightThreadsWalkOneTracedDocument)
{
    for (const unsigned detail : {0x03u, 0x1Fu}) {
        const ZELScopedTraceSettings settings(detail, 5);
        std::vector<size_t> visited(kThreads, 0);
        ZELStdoutCapture capture;
        ZELIDOMDocument_var document = TracedParse(FixturePath("every-node-type.xml"));
        ASSERT_TRUE(document);
        OnThreads([&](int i) {
            for (int round = 0; round < 3; ++round) visited[i] += WalkEveryRoute(ZELIDOMNode_var(document));
        });
        document = nullptr;
        const auto descriptions = NodeDescriptions(capture.Text());
        EXPECT_EQ(AddressesWithTwoDescriptions(descriptions), "") << "detail " << detail;
        for (size_t count : visited) EXPECT_EQ(count, 3 * descriptions.size()) << "detail " << detail;
    }
}

TEST(ZELDOMConcurrentReading, ReadersShareListsMapsAndExpressions)
{
    ZELIDOMDocument_var document = ParseFixture("every-node-type.xml");
    ZELIDOMNode_var part = Select(ZELIDOMNode_var(document), "//i:part", {{"i", "urn:zel:inv"}});
    ASSERT_TRUE(part);
    ZELIDOMNodeList_var children, parts;
    part->GetChildNodes(children);
    document->GetElementsByTagName("*", parts);
    ZELIDOMNamedNodeMap_var attributes;
    part->GetAttributes(attributes);
    ZELIXMLXPathFactory_var factory{ZELIDOMNode_var(document)};
    ZELIXMLXPathExpression_var everything;
    ASSERT_EQ(factory->CreateExpression("//node() | //@*", everything), S_OK);
    ZELIDOMDocumentTraversal_var traversal(document);

    std::vector<std::vector<const ZELIDOMNode*>> seen(kThreads);
    OnThreads([&](int i) {
        for (int round = 0; round < 20; ++round) {
            uint32_t length = 0;
            children->GetLength(length);
            for (uint32_t n = 0; n < length; ++n) {
                ZELIDOMNode_var item;
                children->Item(n, item);
                if (round == 0) seen[i].push_back(item.GetPointer());
            }
            parts->GetLength(length);
            for (uint32_t n = length; n-- > 0;) {
                ZELIDOMNode_var item;
                parts->Item(n, item);
                if (round == 0) seen[i].push_back(item.GetPointer());
            }
            ZELIDOMNode_var attribute;
            attributes->GetNamedItem("id", attribute);
            ZELIDOMNodeList_var selected;
            everything->EvaluateAsNodeList(selected);
            ZELIDOMNodeIterator_var iterator;
            traversal->CreateNodeIterator(ZELIDOMNode_var(document), ZELDOM_SHOW_ALL, nullptr, 1, iterator);
            ZELIDOMNode_var node;
            for (iterator->NextNode(node); node; iterator->NextNode(node))
                if (round == 0) seen[i].push_back(node.GetPointer());
            ZELIDOMTreeWalker_var walker;
            traversal->CreateTreeWalker(ZELIDOMNode_var(document), ZELDOM_SHOW_ALL, nullptr, 0, walker);
            for (walker->NextNode(node); node; walker->NextNode(node)) {
            }
            Write(part);
        }
    });
    for (int i = 1; i < kThreads; ++i) EXPECT_EQ(seen[i], seen[0]) << "thread " << i;
}
