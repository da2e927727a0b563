// A client's output source for the fuzz targets: it keeps what it is given and fails,
// from the Write that would take it past `failAfter` bytes on, with the given code
// (and a message of its own), as a full disk would. It notes every call, so two runs
// can be compared call for call, and counts itself in zelFuzzLiveClients while it lives.
#pragma once

#include <cstddef>
#include <string>

#include "ZELPP.h"

class ZELFuzzOutputSource : public ZELIXMLPPOutputSource {
public:
    ZELFuzzOutputSource(size_t failAfter, HRESULT failure);
    HRESULT Write(const char* data, uint32_t size) override;
    HRESULT Flush() override;

    const std::string& Bytes() const { return bytes_; }
    const std::string& Calls() const { return calls_; }

protected:
    ~ZELFuzzOutputSource() override;

private:
    std::string bytes_;
    std::string calls_;
    size_t failAfter_;
    HRESULT failure_;
    bool failed_ = false;
};
