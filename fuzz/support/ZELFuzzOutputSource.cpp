// The fuzz targets' output source, failing on schedule.
#include "ZELFuzzOutputSource.h"

#include "ZELError.h"
#include "ZELFuzzClients.h"

// Holds written bytes in memory up to a limit and refuses from then on, with failed_ as the latch
// that Write sets and Flush also obeys.
ZELFuzzOutputSource::ZELFuzzOutputSource(size_t failAfter, HRESULT failure) : failAfter_(failAfter), failure_(failure)
{
    ++zelFuzzLiveClients;
}

ZELFuzzOutputSource::~ZELFuzzOutputSource() { --zelFuzzLiveClients; }

HRESULT ZELFuzzOutputSource::Write(const char* data, uint32_t size)
{
    calls_ += "write " + std::to_string(size) + "\n";
    // A refused write stores nothing: with failAfter_ 10 and 8 bytes held, 2 more fit, but 3 fail.
    if (failed_ || bytes_.size() + size > failAfter_) {
        failed_ = true;
        return ZELFail(failure_, "the client's output is full");
    }
    bytes_.append(data, size);
    return S_OK;
}

HRESULT ZELFuzzOutputSource::Flush()
{
    calls_ += "flush\n";
    return failed_ ? ZELFail(failure_, "the client's output is full") : S_OK;
}
