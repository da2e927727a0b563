// A streaming writer's calls decoded from fuzz input: any of its operations, with
// names, texts and code points that are sometimes right and sometimes not, in any
// order, the wrong ones included. Decoded once, the script runs the same on any
// writer, so a traced and a real one can be compared call for call.
//
// Each operation is one byte (its number, modulo the thirteen operations), then its
// arguments: a string is one byte, below 0xC0 an entry of a table of likely names,
// URIs and texts (names, bad names, reserved prefixes and URIs, texts holding what
// comments, CDATA sections and instructions may not), else that many (up to 63) bytes
// of the input as they are; a boolean pair is one byte; a code point one byte, an
// entry of a table, or with the top bit set, the next three bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ZELPP.h"

class ZELFuzzWriterScript {
public:
    explicit ZELFuzzWriterScript(std::string_view bytes, size_t maxOperations = 256);

    // What running the script gave: one line per call (the call, its result and, when
    // it failed, the last error), and what the writer accepted.
    struct Run {
        std::string transcript;
        bool ended = false;      // WriteEndDocument was accepted
        bool unchecked = false;  // raw XML, an internal subset or a reference to another entity than the five XML defines
    };
    Run RunOn(ZELIXMLPPWriter& writer) const;

    size_t Size() const { return operations_.size(); }

private:
    struct Operation {
        uint8_t code;
        std::string text[4];
        uint32_t number;
    };
    std::vector<Operation> operations_;
};
