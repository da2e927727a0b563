// File, text and stream byte sources for libxml2's reads, and opening a location or an input source.
#include "ZELSAXByteSource.h"

#include <libxml/parserInternals.h>
#include <libxml/uri.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/ZELCallbackGuard.h"
#include "common/ZELLibxmlError.h"
#include "common/ZELNetworkLocation.h"
#include "ZELSAXInputSourceImpl.h"

namespace {

// Feeds libxml2 from a file, a text in memory or a client's stream. Opening a location or input
// source yields a byte source with its ids and encoding; ZELSAXNewParserInput then attaches the
// log and name and hands the source to a libxml2 buffer, which owns it from there on. The parser
// pulls bytes through XmlRead and Read into the source's ReadSome, and XmlClose deletes the
// source. Failures go into the shared read log, where the first one stays, and a failed source
// delivers nothing more.
ZELUnicodeString Text(const std::string& text) { return ZELUnicodeString(text.data(), text.size()); }

std::string HexCode(HRESULT hr)
{
    char text[16];
    // The cast prints a negative code as its 32-bit pattern, so -1 gives 0xFFFFFFFF. That is 10
    // characters and a NUL, within the 16.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

// Owns the open file, which must not be null, and closes it when destroyed. The path serves only
// the error message.
class FileBytes : public ZELSAXByteSource {
public:
    FileBytes(FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    ~FileBytes() override { std::fclose(file_); }

protected:
    HRESULT ReadSome(char* buffer, uint32_t size, uint32_t& got, ZELUnicodeString& problem) override
    {
        got = static_cast<uint32_t>(std::fread(buffer, 1, size, file_));
        // Bytes read before an error are delivered first; only an empty read with the error flag
        // set is a failure. An empty read without it is the end of the file.
        if (got == 0 && std::ferror(file_)) {
            problem = Text("cannot read '" + path_ + "': " + std::strerror(errno));
            return ZEL_E_XML_IO;
        }
        return S_OK;
    }

private:
    FILE* file_;
    std::string path_;
};

class TextBytes : public ZELSAXByteSource {
public:
    explicit TextBytes(std::shared_ptr<const ZELUnicodeString> text) : text_(std::move(text)) {}

protected:
    HRESULT ReadSome(char* buffer, uint32_t size, uint32_t& got, ZELUnicodeString&) override
    {
        // got never exceeds what is left, so offset_ cannot pass the end and the subtraction
        // cannot wrap. A text of 10 bytes read 4 at a time gives 4, 4, 2 and then 0, which Read
        // takes as the end.
        const size_t left = text_->GetLengthInByte() - offset_;
        got = static_cast<uint32_t>(left < size ? left : size);
        std::memcpy(buffer, text_->CastToCharPtr() + offset_, got);
        offset_ += got;
        return S_OK;
    }

private:
    std::shared_ptr<const ZELUnicodeString> text_;
    size_t offset_ = 0;
};

class StreamBytes : public ZELSAXByteSource {
public:
    explicit StreamBytes(const ZELIXMLInputStream_var& stream) : stream_(stream) {}

protected:
    HRESULT ReadSome(char* buffer, uint32_t size, uint32_t& got, ZELUnicodeString& problem) override
    {
        got = 0;
        if (!stream_) {
            problem = "the input source has no stream";
            return E_POINTER;
        }
        HRESULT hr = stream_->Read(buffer, size, got);
        if (FAILED(hr)) {
            problem =
                Text("the input stream failed with " + HexCode(hr) + " after " + std::to_string(total_) + " bytes");
            got = 0;
            return hr;
        }
        // The count comes from the client's code. Accepting one larger than the buffer would make
        // Read move its fill position past the end.
        if (got > size) {
            problem = Text("the input stream reported " + std::to_string(got) + " bytes read into a buffer of " +
                           std::to_string(size));
            got = 0;
            return E_UNEXPECTED;
        }
        total_ += got;
        return S_OK;
    }

private:
    ZELIXMLInputStream_var stream_;
    uint64_t total_ = 0;
};

}  // namespace

int ZELSAXByteSource::XmlRead(void* source, char* buffer, int size)
{
    // An exception must not unwind through libxml2's C frames, so the read runs in a guard with
    // -1, libxml2's sign of a read error, as its failure answer.
    auto* self = static_cast<ZELSAXByteSource*>(source);
    return ZELGuardCallback(
        -1, [&] { return self->Read(buffer, size); },
        [self](HRESULT hr) { self->Failed(hr, ZELCallbackFailureText(hr)); });
}

void ZELSAXByteSource::Failed(HRESULT hr, const ZELUnicodeString& problem)
{
    // A failure already in the log is kept, since later ones are often its consequences. failed_
    // is set even without a log, so the next Read answers -1.
    if (log_ && SUCCEEDED(log_->failure)) {
        log_->failure = hr;
        log_->failureText = problem;
    }
    failed_ = true;
}

int ZELSAXByteSource::XmlClose(void* source)
{
    // Takes back the ownership that ToInputBuffer released.
    delete static_cast<ZELSAXByteSource*>(source);
    return 0;
}

int ZELSAXByteSource::Read(char* buffer, int size)
{
    if (failed_ || (log_ && log_->stop)) return -1;
    // 0 means end of input to libxml2. Once ended_ is set, ReadSome is not called again.
    if (size <= 0 || ended_) return 0;
    uint32_t filled = 0;
    // A source may deliver less than asked, so the loop goes on until the buffer is full, the
    // input ends or a read fails. With a size of 4000 and a stream giving at most 1500 bytes, the
    // calls yield 1500, 1500 and 1000.
    while (filled < static_cast<uint32_t>(size)) {
        uint32_t got = 0;
        ZELUnicodeString problem;
        HRESULT hr = S_OK;
        try {  // a client's stream may throw; this source then fails, in its log
            hr = ReadSome(buffer + filled, static_cast<uint32_t>(size) - filled, got, problem);
        } catch (...) {
            hr = ZELCaughtResult();
            problem = ZELCallbackFailureText(hr);
        }
        if (FAILED(hr)) {
            // What was read before the failure is still the document's; the failure
            // shows at the next read, where the parser stands after those bytes.
            Failed(hr, problem);
            if (filled == 0) return -1;
            break;
        }
        if (got == 0) {
            ended_ = true;
            break;
        }
        filled += got;
    }
    if (log_) {
        log_->bytesRead += filled;
        // One counter serves all reads of this source, made with the limit the log holds at the
        // first of them.
        if (!counter_) counter_.emplace(log_->maxAttributes);
        if (!counter_->Scan(buffer, filled)) {
            // Before libxml2 sees the start tag, which it would take n² steps over.
            const bool first = SUCCEEDED(log_->failure);
            Failed(ZEL_E_XML_PARSE, Text((name_.empty() ? std::string() : name_ + ":") + counter_->Problem()));
            // `first` had to be taken before Failed, which fills log_->failure. The mark is set
            // only when the logged failure is this one, whose text starts with the source's name
            // if it has one.
            if (first) log_->failurePlaced = true;
            return -1;
        }
    }
    return static_cast<int>(filled);
}

xmlParserInputBufferPtr ZELSAXByteSource::ToInputBuffer(std::unique_ptr<ZELSAXByteSource> source)
{
    // libxml2 calls the close callback when the buffer is freed, and also when it
    // cannot make the buffer, so the source is handed over in every case.
    return xmlParserInputBufferCreateIO(&XmlRead, &XmlClose, source.release(), XML_CHAR_ENCODING_NONE);
}

std::unique_ptr<ZELSAXByteSource> ZELSAXNewFileBytes(FILE* file, std::string path)
{
    return std::make_unique<FileBytes>(file, std::move(path));
}

std::unique_ptr<ZELSAXByteSource> ZELSAXNewTextBytes(std::shared_ptr<const ZELUnicodeString> text)
{
    return std::make_unique<TextBytes>(std::move(text));
}

std::unique_ptr<ZELSAXByteSource> ZELSAXNewStreamBytes(const ZELIXMLInputStream_var& stream)
{
    return std::make_unique<StreamBytes>(stream);
}

HRESULT ZELSAXOpenLocation(const ZELUnicodeString& location, ZELSAXOpenedInput& opened)
{
    std::string path(location.View());
    if (path.compare(0, 7, "file://") == 0) {
        path.erase(0, 7);
        if (path.compare(0, 9, "localhost") == 0) path.erase(0, 9);
    } else if (path.compare(0, 5, "file:") == 0) {
        path.erase(0, 5);
    } else if (ZELIsNetworkLocation(path)) {
        return ZELFail(ZEL_E_XML_IO, Text("network access is disabled: '" + path + "' is not read"));
    }
    if (location.View() != path && path.find('%') != std::string::npos) {
        if (char* unescaped = xmlURIUnescapeString(path.c_str(), 0, nullptr)) {
            path = unescaped;
            xmlFree(unescaped);
        }
    }
    if (path.empty()) return ZELFail(ZEL_E_XML_IO, "no file name given");
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return ZELFail(ZEL_E_XML_IO, Text("cannot open '" + path + "': " + std::strerror(errno)));
    opened.bytes = std::make_unique<FileBytes>(file, path);
    // The system id keeps the location as given, not the unescaped path. `opened` is changed only
    // after the file has opened.
    opened.systemId = location;
    opened.publicId = ZELUnicodeString();
    opened.encoding = ZELUnicodeString();
    return S_OK;
}

HRESULT ZELSAXOpenInput(const ZELISAXInputSource_var& source, ZELSAXOpenedInput& opened)
{
    if (!source) return ZELFail(E_POINTER, "no input source given");
    if (const ZELSAXInputSourceImpl* own = ZELSAXInputSourceImpl::Of(source.GetPointer())) return own->Open(opened);
    ZELUnicodeString systemId, publicId, encoding;
    HRESULT hr = source->GetSystemId(systemId);
    if (FAILED(hr)) return ZELFail(hr, "the input source does not give its system id");
    // Only the system id is required. A source that fails to give its public id or encoding is
    // treated as having none.
    if (FAILED(source->GetPublicId(publicId))) publicId = ZELUnicodeString();
    if (FAILED(source->GetEncoding(encoding))) encoding = ZELUnicodeString();
    hr = ZELSAXOpenLocation(systemId, opened);
    if (FAILED(hr)) return hr;
    // These are set after ZELSAXOpenLocation, which empties both.
    opened.publicId = publicId;
    opened.encoding = encoding;
    return S_OK;
}

xmlParserInputPtr ZELSAXNewParserInput(xmlParserCtxtPtr context, ZELSAXOpenedInput&& opened, ZELSAXReadLog* log,
                                       ZELUnicodeString& problem)
{
    xmlCharEncodingHandlerPtr encoding = nullptr;
    // The encoding is looked up before the bytes are handed over, so on failure `opened` still
    // owns its source.
    if (!opened.encoding.IsEmpty()) {
        encoding = xmlFindCharEncodingHandler(opened.encoding.CastToCharPtr());
        if (!encoding) {
            problem = Text("unsupported encoding '" + std::string(opened.encoding.View()) + "'");
            return nullptr;
        }
    }
    // The log and name must be set before the move below, which leaves opened.bytes null.
    opened.bytes->SetLog(log);
    opened.bytes->SetName(std::string(opened.systemId.View()));
    xmlParserInputBufferPtr buffer = ZELSAXByteSource::ToInputBuffer(std::move(opened.bytes));
    xmlParserInputPtr input = buffer ? xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_NONE) : nullptr;
    if (!input) {
        if (buffer) xmlFreeParserInputBuffer(buffer);
        problem = "out of memory";
        return nullptr;
    }
    // The name is duplicated because libxml2 frees it together with the input.
    if (!opened.systemId.IsEmpty())
        input->filename =
            reinterpret_cast<char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(opened.systemId.CastToCharPtr())));
    // A stated encoding is applied to this input once it exists. Without one, libxml2 detects the
    // encoding from the document's first bytes and XML declaration.
    if (encoding) xmlSwitchInputEncoding(context, input, encoding);
    return input;
}
