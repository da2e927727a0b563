// What the whole-stack fuzz targets share (checks, settings, builders, scratch file).
#include "ZELFuzzSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ZELDOMDebug.h"
#include "ZELError.h"
#include "ZELTraceSettingsTesting.h"
#include "loader/ZELXMLLoader.h"

// Prepares the process for the targets, turns control bytes into settings and options, and ends
// the run at the first check that fails. Loaded objects sit in function-local statics that are
// checked while they are filled, so a caller gets a usable object or the process aborts.
// ZELFuzzInitializeWholeStack silences standard output before it loads anything, while failure
// reports go to standard error and stay visible. The remaining helpers turn errors, result codes
// and strings into text for messages and comparisons.
void ZELFuzzFail(const char* what, const std::string& detail)
{
    std::fflush(stdout);
    constexpr size_t kShown = 4000;
    // The precision is at most 4000, so the cast to int loses nothing. A zero byte in the detail
    // ends the printed text earlier.
    std::fprintf(stderr, "\n*** fuzz check failed: %s\n%.*s%s\n", what, static_cast<int>(std::min(detail.size(), kShown)),
                 detail.data(), detail.size() > kShown ? "\n[...]" : "");
    std::abort();
}

void ZELFuzzSilenceStdout()
{
    // Text still buffered goes to the old standard output; without this it would follow the
    // descriptor to /dev/null.
    std::fflush(stdout);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0) ZELFuzzFail("cannot send standard output to /dev/null");
    ::close(null);
}

void ZELFuzzInitializeWholeStack()
{
    ZELFuzzSilenceStdout();
    ZELFuzzLoadBuilders();
    ZELFuzzRealSAXFactory();
}

void ZELFuzzApplyTraceSettings(ZELFuzzInput& input)
{
    const uint8_t flags = input.Byte();
    const uint8_t more = input.Byte();
    unsigned detail = flags & 0x7Bu;  // every flag but serialising
    // The low half of the second byte decides this flag and the high half the list bound: 0x5F
    // sets the flag and gives a bound of 3. An exhausted input gives no flags and -2.
    if ((more & 0x0Fu) == 0x0Fu) detail |= 0x04u;
    SetDebugFlagsForTesting(detail);
    SetMaxListSizeForTesting(static_cast<int>(more >> 4) - 2);  // -2 .. 13: unbounded and bounded
}

const ZELFuzzBuilders& ZELFuzzLoadBuilders()
{
    static const ZELFuzzBuilders builders = [] {
        ZELFuzzBuilders loaded;
        ZELFuzzCheck(SUCCEEDED(ZELLoadDocumentBuilder(loaded.traced, ZELTraceChoice::On)) && loaded.traced,
                     "the loader gives a traced builder", ZELFuzzLastError(ZEL_E_DEBUG_MODULE));
        ZELFuzzCheck(SUCCEEDED(ZELLoadDocumentBuilder(loaded.real, ZELTraceChoice::Off)) && loaded.real,
                     "the loader gives the real builder");
        return loaded;
    }();
    return builders;
}

const ZELIXMLSAX2Factory_var& ZELFuzzRealSAXFactory()
{
    static const ZELIXMLSAX2Factory_var factory = [] {
        ZELIXMLSAX2Factory_var loaded;
        ZELFuzzCheck(SUCCEEDED(ZELLoadSAXFactory(loaded, ZELTraceChoice::Off)) && loaded,
                     "the loader gives the real SAX factory");
        return loaded;
    }();
    return factory;
}

// The process id in the name keeps parallel fuzz processes apart. Within a process each call
// overwrites the same file, so the bytes of an earlier call are gone after the next one.
const std::string& ZELFuzzScratchFile(std::string_view bytes)
{
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        return std::string(base && *base ? base : "/tmp") + "/zelfuzz-" + std::to_string(::getpid()) + ".xml";
    }();
    FILE* file = std::fopen(path.c_str(), "wb");
    ZELFuzzCheck(file != nullptr, "cannot write the scratch file", path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may be written only then.
    ZELFuzzCheck(std::fclose(file) == 0 && written, "cannot write the scratch file", path);
    return path;
}

// Names and Values walk items in the same order, so entry i of one list belongs to entry i of the
// other; both must keep that order.
ZELListValZELUnicodeString ZELFuzzOptions::Names() const
{
    ZELListValZELUnicodeString list;
    for (const auto& item : items) list.Append(item.first.c_str());
    return list;
}

ZELListValZELUnicodeString ZELFuzzOptions::Values() const
{
    ZELListValZELUnicodeString list;
    for (const auto& item : items) list.Append(item.second.c_str());
    return list;
}

std::string ZELFuzzOptions::Describe() const
{
    std::string text;
    for (const auto& item : items) text += item.first + "=" + item.second + " ";
    return text;
}

namespace {

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

// Bits 0 and 3 are inverted, so a zero byte, which an exhausted input also gives, means namespaces
// on, whitespace kept and the rest off. 0x0B turns those two off and entity expansion on.
ZELFuzzOptions ZELFuzzParseOptions(uint8_t bits)
{
    return {{{"ZELNamespaces", Bool(!(bits & 0x01))},
             {"ZELExpandEntities", Bool(bits & 0x02)},
             {"ZELCoalescing", Bool(bits & 0x04)},
             {"ZELKeepWhitespace", Bool(!(bits & 0x08))},
             {"ZELValidate", Bool(bits & 0x10)}}};
}

ZELFuzzOptions ZELFuzzWriteOptions(uint8_t bits)
{
    // "0" stands twice, so half of the byte values ask for no indentation. 0x07 gives an
    // indentation of 4 with tabs.
    static const char* const indentations[] = {"0", "0", "1", "4"};
    return {{{"ZELIndentation", indentations[bits & 0x03]},
             {"ZELIndentationCharacter", (bits & 0x04) ? "\t" : " "},
             {"ZELSortAttributes", Bool(bits & 0x08)},
             {"ZELOmitXMLDeclaration", Bool(bits & 0x10)}}};
}

std::string ZELFuzzLastError(HRESULT hr)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) return std::string();
    // The text is copied into a string before Release, after which the error may be gone.
    std::string text(error->GetMessageText().View());
    error->Release();
    return text;
}

ZELIDOMNode_var ZELFuzzRealNode(const ZELIDOMNode_var& node)
{
    static const IID debugNode = ZEL_IID_ZELIDOMDbgNode;
    ZELVar<ZELIDOMDbgNode> debug;
    // A null node or one without the debug interface comes back as it is; the null test stands
    // first, before the pointer is used. A traced node is unwrapped by one level.
    if (!node || FAILED(debug.CastTo(node.GetPointer(), debugNode)) || !debug) return node;
    ZELIDOMNode_var real;
    debug->GetWrapped(real);
    return real;
}

ZELISAXInputSource_var ZELFuzzMemorySource(std::string_view bytes)
{
    ZELISAXInputSource_var source;
    ZELFuzzCheck(SUCCEEDED(ZELFuzzRealSAXFactory()->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(bytes), "",
                                                                                        source)) &&
                     source,
                 "the SAX factory makes a memory source");
    return source;
}

std::string ZELFuzzText(const ZELUnicodeString& text) { return std::string(text.View()); }

std::string ZELFuzzHex(HRESULT hr)
{
    char text[16];
    // The cast matches %X, which takes an unsigned value: -1 prints as 0xFFFFFFFF. With the prefix
    // and the end mark that is 11 characters.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}
