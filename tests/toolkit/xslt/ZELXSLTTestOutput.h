// An output source of the client's own for the transformer's tests: it keeps what is
// written and counts the calls; told to, a Write fails once `failAfter` bytes are in,
// with `failure` (and, if `message` is not empty, that message as its last error).
#pragma once

#include <cstdint>
#include <string>

#include "ZELClass.h"
#include "ZELPP.h"

class ZELXSLTTestOutput : public ZELIXMLPPOutputSource {
    ZEL_DECLARE_CLASS(ZELXSLTTestOutput)

public:
    static ZELVar<ZELXSLTTestOutput> Create(size_t failAfter = SIZE_MAX, HRESULT failure = E_FAIL,
                                            std::string message = std::string());

    HRESULT Write(const char* data, uint32_t size) override;
    HRESULT Flush() override;

    std::string bytes;
    unsigned writes = 0;
    unsigned flushes = 0;

protected:
    ZELXSLTTestOutput() = default;
    ~ZELXSLTTestOutput() override = default;

private:
    size_t failAfter_ = SIZE_MAX;
    HRESULT failure_ = E_FAIL;
    std::string message_;
};
