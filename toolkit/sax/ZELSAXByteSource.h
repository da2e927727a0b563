// The bytes of a document or external entity, read on demand.
//
// A byte source is what libxml2's read callback pulls from: a local file, the text of a
// memory input source, or a client's ZELIXMLInputStream. Each libxml2 read is filled
// completely unless the source ends, so the parser sees the same chunks whatever the
// client's stream hands out per call (one byte at a time, or everything). A source
// never reads more than libxml2 asks for: a stream document is never held whole.
//
// Sources report into a ZELSAXReadLog that the operation owns: bytes read (the basis of
// the entity amplification limit), the first failure and its text. Once the log says
// stop, sources read nothing more.
#pragma once

#include <libxml/parser.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "ZELSAX.h"
#include "common/ZELAttributeLimit.h"

struct ZELSAXReadLog {
    uint64_t bytesRead = 0;
    HRESULT failure = S_OK;
    ZELUnicodeString failureText;
    bool stop = false;
    // Attributes one element may have in the bytes read (common/ZELAttributeLimit.h);
    // a source past it fails with ZEL_E_XML_PARSE. 0: no limit.
    uint32_t maxAttributes = kZELDefaultMaxAttributes;
    bool failurePlaced = false;  // failureText starts with its file and line
};

class ZELSAXByteSource {
public:
    virtual ~ZELSAXByteSource() = default;

    // The log this source reports into; with one, the bytes handed to libxml2 are
    // followed by an attribute counter at the log's limit. `name` (the system id) leads
    // the counter's message.
    void SetLog(ZELSAXReadLog* log) { log_ = log; }
    void SetName(std::string name) { name_ = std::move(name); }

    // libxml2's read: up to `size` bytes, fewer only at the end; 0 at the end, -1 on failure.
    int Read(char* buffer, int size);

    // libxml2 I/O callbacks over a source given as their context; closing deletes it.
    static int XmlRead(void* source, char* buffer, int size);
    static int XmlClose(void* source);

    // A libxml2 input buffer reading from `source`; it owns the source from then on
    // (also when it cannot be made: null is returned and the source is gone).
    static xmlParserInputBufferPtr ToInputBuffer(std::unique_ptr<ZELSAXByteSource> source);

protected:
    // Reads at most `size` bytes into buffer; `got` 0 means the end. On failure returns
    // the code and says why in `problem`.
    virtual HRESULT ReadSome(char* buffer, uint32_t size, uint32_t& got, ZELUnicodeString& problem) = 0;

private:
    // The first failure goes to the log; the source reads nothing more.
    void Failed(HRESULT hr, const ZELUnicodeString& problem);

    ZELSAXReadLog* log_ = nullptr;
    std::optional<ZELAttributeCounter> counter_;
    std::string name_;
    bool ended_ = false;
    bool failed_ = false;
};

// A byte source with its identity, ready to be parsed.
struct ZELSAXOpenedInput {
    std::unique_ptr<ZELSAXByteSource> bytes;
    ZELUnicodeString systemId;
    ZELUnicodeString publicId;
    ZELUnicodeString encoding;  // empty: detected from the document
};

// A byte source over an open file (which it closes), named `path` in its messages.
std::unique_ptr<ZELSAXByteSource> ZELSAXNewFileBytes(FILE* file, std::string path);
// Byte sources over a memory text (shared, not copied) and over a client's stream.
std::unique_ptr<ZELSAXByteSource> ZELSAXNewTextBytes(std::shared_ptr<const ZELUnicodeString> text);
std::unique_ptr<ZELSAXByteSource> ZELSAXNewStreamBytes(const ZELIXMLInputStream_var& stream);

// Opens a local file named by a path or a file: URL. Other URL schemes are refused:
// the toolkit never reads from the network. Fails with ZEL_E_XML_IO and a last error.
HRESULT ZELSAXOpenLocation(const ZELUnicodeString& location, ZELSAXOpenedInput& opened);

// Opens an input source. The toolkit's own input sources give their file, text or
// stream; any other implementation is read from its system id as a location. Fails
// with E_POINTER for a null source, otherwise as ZELSAXOpenLocation; a stream source
// can be opened any number of times but its stream is consumed only once.
HRESULT ZELSAXOpenInput(const ZELISAXInputSource_var& source, ZELSAXOpenedInput& opened);

// A libxml2 input for `opened`, to be pushed on `context` (external entities, the
// external DTD subset); the input owns the bytes. Null with `problem` set when the
// input's encoding is unknown or libxml2 cannot allocate it.
xmlParserInputPtr ZELSAXNewParserInput(xmlParserCtxtPtr context, ZELSAXOpenedInput&& opened, ZELSAXReadLog* log,
                                       ZELUnicodeString& problem);
