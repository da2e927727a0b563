// What the whole-stack fuzz targets share: checks that abort with a reason, the trace
// kept away from the terminal, control bytes taken off the front of an input, the trace
// detail derived from them, the builders and SAX factory the loader gives, a scratch
// file per process, parse and write options, and the real node behind a traced one.
//
// A target reads its input as a few control bytes (ZELFuzzInput) and then the bytes
// under test, so the fuzzer varies both; an exhausted input reads as zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ZELBuilder.h"
#include "ZELDOM.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELSAX.h"

// Prints what failed (and the detail, cut to a readable length) and aborts: libFuzzer
// reports the abort as a crash and keeps the input.
[[noreturn]] void ZELFuzzFail(const char* what, const std::string& detail = std::string());
inline void ZELFuzzCheck(bool ok, const char* what, const std::string& detail = std::string())
{
    if (!ok) ZELFuzzFail(what, detail);
}

// Sends standard output, where the trace goes, to /dev/null for the whole process.
void ZELFuzzSilenceStdout();
// What a whole-stack target does first: silences the trace and loads the builders and
// the SAX factory, so no run pays for the loading.
void ZELFuzzInitializeWholeStack();

class ZELFuzzInput {
public:
    ZELFuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return offset_ < size_ ? data_[offset_++] : 0; }
    std::string_view Rest() const
    {
        return std::string_view(reinterpret_cast<const char*>(data_) + offset_, size_ - offset_);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

// Takes two control bytes and sets the trace's detail flags and list bound for this run
// through the settings' test override. The serialising flag (each description writes
// its node out) is set for one input in sixteen only, so it does not slow every run.
void ZELFuzzApplyTraceSettings(ZELFuzzInput& input);

// The document builders the loader hands out, traced and real; loaded once.
struct ZELFuzzBuilders {
    ZELIXMLDOMDocumentBuilder_var traced;
    ZELIXMLDOMDocumentBuilder_var real;
};
const ZELFuzzBuilders& ZELFuzzLoadBuilders();
// The toolkit's own SAX factory, through the loader; loaded once.
const ZELIXMLSAX2Factory_var& ZELFuzzRealSAXFactory();

// Writes `bytes` to this process's scratch file and gives its path.
const std::string& ZELFuzzScratchFile(std::string_view bytes);

// Option names and values, as the builder takes them.
struct ZELFuzzOptions {
    std::vector<std::pair<std::string, std::string>> items;
    ZELListValZELUnicodeString Names() const;
    ZELListValZELUnicodeString Values() const;
    std::string Describe() const;
};
// Parse options from one control byte. External DTDs and entities are never read: the
// input is the whole world of a run.
ZELFuzzOptions ZELFuzzParseOptions(uint8_t bits);
// Write options from one control byte.
ZELFuzzOptions ZELFuzzWriteOptions(uint8_t bits);

// The last error's text for hr ("" when none is recorded).
std::string ZELFuzzLastError(HRESULT hr);

// The real node behind a traced one; a real node is its own.
ZELIDOMNode_var ZELFuzzRealNode(const ZELIDOMNode_var& node);

// A memory input source of the toolkit's own over `bytes`.
ZELISAXInputSource_var ZELFuzzMemorySource(std::string_view bytes);

std::string ZELFuzzText(const ZELUnicodeString& text);
std::string ZELFuzzHex(HRESULT hr);
