// An output source that writes a local file, created or replaced.
//
// A regular file (or a path that does not exist yet) is written to a temporary file
// beside it (the runtime's ZELFileReplacement, as the document builder's WriteToFile
// and zelxmltrace's outputs are), which is flushed to the disk and replaces the target
// in one rename at the first
// Flush after a byte was written, or when the source is released if it was never
// flushed. Until then the old file, if any, stays as it was; a source whose writing
// failed, or that was never given a byte (a transformation or a read that failed before
// its output began), never replaces it: its temporary file is removed. After the Flush
// that replaced it, later writes go on into the file at its place. A replaced file
// keeps its permissions (and owner, where the process may); a file the process may not
// write is refused. Anything else the path names (a
// device such as /dev/stdout, a pipe) is opened and written in place. A symbolic link
// is followed: the file it leads to is replaced, the link stays.
//
// Bytes are buffered (64 KiB) and written when the buffer fills and at Flush, so a
// failure may be reported by a later Write or by Flush: every failure fails with
// ZEL_E_XML_IO and records the path and the system's message (strerror) as the last
// error; once a write has failed, every later Write and Flush fails the same way.
//
// Offered through a tie of ZELIXMLPPOutputSource; made by the pull-parser factory.
// One thread at a time.
#pragma once

#include <string>

#include "ZELClass.h"
#include "ZELFileReplacement.h"
#include "ZELPP.h"

class ZELXMLPPFileOutputSource : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELXMLPPFileOutputSource)

public:
    // Opens `path` for writing; ZEL_E_XML_IO (with the system's message) when it
    // cannot, E_INVALIDARG for an empty path.
    static HRESULT Create(const ZELUnicodeString& path, ZELIXMLPPOutputSource_var& source);

    // ZELIXMLPPOutputSource
    HRESULT Write(const char* data, uint32_t size);
    HRESULT Flush();

protected:
    ZELXMLPPFileOutputSource() = default;
    ~ZELXMLPPFileOutputSource() override;

private:
    HRESULT Open(const std::string& path);
    HRESULT Publish();
    // The file's first failure, as ZEL_E_XML_IO with the path and the system's message.
    HRESULT Failed(const std::string& path, int error);

    ZELFileReplacement file_;
    bool written_ = false;  // a byte was given: only then is the target replaced
    bool failed_ = false;
    HRESULT failure_ = S_OK;
    ZELUnicodeString failureText_;
};
