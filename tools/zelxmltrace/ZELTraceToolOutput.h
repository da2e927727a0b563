// Where zelxmltrace puts the text -o asks for: nowhere without -o, standard output for
// "-o -" (after everything traced), else the file.
#pragma once

#include <optional>
#include <string>

class ZELTraceToolOutput {
public:
    explicit ZELTraceToolOutput(const std::optional<std::string>& destination) : destination_(destination) {}
    ZELTraceToolOutput(const ZELTraceToolOutput&) = delete;
    ZELTraceToolOutput& operator=(const ZELTraceToolOutput&) = delete;

    // Whether -o was given.
    bool Wanted() const { return destination_.has_value(); }
    // Whether -o names a file (not "-").
    bool ToFile() const { return destination_ && *destination_ != "-"; }
    // The file -o names ("-" for standard output).
    const std::string& Destination() const { return *destination_; }

    // Writes `text` to the destination; returns the exit status, after reporting a failure.
    int Write(const std::string& text) const;

private:
    std::optional<std::string> destination_;
};
