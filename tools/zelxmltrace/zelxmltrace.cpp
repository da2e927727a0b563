// zelxmltrace: a whole course of DOM use on one file, through the document builder the
// toolkit's loader hands out: the debug builder when tracing (the default), the
// toolkit's own with --no-trace. The usage text (ZELTraceToolOptions.cpp) says what
// each command does.
//
// Standard output belongs to the trace; the tool's own messages go to standard error,
// each starting "zelxmltrace: ". The document text reaches standard output only when
// asked for with "-o -", after everything traced.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "ZELBuilder.h"
#include "ZELDOM.h"
#include "ZELDocumentWalk.h"
#include "ZELError.h"
#include "ZELReportCommand.h"
#include "ZELTraceToolOptions.h"
#include "ZELXPath.h"
#include "loader/ZELXMLLoader.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitRejected = 1;
constexpr int kExitUsage = 2;

// Reports a failed call with the toolkit's last error for it, or the bare code.
int Rejected(HRESULT hr, const char* operation)
{
    std::fflush(stdout);  // the trace so far first, when both go to one terminal
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (error) {
        const ZELUnicodeString message = error->GetMessageText();
        error->Release();
        std::fprintf(stderr, "zelxmltrace: %s\n", message.CastToCharPtr());
    } else {
        std::fprintf(stderr, "zelxmltrace: %s failed (hr = 0x%08X)\n", operation, static_cast<unsigned>(hr));
    }
    return kExitRejected;
}

int RejectedWalk(HRESULT hr, const ZELDocumentWalk& walk)
{
    return Rejected(hr, walk.FailedOperation() ? walk.FailedOperation() : "the walk");
}

// The trace settings are read once, at their first use: set them before any call.
void ApplyTraceSettings(const ZELTraceToolOptions& options)
{
    if (options.detail) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02x", *options.detail);
        setenv("XMLPARSER_DEBUG", text, 1);
    }
    if (options.maxList) setenv("XMLPARSER_MAXLISTSIZE", std::to_string(*options.maxList).c_str(), 1);
    if (options.record) setenv("ZELXML_TRACE_RECORD", options.record->c_str(), 1);
}

// The module writes the record and says nothing when it cannot: make sure beforehand
// that the file can be made, and say so when not.
bool CanWriteRecord(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "zelxmltrace: cannot write the record \"%s\": %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    close(fd);
    return true;
}

// Writes the text that -o asked for: to standard output for "-", else to the file.
int Emit(const std::string& output, const std::string& text)
{
    std::fflush(stdout);
    if (output == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? kExitDone : kExitRejected;
    }
    std::FILE* file = std::fopen(output.c_str(), "wb");
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeError = errno;
    if (file && std::fclose(file) != 0) ok = false;
    if (ok) return kExitDone;
    std::fprintf(stderr, "zelxmltrace: cannot write \"%s\": %s\n", output.c_str(), std::strerror(writeError));
    return kExitRejected;
}

int RunDom(const ZELIXMLDOMDocumentBuilder_var& builder, const ZELTraceToolOptions& options,
           const ZELIDOMDocument_var& document)
{
    ZELDocumentWalk walk;
    HRESULT hr = walk.WalkSubtree(ZELIDOMNode_var(document));
    if (FAILED(hr)) return RejectedWalk(hr, walk);

    const ZELIDOMNode_var node(document);
    if (options.output && *options.output != "-") {
        hr = builder->WriteToFile(node, ZELUnicodeString(options.output->c_str()), {}, {});
        return FAILED(hr) ? Rejected(hr, "ZELIXMLDOMDocumentBuilder::WriteToFile") : kExitDone;
    }
    ZELUnicodeString text;
    hr = builder->Write(node, text, {}, {});
    if (FAILED(hr)) return Rejected(hr, "ZELIXMLDOMDocumentBuilder::Write");
    return options.output ? Emit(*options.output, std::string(text.View())) : kExitDone;
}

