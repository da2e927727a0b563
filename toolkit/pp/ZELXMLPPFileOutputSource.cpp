// The file output source: a temporary file beside the target, renamed over it.
#include "ZELXMLPPFileOutputSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "ZELError.h"
#include "builder/ZELFileReplacement.h"
#include "common/ZELXMLResults.h"

ZEL_DEFINE_CLASS(ZELXMLPPFileOutputSource, ZELBaseUnknown::MetaObject(), "ZELnull")

namespace {

constexpr size_t kBufferSize = 64 * 1024;

}  // namespace

HRESULT ZELXMLPPFileOutputSource::Create(const ZELUnicodeString& path, ZELIXMLPPOutputSource_var& source)
{
    source = nullptr;
    if (path.IsEmpty()) return ZELFail(E_INVALIDARG, "no file name given for the output");
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(new ZELXMLPPFileOutputSource);
    auto* self = static_cast<ZELXMLPPFileOutputSource*>(object.GetPointer());
    HRESULT hr = self->Open(std::string(path.View()));
    if (FAILED(hr)) return hr;
    source = ZELIXMLPPOutputSource_var(object);
    return source ? S_OK : ZELFail(E_OUTOFMEMORY, "out of memory");
}

HRESULT ZELXMLPPFileOutputSource::Open(const std::string& path)
{
    target_ = path;
    if (const int error = ZELFollowLinks(target_)) return Failed("cannot open '" + path + "'", error);
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return Failed("cannot create '" + path + "'", errno);
    if (exists && S_ISDIR(old.st_mode)) return Failed("cannot write '" + path + "'", EISDIR);
    if (exists && !S_ISREG(old.st_mode)) {
        // A device or a pipe has no old content to keep.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) return Failed("cannot open '" + path + "'", errno);
    } else {
        // A file the process may not write is refused, as opening it would be.
        if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
            return Failed("cannot write '" + path + "'", errno);
        fd_ = ZELCreateTemporaryBeside(target_, temp_);
        if (fd_ < 0) {
            const int error = errno;
            temp_.clear();
            return Failed("cannot create '" + path + "'", error);
        }
        if (exists) {
            // A replaced file keeps its owner (where the process may) and permissions;
            // the owner first, as changing it may clear set-id bits.
            if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
                static_cast<void>(::fchown(fd_, old.st_uid, old.st_gid));
            static_cast<void>(::fchmod(fd_, old.st_mode & 07777));
        }
    }
    buffer_.reserve(kBufferSize);
    return S_OK;
}

ZELXMLPPFileOutputSource::~ZELXMLPPFileOutputSource()
{
    if (!failed_ && written_ && SUCCEEDED(Drain())) (void)Publish();
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

HRESULT ZELXMLPPFileOutputSource::Failed(const std::string& what, int error)
{
    failed_ = true;
    failure_ = ZEL_E_XML_IO;
    failureText_ = ZELUnicodeString(what + ": " + std::strerror(error));
    return ZELFail(failure_, failureText_);
}

HRESULT ZELXMLPPFileOutputSource::WriteAll(const char* data, size_t size)
{
    const int error = ZELWriteFully(fd_, std::string_view(data, size));
    return error ? Failed("cannot write '" + target_ + "'", error) : S_OK;
}

HRESULT ZELXMLPPFileOutputSource::Drain()
{
    HRESULT hr = WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
    return hr;
}

HRESULT ZELXMLPPFileOutputSource::Publish()
{
    if (temp_.empty()) return S_OK;
    // On the disk before it takes the old file's place.
    if (::fsync(fd_) != 0) return Failed("cannot write '" + target_ + "'", errno);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return Failed("cannot replace '" + target_ + "'", errno);
    temp_.clear();
    return S_OK;
}

HRESULT ZELXMLPPFileOutputSource::Write(const char* data, uint32_t size)
{
    if (failed_) return ZELFail(failure_, failureText_);
    if (size == 0) return S_OK;
    if (!data) return ZELFail(E_POINTER, "no bytes given to write");
    written_ = true;
    if (buffer_.size() + size > kBufferSize) {
        HRESULT hr = Drain();
        if (FAILED(hr)) return hr;
    }
    if (size >= kBufferSize) return WriteAll(data, size);  // a large run goes straight to the file
    buffer_.insert(buffer_.end(), data, data + size);
    return S_OK;
}

HRESULT ZELXMLPPFileOutputSource::Flush()
{
    if (failed_) return ZELFail(failure_, failureText_);
    // Nothing written yet: an old file stays as it is (a writer or a transformation
    // that failed before its first byte flushes all the same).
    if (!written_) return S_OK;
    HRESULT hr = Drain();
    return SUCCEEDED(hr) ? Publish() : hr;
}
