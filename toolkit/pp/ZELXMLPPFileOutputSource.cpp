// The file output source: a temporary file beside the target, renamed over it.
#include "ZELXMLPPFileOutputSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "ZELError.h"
#include "common/ZELXMLResults.h"

ZEL_DEFINE_CLASS(ZELXMLPPFileOutputSource, ZELBaseUnknown::MetaObject(), "ZELnull", "Valdrune")

namespace {

const bool registered =
    (ZELFillDictionary(ZELXMLPPFileOutputSource::ClassMetaObject(), ZELIXMLPPOutputSource::MetaObject(),
                       &ZELCreateTie<TIE_ZELIXMLPPOutputSource, ZELXMLPPFileOutputSource>, nullptr, 1),
     true);

constexpr size_t kBufferSize = 64 * 1024;

std::atomic<unsigned> temporaryCounter{0};

// Opens a new file beside `target`, named after it, that no one else has.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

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
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // Replace the file the link names, not the link.
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved)) target_ = resolved;
    }
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) return Failed("cannot write '" + path + "'", EISDIR);
    if (exists && !S_ISREG(info.st_mode)) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) return Failed("cannot open '" + path + "'", errno);
    } else {
        // A replaced file keeps its permissions; a new one gets the usual ones.
        const mode_t mode = exists ? (info.st_mode & 07777) : 0666;
        fd_ = CreateTemporary(target_, mode, temp_);
        if (fd_ < 0) {
            temp_.clear();
            return Failed("cannot create '" + path + "'", errno);
        }
        if (exists) (void)::fchmod(fd_, mode);
    }
    buffer_.reserve(kBufferSize);
    return S_OK;
}

ZELXMLPPFileOutputSource::~ZELXMLPPFileOutputSource()
{
    if (!failed_ && SUCCEEDED(Drain())) (void)Publish();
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
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Failed("cannot write '" + target_ + "'", n < 0 ? errno : EIO);
        done += static_cast<size_t>(n);
    }
    return S_OK;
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
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return Failed("cannot replace '" + target_ + "'", errno);
    temp_.clear();
    return S_OK;
}

HRESULT ZELXMLPPFileOutputSource::Write(const char* data, uint32_t size)
{
    if (failed_) return ZELFail(failure_, failureText_);
    if (size == 0) return S_OK;
    if (!data) return ZELFail(E_POINTER, "no bytes given to write");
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
    HRESULT hr = Drain();
    return SUCCEEDED(hr) ? Publish() : hr;
}
