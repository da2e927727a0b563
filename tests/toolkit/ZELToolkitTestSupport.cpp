// What the toolkit tests share: the builder, parsing and writing, node names and values, last errors, scratch directories.
#include "ZELToolkitTestSupport.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ZELClassRegistry.h"
#include "ZELComponent.h"
#include "builder/ZELXMLBuilderOptions.h"

namespace ZELToolkitTest {

// Wraps the builder, DOM and XPath calls so that a test can go from a fixture name or literal text
// to a tree, and from a tree back to text, in a line or two. The parsing helpers all end in
// TryParse, which leaves the result for its caller to judge, while Parse and those above it record
// a test failure and still return the handle they have. Parsing and writing each use a new
// builder. Two classes own system resources for the length of a test: an inotify descriptor and a
// temporary directory.
std::string FixturePath(const std::string& name) { return std::string(ZEL_FIXTURES_DIR) + "/dom/" + name; }

ZELIXMLDOMDocumentBuilder_var NewBuilder()
{
    // Calling one function of the toolkit keeps the linker from dropping the library,
    // whose load registers the builder; the builder itself comes from the registry.
    ZELListValZELUnicodeString options;
    ZELXMLBuilderOptions::Names(options);
    ZELIXMLDOMDocumentBuilder_var builder;
    HRESULT hr = ZELCreateInstance(CLSID_MSXML6_DOM, nullptr, 0, ZELIXMLDOMDocumentBuilder::GetIID(), builder.OutPointer());
    EXPECT_EQ(hr, S_OK);
    return builder;
}

// Names and Values walk the same items in the same order, so entry i of one list belongs to entry
// i of the other. A repeated name is passed on as it stands.
ZELListValZELUnicodeString Options::Names() const
{
    ZELListValZELUnicodeString list;
    for (const auto& item : items) list.Append(item.first.c_str());
    return list;
}

ZELListValZELUnicodeString Options::Values() const
{
    ZELListValZELUnicodeString list;
    for (const auto& item : items) list.Append(item.second.c_str());
    return list;
}

HRESULT TryParse(const std::string& path, const Options& options, ZELIDOMDocument_var& document,
                 const ZELISAXEntityResolver_var& resolver, const ZELISAXErrorHandler_var& handler)
{
    return NewBuilder()->Parse(ZELUnicodeString(path.c_str()), document, options.Names(), options.Values(), resolver,
                               handler);
}

ZELIDOMDocument_var Parse(const std::string& path, const Options& options)
{
    ZELIDOMDocument_var document;
    HRESULT hr = TryParse(path, options, document);
    // ASSERT would not compile here, since it returns void from a function that has a result. The
    // test therefore runs on after a failure, and callers that use the document check the handle
    // first.
    EXPECT_EQ(hr, S_OK) << LastError(hr);
    return document;
}

ZELIDOMDocument_var ParseFixture(const std::string& name, const Options& options)
{
    return Parse(FixturePath(name), options);
}

ZELIDOMDocument_var ParseText(const std::string& xml, const Options& options)
{
    // The directory goes away on return, after the parse has finished, so the tree must not need
    // its file later.
    ScratchDirectory dir;
    return Parse(dir.Put("text.xml", xml), options);
}

std::string Write(const ZELIDOMNode_var& node, const Options& options)
{
    ZELUnicodeString text;
    HRESULT hr = NewBuilder()->Write(node, text, options.Names(), options.Values());
    EXPECT_EQ(hr, S_OK) << LastError(hr);
    return std::string(text.View());
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

const char* ZELDOMExceptionNameForTest(int32_t code)
{
    // The empty entry at 0 lets a code index the table directly: 3 gives HIERARCHY_REQUEST_ERR,
    // while 0, 16 and negative codes give "".
    static const char* const names[] = {"", "INDEX_SIZE_ERR", "DOMSTRING_SIZE_ERR", "HIERARCHY_REQUEST_ERR",
                                        "WRONG_DOCUMENT_ERR", "INVALID_CHARACTER_ERR", "NO_DATA_ALLOWED_ERR",
                                        "NO_MODIFICATION_ALLOWED_ERR", "NOT_FOUND_ERR", "NOT_SUPPORTED_ERR",
                                        "INUSE_ATTRIBUTE_ERR", "INVALID_STATE_ERR", "SYNTAX_ERR",
                                        "INVALID_MODIFICATION_ERR", "NAMESPACE_ERR", "INVALID_ACCESS_ERR"};
    return code >= 1 && code <= 15 ? names[code] : "";
}

std::string LastError(HRESULT hr)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) return std::string();
    // Copied before Release, because the view may point into the error object.
    std::string text(error->GetMessageText().View());
    error->Release();
    return text;
}

