// Arbitrary bytes through the document builder as a client uses it, traced and not.
//
// Control bytes: two for the trace detail (ZELFuzzApplyTraceSettings), one for the parse
// options, one for the write options, one for the cursors' mask and whether they expand
// entity references; the rest is the document.
//
// The document is parsed from a file by the traced builder the loader gives (every
// callback into the client traced as well) and by the real one, and from a memory input
// source by the real one: the three verdicts, messages and what the client's error
// handler and resolver heard must agree. A parsed document is then read whole through
// the traced and through the real nodes (ZELFuzzDOMTranscript: getters, lists, maps,
// iterator, tree walker, with the DOM's own agreements checked), and both transcripts
// must be the same text. Both builders write it out with the same options and must give
// the same bytes; those bytes must parse again, and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ZELDOMConstants.h"
#include "ZELFuzzClients.h"
#include "ZELFuzzDOMTranscript.h"
#include "ZELFuzzSupport.h"

namespace {

struct Parsed {
    HRESULT hr = S_OK;
    std::string error;
    ZELIDOMDocument_var document;
    ZELFuzzClientLog heard;
};

// Parses through `builder` with a recording error handler and a resolver that answers
// no source; `source` null parses the scratch file.
void Parse(const ZELIXMLDOMDocumentBuilder_var& builder, const std::string& path, const ZELISAXInputSource_var& source,
           const ZELFuzzOptions& options, Parsed& out)
{
    ZELISAXErrorHandler_var handler = ZELISAXErrorHandler_var::Adopt(new ZELFuzzErrorHandler(out.heard, {}));
    ZELISAXEntityResolver_var resolver = ZELISAXEntityResolver_var::Adopt(new ZELFuzzResolver(out.heard, {}));
    out.hr = source ? builder->Parse(source, out.document, options.Names(), options.Values(), resolver, handler)
                    : builder->Parse(ZELUnicodeString(path.c_str()), out.document, options.Names(), options.Values(),
                                     resolver, handler);
    if (FAILED(out.hr)) out.error = ZELFuzzLastError(out.hr);
    ZELFuzzCheck(SUCCEEDED(out.hr) == static_cast<bool>(out.document), "a parse gives a document exactly when it succeeds",
                 ZELFuzzHex(out.hr) + " " + out.error);
}

std::string Heard(const Parsed& parsed)
{
    std::string text;
    for (const std::string& call : parsed.heard.calls) text += call + "\n";
    return text;
}

std::string Write(const ZELIXMLDOMDocumentBuilder_var& builder, const ZELIDOMDocument_var& document,
                  const ZELFuzzOptions& options, HRESULT& hr)
{
    ZELUnicodeString text;
    hr = builder->Write(ZELIDOMNode_var(document), text, options.Names(), options.Values());
    return ZELFuzzText(text);
}

// Whether the tree holds a reference to an entity its document type does not declare.
// libxml2 allows one when the DTD has parameter-entity references, and does not keep
// those references: written out, such a document no longer parses (it is documented).
bool RefersToUndeclaredEntity(const ZELIDOMDocument_var& document)
{
    ZELIDOMDocumentType_var doctype;
    document->GetDocType(doctype);
    ZELIDOMNamedNodeMap_var entities;
    if (doctype) doctype->GetEntities(entities);
    std::vector<ZELIDOMNode_var> pending{ZELIDOMNode_var(document)};
    while (!pending.empty()) {
        ZELIDOMNode_var node = std::move(pending.back());
        pending.pop_back();
        int32_t type = 0;
        node->GetNodeType(type);
        if (type == ZELDOM_ENTITY_REFERENCE_NODE) {
            ZELUnicodeString name;
            ZELIDOMNode_var declared;
            node->GetNodeName(name);
            if (entities) entities->GetNamedItem(name, declared);
            if (!declared) return true;
        }
        ZELIDOMNode_var child;
        for (node->GetFirstChild(child); child;) {
            ZELIDOMNode_var next;
            child->GetNextSibling(next);
            pending.push_back(std::move(child));
            child = std::move(next);
        }
    }
    return false;
}

// Everything, or everything but some of the kinds a document has many of.
uint32_t CursorMask(uint8_t bits)
{
    if (bits & 0x80u) return ZELDOM_SHOW_ALL;
    static const uint32_t kinds[] = {ZELDOM_SHOW_ELEMENT,          ZELDOM_SHOW_TEXT,    ZELDOM_SHOW_CDATA_SECTION,
                                     ZELDOM_SHOW_ENTITY_REFERENCE, ZELDOM_SHOW_COMMENT, ZELDOM_SHOW_PROCESSING_INSTRUCTION};
    uint32_t mask = ZELDOM_SHOW_ALL;
    for (size_t i = 0; i < sizeof kinds / sizeof *kinds; ++i)
        if (bits & (2u << i)) mask &= ~kinds[i];
    return mask;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZELFuzzInitializeWholeStack();
    return 0;
}

namespace {

void Run(ZELFuzzInput& input)
{
    ZELFuzzApplyTraceSettings(input);
    const ZELFuzzOptions parseOptions = ZELFuzzParseOptions(input.Byte());
    const ZELFuzzOptions writeOptions = ZELFuzzWriteOptions(input.Byte());
    const uint8_t cursors = input.Byte();
    const std::string_view bytes = input.Rest();
    const std::string& path = ZELFuzzScratchFile(bytes);
    const ZELFuzzBuilders& builders = ZELFuzzLoadBuilders();
    Parsed traced, real, fromSource;
    Parse(builders.traced, path, nullptr, parseOptions, traced);
    Parse(builders.real, path, nullptr, parseOptions, real);
    Parse(builders.real, path, ZELFuzzMemorySource(bytes), parseOptions, fromSource);
    const std::string context = parseOptions.Describe() + "\n" + ZELFuzzHex(real.hr) + " " + real.error;
    ZELFuzzCheck(traced.hr == real.hr && traced.error == real.error, "tracing changes no verdict",
                 ZELFuzzHex(traced.hr) + " " + traced.error + "\nagainst " + context);
    ZELFuzzCheck(Heard(traced) == Heard(real), "the client hears the same, traced or not",
                 Heard(traced) + "\nagainst\n" + Heard(real));
    ZELFuzzCheck(fromSource.hr == real.hr, "a file and a memory source of the same bytes get the same verdict",
                 ZELFuzzHex(fromSource.hr) + " " + fromSource.error + "\nagainst " + context);
    if (FAILED(real.hr)) return;

    // Read whole: traced, real, and the document read from memory.
    const uint32_t mask = CursorMask(cursors);
    const bool expand = (cursors & 0x01u) != 0;
    ZELFuzzDOMTranscript transcript(mask, expand);
    const std::string tracedText = transcript.Of(traced.document);
    const std::string realText = transcript.Of(real.document);
    ZELFuzzCheck(tracedText == realText, "tracing changes nothing a client reads",
                 tracedText + "\nagainst\n" + realText);
    ZELFuzzCheck(transcript.Of(fromSource.document) == realText, "a file and a memory source give the same tree",
                 context);

    // Written: traced and real alike; parsed and written again, the same bytes.
    HRESULT tracedHr = S_OK, realHr = S_OK;
    const std::string tracedWritten = Write(builders.traced, traced.document, writeOptions, tracedHr);
    const std::string written = Write(builders.real, real.document, writeOptions, realHr);
    ZELFuzzCheck(tracedHr == realHr && tracedWritten == written, "tracing changes no written byte",
                 tracedWritten + "\nagainst\n" + written);
    ZELFuzzCheck(SUCCEEDED(realHr), "a parsed document can be written",
                 ZELFuzzHex(realHr) + " " + ZELFuzzLastError(realHr) + "\n" + writeOptions.Describe());
    Parsed again;
    Parse(builders.real, path, ZELFuzzMemorySource(written), parseOptions, again);
    if (FAILED(again.hr) && RefersToUndeclaredEntity(real.document)) return;
    ZELFuzzCheck(SUCCEEDED(again.hr), "what the builder writes parses again",
                 parseOptions.Describe() + writeOptions.Describe() + "\n" + again.error + "\n" + written);
    const std::string rewritten = Write(builders.real, again.document, writeOptions, realHr);
    ZELFuzzCheck(rewritten == written, "written, parsed and written again gives the same bytes",
                 parseOptions.Describe() + writeOptions.Describe() + "\n" + written + "\nagainst\n" + rewritten);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int64_t clientsBefore = zelFuzzLiveClients;
    ZELFuzzInput input(data, size);
    Run(input);
    ZELFuzzCheck(zelFuzzLiveClients == clientsBefore, "the builders give every client object back");
    return 0;
}
