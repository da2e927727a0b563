// The whole stack used from several threads at once: eight threads that each load the
// traced builder (so the first use of the trace settings, of the loader and of the
// debug module's entry point and objects happen concurrently; the module itself is
// loaded with the program, which the record's tests beside these link) and parse,
// walk, query and write documents of their own; and eight threads sharing one traced builder. Each thread's results are checked;
// under the thread sanitizer (the tsan stage of scripts/test, which runs the tests
// labelled tsan) the runs must also give no report. Each test runs in a process of its
// own (CTest), so the first use really is the first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZELDOMConstants.h"
#include "ZELThreadsAtOnce.h"
#include "ZELXPath.h"
#include "ZELXMLLoader.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 3;

// Sends standard output, where the traces go, to /dev/null while it lives.
class QuietStdout {
public:
    QuietStdout()
    {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

// A document of thread `t`, round `r`, in the form the builder writes it back.
std::string Document(int t, int r)
{
    const std::string n = std::to_string(t) + "-" + std::to_string(r);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE r [\n<!ENTITY e \"entity " + n + "\">\n]>\n"
           "<r xmlns:p=\"urn:p\" n=\"" + n + "\"><p:a id=\"x" + n + "\">&e;</p:a>text " + n +
           "<!--c--><b><c/><c k=\"v\"/></b><?pi " + n + "?></r>\n";
}

std::string ScratchFile(const std::string& content)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zelconcurrency-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return std::string();
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(fd);
    return written ? std::string(name.data()) : std::string();
}

// Walks every node by first child and next sibling, reading each one's type, name,
// value and attributes; answers how many nodes it saw.
int Walk(const ZELIDOMNode_var& root)
{
    int seen = 0;
    std::vector<ZELIDOMNode_var> pending{root};
    while (!pending.empty()) {
        ZELIDOMNode_var node = std::move(pending.back());
        pending.pop_back();
        ++seen;
        int32_t type = 0;
        ZELUnicodeString name, value;
        node->GetNodeType(type);
        node->GetNodeName(name);
        node->GetNodeValue(value);
        ZELIDOMNamedNodeMap_var attributes;
        if (type == ZELDOM_ELEMENT_NODE && SUCCEEDED(node->GetAttributes(attributes)) && attributes) {
            int32_t length = 0;
            attributes->GetLength(length);
            for (int32_t i = 0; i < length; ++i) {
                ZELIDOMNode_var attribute;
                attributes->Item(i, attribute);
                if (attribute) attribute->GetNodeValue(value);
                ++seen;
            }
        }
        ZELIDOMNode_var child;
        for (node->GetFirstChild(child); child;) {
            ZELIDOMNode_var next;
            child->GetNextSibling(next);
            pending.push_back(std::move(child));
            child = std::move(next);
        }
    }
    return seen;
}

int Iterate(const ZELIDOMDocument_var& document)
{
    const ZELIDOMDocumentTraversal_var traversal(document);
    ZELIDOMNodeIterator_var iterator;
    if (!traversal || FAILED(traversal->CreateNodeIterator(ZELIDOMNode_var(document), ZELDOM_SHOW_ALL, nullptr, true,
                                                           iterator)))
        return -1;
    int seen = 0;
    for (ZELIDOMNode_var node; SUCCEEDED(iterator->NextNode(node)) && node;) ++seen;
    return seen;
}

std::string Selected(const ZELIDOMDocument_var& document)
{
    ZELIXMLXPathFactory_var factory(document);
    ZELIXMLXPathExpression_var compiled;
    if (!factory || FAILED(factory->CreateExpression("//q:a/@id", compiled))) return "no expression";
    ZELListValZELUnicodeString prefixes, uris;
    prefixes.Append("q");
    uris.Append("urn:p");
    compiled->SetNamespacePrefixes(prefixes, uris);
    ZELIDOMNode_var node;
    if (FAILED(compiled->EvaluateAsNode(node)) || !node) return "nothing selected";
    ZELUnicodeString value;
    node->GetNodeValue(value);
    return std::string(value.View());
}

// One thread's course over its own documents; an empty text when all went right.
std::string Course(const ZELIXMLDOMDocumentBuilder_var& given, int t)
{
    ZELIXMLDOMDocumentBuilder_var builder = given;
    if (!builder && FAILED(ZELLoadDocumentBuilder(builder, ZELTraceChoice::On))) return "no traced builder";
    for (int r = 0; r < kRounds; ++r) {
        const std::string text = Document(t, r);
        const std::string path = ScratchFile(text);
        ZELIDOMDocument_var document;
        const HRESULT parsed = builder->Parse(ZELUnicodeString(path.c_str()), document, ZELListValZELUnicodeString(),
                                              ZELListValZELUnicodeString(), nullptr, nullptr);
        ::unlink(path.c_str());
        if (FAILED(parsed) || !document) return "the parse failed";
        // The document, its type, r, p:a, the reference and its text, the text, the
        // comment, b, two c and the instruction; and four attributes (xmlns:p, n, id, k).
        if (const int walked = Walk(ZELIDOMNode_var(document)); walked != 16)
            return "walked " + std::to_string(walked) + " nodes";
        if (const int iterated = Iterate(document); iterated != 12) return "iterated " + std::to_string(iterated);
        const std::string n = std::to_string(t) + "-" + std::to_string(r);
        if (const std::string id = Selected(document); id != "x" + n) return "selected " + id;
        ZELUnicodeString written;
        if (FAILED(builder->Write(ZELIDOMNode_var(document), written, ZELListValZELUnicodeString(),
                                  ZELListValZELUnicodeString())) ||
            written.View() != text)
            return "wrote " + std::string(written.View());
    }
    return std::string();
}

std::vector<std::string> RunAtOnce(const ZELIXMLDOMDocumentBuilder_var& shared)
{
    return ZELRunOnThreadsAtOnce(kThreads, [&](int t) { return Course(shared, t); });
}

}  // namespace

TEST(ZELConcurrency, EightThreadsLoadTheTracedBuilderAtOnceAndWorkOnTheirOwnDocuments)
{
    // Read by the first traced call, which the threads make at once.
    ::setenv("XMLPARSER_DEBUG", "0x1f", 1);
    ::setenv("XMLPARSER_MAXLISTSIZE", "3", 1);
    std::vector<std::string> outcomes;
    {
        QuietStdout quiet;
        outcomes = RunAtOnce(nullptr);
    }
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(outcomes[t], "") << "thread " << t;
}

TEST(ZELConcurrency, EightThreadsShareOneTracedBuilder)
{
    ZELIXMLDOMDocumentBuilder_var builder;
    ASSERT_EQ(ZELLoadDocumentBuilder(builder, ZELTraceChoice::On), S_OK);
    std::vector<std::string> outcomes;
    {
        QuietStdout quiet;
        outcomes = RunAtOnce(builder);
    }
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(outcomes[t], "") << "thread " << t;
}