ZELIDOMNode_var DocumentElementOf(const ZELIDOMDocument_var& doc)
{
    ZELIDOMElement_var root;
    doc->GetDocumentElement(root);
    return ZELIDOMNode_var(root);
}

std::string Name(const ZELIDOMNode_var& node)
{
    // Lets an expectation about an absent node fail by comparison. Value and Type have no such
    // check and need a real node.
    if (!node) return "(null)";
    ZELUnicodeString name;
    node->GetNodeName(name);
    return std::string(name.View());
}

std::string Value(const ZELIDOMNode_var& node)
{
    ZELUnicodeString value;
    node->GetNodeValue(value);
    return std::string(value.View());
}

int32_t Type(const ZELIDOMNode_var& node)
{
    int32_t type = 0;
    node->GetNodeType(type);
    return type;
}

std::string Names(const ZELIDOMNodeList_var& list)
{
    std::string names;
    uint32_t length = 0;
    list->GetLength(length);
    for (uint32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var node;
        list->Item(i, node);
        // Nodes a, b and c give "a,b,c"; an empty list gives "".
        if (i) names += ',';
        names += Name(node);
    }
    return names;
}

ZELIDOMNode_var Select(const ZELIDOMNode_var& context, const std::string& expression,
                       const std::vector<std::pair<std::string, std::string>>& prefixes)
{
    // The factory is reached from the context node itself, by converting its handle to the other
    // interface.
    ZELIXMLXPathFactory_var factory(context);
    EXPECT_TRUE(factory);
    ZELIXMLXPathExpression_var compiled;
    HRESULT hr = factory->CreateExpression(ZELUnicodeString(expression.c_str()), compiled);
    EXPECT_EQ(hr, S_OK) << LastError(hr);
    // The failure is already recorded; returning here avoids a call through the empty handle.
    if (!compiled) return nullptr;
    ZELListValZELUnicodeString names, uris;
    for (const auto& p : prefixes) {
        names.Append(p.first.c_str());
        uris.Append(p.second.c_str());
    }
    // The two lists pair up by index, and must be set before evaluation, when the prefixes are
    // needed.
    compiled->SetNamespacePrefixes(names, uris);
    ZELIDOMNode_var node;
    hr = compiled->EvaluateAsNode(node);
    EXPECT_EQ(hr, S_OK) << LastError(hr);
    return node;
}

OpenWatch::OpenWatch(const std::vector<std::string>& paths) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    EXPECT_GE(fd_, 0);
    // Each file must exist by now for inotify to watch it, and opens before this point are not
    // reported.
    for (const std::string& path : paths) watches_.emplace_back(inotify_add_watch(fd_, path.c_str(), IN_OPEN), path);
}

OpenWatch::~OpenWatch() { close(fd_); }

std::vector<std::string> OpenWatch::Opened()
{
    std::vector<std::string> opened;
    // The buffer is read as inotify_event structures, so it needs their alignment.
    alignas(inotify_event) char buffer[4096];
    ssize_t n;
    // The descriptor does not block, so read fails once the queue is empty and ends the loop.
    // Reading removes the events, which is why the next call reports only newer ones.
    while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            for (const auto& [wd, path] : watches_)
                if (wd == event->wd && std::find(opened.begin(), opened.end(), path) == opened.end())
                    opened.push_back(std::filesystem::path(path).filename());
            // Events vary in size: len counts the name bytes that follow the fixed header.
            p += sizeof(inotify_event) + event->len;
        }
    }
    return opened;
}

ScratchDirectory::ScratchDirectory()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zeltoolkit-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    path_ = mkdtemp(buffer.data()) ? buffer.data() : "";
    EXPECT_FALSE(path_.empty());
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    // An empty path means that no directory was made. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::Put(const std::string& name, const std::string& content) const
{
    const std::string path = File(name);
    // The temporary stream closes at the end of this statement, so the content is on file before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

}  // namespace ZELToolkitTest
