// An output source of the client's own for the transformer's tests.
#include "ZELXSLTTestOutput.h"

#include "ZELError.h"

// Collects written bytes in memory and counts calls, and refuses a write once the limit set
// through Create would be passed.
ZEL_DEFINE_CLASS(ZELXSLTTestOutput, ZELIXMLPPOutputSource::MetaObject(), "ZELnull")

ZELVar<ZELXSLTTestOutput> ZELXSLTTestOutput::Create(size_t failAfter, HRESULT failure, std::string message)
{
    auto* output = new ZELXSLTTestOutput;
    output->failAfter_ = failAfter;
    output->failure_ = failure;
    output->message_ = std::move(message);
    return ZELVar<ZELXSLTTestOutput>::Adopt(output);
}

HRESULT ZELXSLTTestOutput::Write(const char* data, uint32_t size)
{
    ++writes;
    // A refused write still counts in `writes` but appends nothing: with a limit of 10 and 8 bytes
    // held, 2 more fit and 3 are refused whole.
    if (bytes.size() + size > failAfter_) {
        if (!message_.empty()) ZELError::ZELSetLastError(failure_, ZELUnicodeString(message_));
        return failure_;
    }
    bytes.append(data, size);
    return S_OK;
}

HRESULT ZELXSLTTestOutput::Flush()
{
    ++flushes;
    return S_OK;
}
