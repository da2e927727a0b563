// The file output source: a temporary file beside the target, renamed over it.
#include "ZELXMLPPFileOutputSource.h"

#include <cstring>
#include <string_view>

#include "ZELError.h"
#include "common/ZELXMLResults.h"

ZEL_DEFINE_CLASS(ZELXMLPPFileOutputSource, ZELBaseUnknown::MetaObject(), "ZELnull")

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
    // A failure here names the file as the client did.
    const int error = file_.Open(path);
    return error ? Failed(path, error) : S_OK;
}

ZELXMLPPFileOutputSource::~ZELXMLPPFileOutputSource()
{
    if (!failed_ && written_) (void)Publish();
}

HRESULT ZELXMLPPFileOutputSource::Failed(const std::string& path, int error)
{
    failed_ = true;
    failure_ = ZEL_E_XML_IO;
    failureText_ = ZELUnicodeString("cannot " + std::string(file_.FailedStep()) + " '" + path + "': " + std::strerror(error));
    return ZELFail(failure_, failureText_);
}

HRESULT ZELXMLPPFileOutputSource::Publish()
{
    const int error = file_.Publish();
    return error ? Failed(file_.Target(), error) : S_OK;
}

HRESULT ZELXMLPPFileOutputSource::Write(const char* data, uint32_t size)
{
    if (failed_) return ZELFail(failure_, failureText_);
    if (size == 0) return S_OK;
    if (!data) return ZELFail(E_POINTER, "no bytes given to write");
    written_ = true;
    const int error = file_.Write(std::string_view(data, size));
    return error ? Failed(file_.Target(), error) : S_OK;
}

HRESULT ZELXMLPPFileOutputSource::Flush()
{
    if (failed_) return ZELFail(failure_, failureText_);
    // Nothing written yet: an old file stays as it is (a writer or a transformation
    // that failed before its first byte flushes all the same).
    if (!written_) return S_OK;
    return Publish();
}
