// A fuzz target's output: a memory buffer of one side, or the client's own source.
#include "ZELFuzzOutput.h"

#include "ZELFuzzSupport.h"

// Picks one of two sinks at construction and keeps to it: a set client_ means the client's own
// source, an empty one means the side's memory buffer. Bytes and Calls branch on client_, while
// Source gives the same interface in both cases.
ZELFuzzOutput::ZELFuzzOutput(const ZELFuzzFactories& side, bool clientOutput, size_t failAfter, HRESULT failure)
{
    if (clientOutput) {
        client_ = ZELVar<ZELFuzzOutputSource>::Adopt(new ZELFuzzOutputSource(failAfter, failure));
        source_ = ZELIXMLPPOutputSource_var(client_.GetPointer());
        return;
    }
    ZELFuzzCheck(SUCCEEDED(side.pp->CreateOutputSourceFromMemoryBuffer(buffer_, source_)) && source_,
                 "the factory makes a memory output source", side.side);
}

std::string ZELFuzzOutput::Bytes() const
{
    if (client_) return client_->Bytes();
    const void* data = nullptr;
    size_t size = 0;
    buffer_.GetBuffer(data, size);
    // A null pointer becomes an empty string here, before std::string could read from it.
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

std::string ZELFuzzOutput::Calls() const { return client_ ? client_->Calls() : std::string(); }