int RunXPath(const ZELIXMLDOMDocumentBuilder_var& builder, const ZELTraceToolOptions& options,
             const ZELIDOMDocument_var& document)
{
    ZELIDOMElement_var root;
    HRESULT hr = document->GetDocumentElement(root);
    if (FAILED(hr)) return Rejected(hr, "ZELIDOMDocument::GetDocumentElement");
    const ZELIXMLXPathFactory_var factory(root);
    if (!factory) {
        std::fprintf(stderr, "zelxmltrace: the document element offers no XPath factory\n");
        return kExitRejected;
    }
    ZELIXMLXPathExpression_var expression;
    hr = factory->CreateExpression(ZELUnicodeString(options.expression.c_str()), expression);
    if (FAILED(hr)) return Rejected(hr, "ZELIXMLXPathFactory::CreateExpression");
    ZELIDOMNodeList_var nodes;
    hr = expression->EvaluateAsNodeList(nodes);
    if (FAILED(hr)) return Rejected(hr, "ZELIXMLXPathExpression::EvaluateAsNodeList");

    uint32_t length = 0;
    if (nodes) {
        hr = nodes->GetLength(length);
        if (FAILED(hr)) return Rejected(hr, "ZELIDOMNodeList::GetLength");
    }
    std::string written;
    for (uint32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var node;
        hr = nodes->Item(i, node);
        if (FAILED(hr)) return Rejected(hr, "ZELIDOMNodeList::Item");
        if (!node) continue;
        ZELDocumentWalk walk;
        hr = walk.WalkSubtree(node);
        if (FAILED(hr)) return RejectedWalk(hr, walk);
        if (options.output) {
            ZELUnicodeString text;
            hr = builder->Write(node, text, {}, {});
            if (FAILED(hr)) return Rejected(hr, "ZELIXMLDOMDocumentBuilder::Write");
            written.append(text.View());
            written.push_back('\n');
        }
    }
    return options.output ? Emit(*options.output, written) : kExitDone;
}

int Run(const ZELTraceToolOptions& options)
{
    if (options.record && !CanWriteRecord(*options.record)) return kExitRejected;
    ApplyTraceSettings(options);
    ZELIXMLDOMDocumentBuilder_var builder;
    HRESULT hr = ZELLoadDocumentBuilder(builder, options.trace ? ZELTraceChoice::On : ZELTraceChoice::Off);
    if (FAILED(hr) || !builder) return Rejected(FAILED(hr) ? hr : E_FAIL, "loading the document builder");

    ZELIDOMDocument_var document;
    hr = builder->Parse(ZELUnicodeString(options.file.c_str()), document, {}, {}, nullptr, nullptr);
    if (FAILED(hr)) return Rejected(hr, "ZELIXMLDOMDocumentBuilder::Parse");
    if (!document) {
        std::fprintf(stderr, "zelxmltrace: the builder gave no document for \"%s\"\n", options.file.c_str());
        return kExitRejected;
    }
    return options.command == ZELTraceToolCommand::Dom ? RunDom(builder, options, document)
                                                       : RunXPath(builder, options, document);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    ZELTraceToolOptions options;
    std::string error;
    if (!ZELParseTraceToolOptions(arguments, options, error)) {
        std::fprintf(stderr, "zelxmltrace: %s\n%s\n", error.c_str(), ZELTraceToolUsageHint());
        return kExitUsage;
    }
    if (options.command == ZELTraceToolCommand::Help) {
        std::fputs(ZELTraceToolUsage(), stdout);
        return kExitDone;
    }
    const int status =
        options.command == ZELTraceToolCommand::Report ? ZELRunReport(options.file, options.html) : Run(options);
    // Every handle is released by now; flush what the trace buffered before leaving.
    if (std::fflush(stdout) != 0 && status == kExitDone) return kExitRejected;
    return status;
}
