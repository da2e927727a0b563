// What the toolkit tests share: a real builder from the class registry, parsing and
// writing fixtures, node names, the last error of a failure, scratch directories.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZELBuilder.h"
#include "ZELDOM.h"
#include "ZELError.h"
#include "ZELXPath.h"

namespace ZELToolkitTest {

// The toolkit's own result codes (toolkit/common/ZELLibxmlError.h, toolkit/xpath).
inline constexpr HRESULT kParseFailed = ZEL_HR(0x80A50001u);
inline constexpr HRESULT kIOFailed = ZEL_HR(0x80A50002u);
inline constexpr HRESULT kBadOption = ZEL_HR(0x80A50003u);
inline constexpr HRESULT kXPathFailed = ZEL_HR(0x80A50010u);

std::string FixturePath(const std::string& name);  // tests/fixtures/dom/<name>
ZELIXMLDOMDocumentBuilder_var NewBuilder();

struct Options {
    std::vector<std::pair<std::string, std::string>> items;
    ZELListValZELUnicodeString Names() const;
    ZELListValZELUnicodeString Values() const;
};

// Parses a path (fails the test on error) / reports the result of parsing.
ZELIDOMDocument_var Parse(const std::string& path, const Options& options = {});
HRESULT TryParse(const std::string& path, const Options& options, ZELIDOMDocument_var& document,
                 const ZELISAXEntityResolver_var& resolver = nullptr, const ZELISAXErrorHandler_var& handler = nullptr);
ZELIDOMDocument_var ParseFixture(const std::string& name, const Options& options = {});
// A document from text, written to a scratch file first.
ZELIDOMDocument_var ParseText(const std::string& xml, const Options& options = {});

std::string Write(const ZELIDOMNode_var& node, const Options& options = {});
std::string ReadFile(const std::string& path);

// "HIERARCHY_REQUEST_ERR" for 3, the names the toolkit's messages start with.
const char* ZELDOMExceptionNameForTest(int32_t code);

// The last error's text for hr ("" when none is recorded).
std::string LastError(HRESULT hr);

// The document element, as a node (null when there is none).
ZELIDOMNode_var DocumentElementOf(const ZELIDOMDocument_var& doc);

std::string Name(const ZELIDOMNode_var& node);
std::string Value(const ZELIDOMNode_var& node);
int32_t Type(const ZELIDOMNode_var& node);
// The node names of a list, comma separated.
std::string Names(const ZELIDOMNodeList_var& list);
// The first node the XPath expression selects from `context` (null when none).
ZELIDOMNode_var Select(const ZELIDOMNode_var& context, const std::string& expression,
                       const std::vector<std::pair<std::string, std::string>>& prefixes = {});

template <class Itf, class From>
ZELVar<Itf> As(const ZELVar<From>& node)
{
    return ZELVar<Itf>(node);
}

// Watches files for being opened (inotify): the proof that a file was never read.
class OpenWatch {
public:
    explicit OpenWatch(const std::vector<std::string>& paths);
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    // The file names of the watched files opened since the last call.
    std::vector<std::string> Opened();

private:
    int fd_;
    std::vector<std::pair<int, std::string>> watches_;
};

// A fresh directory under the test temporary directory, removed with its files.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::string Put(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

}  // namespace ZELToolkitTest
