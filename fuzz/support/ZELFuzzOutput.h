// Where a fuzz target's writer or transformer writes: a memory buffer of the side's
// pull-parser factory, or the client's own output source that fills up
// (ZELFuzzOutputSource.h). Afterwards it gives the bytes written and, for the client's
// source, the calls it received, so two sides can be compared.
#pragma once

#include <cstddef>
#include <string>

#include "ZELFuzzFactories.h"
#include "ZELFuzzOutputSource.h"
#include "ZELPP.h"

class ZELFuzzOutput {
public:
    // The client's source (failing from `failAfter` bytes on with `failure`) when
    // `clientOutput`, else a memory buffer of `side`.
    ZELFuzzOutput(const ZELFuzzFactories& side, bool clientOutput, size_t failAfter, HRESULT failure);
    ZELFuzzOutput(const ZELFuzzOutput&) = delete;  // the memory source points at buffer_
    ZELFuzzOutput& operator=(const ZELFuzzOutput&) = delete;

    const ZELIXMLPPOutputSource_var& Source() const { return source_; }
    // What was written to Source() so far, and the client's calls (none for a buffer).
    std::string Bytes() const;
    std::string Calls() const;

private:
    ZELXMLPPMemoryBuffer buffer_;  // outlives the source below and every holder of it
    ZELVar<ZELFuzzOutputSource> client_;
    ZELIXMLPPOutputSource_var source_;
};
