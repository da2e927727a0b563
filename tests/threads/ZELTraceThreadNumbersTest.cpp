// Eight threads walking one document at once, traced with thread numbers and a trace
// filter that each thread's first calls decide at once: every line starts with its
// thread's number, eight numbers in all; no other thread's line falls inside a
// call's header box and inputs, or inside its outputs and dump; and each thread
// prints one box for each call of its own that the filter shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ZELDOM.h"
#include "ZELDOMConstants.h"
#include "ZELScratchDir.h"
#include "ZELStdoutCapture.h"
#include "ZELThreadsAtOnce.h"
#include "ZELTraceFocusTesting.h"
#include "ZELTraceSettingsTesting.h"
#include "ZELXMLLoader.h"

namespace {

constexpr int kThreads = 8;

// A document of about 150 nodes.
std::string Document()
{
    std::string text = "<r>";
    for (int i = 0; i < 30; ++i)
        text += "<b id=\"" + std::to_string(i) + "\" k=\"v\">text " + std::to_string(i) + "<!--c--><e/></b>";
    return text + "</r>";
}

// Walks every node by first child and next sibling, reading its type, name and value
// and its attributes; counts the calls made, and those of GetNodeValue.
struct Walked {
    int calls = 0;
    int values = 0;
};
void Walk(const ZELIDOMNode_var& node, Walked& walked)
{
    int32_t type = 0;
    ZELUnicodeString text;
    node->GetNodeType(type);
    node->GetNodeName(text);
    node->GetNodeValue(text);
    walked.calls += 3;
    walked.values += 1;
    if (type == ZELDOM_ELEMENT_NODE) {
        ZELIDOMNamedNodeMap_var attributes;
        node->GetAttributes(attributes);
        int32_t length = 0;
        attributes->GetLength(length);
        walked.calls += 2;
        for (int32_t i = 0; i < length; ++i) {
            ZELIDOMNode_var attribute;
            attributes->Item(i, attribute);
            ++walked.calls;
            Walk(attribute, walked);
        }
    }
    ZELIDOMNode_var child;
    node->GetFirstChild(child);
    ++walked.calls;
    while (child) {
        Walk(child, walked);
        child->GetNextSibling(child);
        ++walked.calls;
    }
}

struct Line {
    unsigned thread;
    std::string text;  // without the number
};

TEST(ZELTraceThreadNumbers, EightThreadsWalkingOneDocumentPrintWholePiecesEachLineNumbered)
{
    ZELIXMLDOMDocumentBuilder_var builder;
    ASSERT_EQ(ZELLoadDocumentBuilder(builder, ZELTraceChoice::On), S_OK);
    const ZELScratchDir dir;
    const std::string path = dir.File("document.xml");
    WriteWholeFile(path, Document());
    ZELIDOMDocument_var document;
    ZELStdoutCapture parse;
    ASSERT_EQ(builder->Parse(ZELUnicodeString(path.c_str()), document, {}, {}, nullptr, nullptr), S_OK);
    parse.Text();

    std::vector<Walked> walked(kThreads);
    std::string printed;
    {
        const ZELScopedTraceThreads threads;
        const ZELScopedTraceFilter filter("!ZELIDOMNode::GetNodeValue");
        ZELStdoutCapture capture;
        const std::vector<std::string> outcomes = ZELRunOnThreadsAtOnce(kThreads, [&](int t) {
            Walk(ZELIDOMNode_var(document), walked[t]);
            return std::string();
        });
        printed = capture.Text();
    }

    std::vector<Line> lines;
    for (size_t at = 0; at < printed.size();) {
        const size_t end = printed.find('\n', at);
        ASSERT_NE(end, std::string::npos) << "the trace ends in the middle of a line";
        const std::string line = printed.substr(at, end - at);
        const size_t close = line.find("] ");
        ASSERT_TRUE(line.rfind("[T", 0) == 0 && close != std::string::npos && close > 2 &&
                    line.find_first_not_of("0123456789", 2) == close)
            << line;
        lines.push_back({static_cast<unsigned>(std::stoul(line.substr(2, close - 2))), line.substr(close + 2)});
        at = end + 1;
    }
    // "<index>+ ...", an input line.
    const auto isInput = [](const std::string& text) {
        const size_t digits = text.find_first_not_of("0123456789");
        return digits > 0 && digits != std::string::npos && text.compare(digits, 2, "+ ") == 0;
    };

    // A box is an empty line, a rule, the title, the receiver and the rule again, all
    // of one thread, and an input line follows its box or another input line of the
    // same thread.
    std::map<unsigned, int> boxes;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.text.empty()) {
            ASSERT_LT(i + 4, lines.size());
            for (size_t j = i + 1; j <= i + 4; ++j) ASSERT_EQ(lines[j].thread, line.thread) << "box broken at line " << j;
            EXPECT_EQ(lines[i + 1].text.find_first_not_of('-'), std::string::npos) << lines[i + 1].text;
            EXPECT_EQ(lines[i + 2].text.rfind("| ZELIDOM", 0), 0u) << lines[i + 2].text;
            EXPECT_EQ(lines[i + 4].text, lines[i + 1].text);
            ++boxes[line.thread];
        } else if (isInput(line.text)) {
            ASSERT_GT(i, 0u);
            const Line& before = lines[i - 1];
            EXPECT_EQ(before.thread, line.thread) << "an input line away from its box at line " << i;
            EXPECT_TRUE(before.text.find_first_not_of('-') == std::string::npos || isInput(before.text)) << before.text;
        }
    }
    ASSERT_EQ(boxes.size(), static_cast<size_t>(kThreads)) << "one number for each thread";
    std::vector<int> expected;
    for (const Walked& w : walked) expected.push_back(w.calls - w.values);
    std::vector<int> counted;
    for (const auto& [thread, count] : boxes) counted.push_back(count);
    std::sort(expected.begin(), expected.end());
    std::sort(counted.begin(), counted.end());
    EXPECT_EQ(counted, expected);
}

}  // namespace
