// Where a trace record's bytes come from: a file read as a stream (never mapped, so a
// file that shrinks or changes while it is read gives a shorter or different text,
// never a signal), standard input ("-"), or bytes in memory (the tests and the fuzz
// target).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ZELRecordSource {
public:
    virtual ~ZELRecordSource() = default;
    // Up to `size` bytes into `buffer`: how many (0 at the end), or -1 with `error`
    // set to the errno value of a failed read.
    virtual ptrdiff_t Read(char* buffer, size_t size, int& error) = 0;
    // The record's name: its path, or "standard input".
    const std::string& Name() const { return name_; }
    // The name as messages give it: the path in double quotes, or "standard input".
    const std::string& Quoted() const { return quoted_; }

protected:
    void SetName(const std::string& path, bool quoted)
    {
        name_ = path;
        quoted_ = quoted ? "\"" + path + "\"" : path;
    }

private:
    std::string name_;
    std::string quoted_;
};

// A file, or standard input for "-".
class ZELRecordFileSource final : public ZELRecordSource {
public:
    ZELRecordFileSource() = default;
    ~ZELRecordFileSource() override;
    ZELRecordFileSource(const ZELRecordFileSource&) = delete;
    ZELRecordFileSource& operator=(const ZELRecordFileSource&) = delete;

    // Opens `path`; 0, or the errno value of the failure.
    int Open(const std::string& path);
    ptrdiff_t Read(char* buffer, size_t size, int& error) override;

private:
    int fd_ = -1;
    bool owned_ = false;
};

// Bytes the caller keeps alive while they are read.
class ZELRecordMemorySource final : public ZELRecordSource {
public:
    ZELRecordMemorySource(std::string_view bytes, const std::string& name) : bytes_(bytes) { SetName(name, true); }
    ptrdiff_t Read(char* buffer, size_t size, int& error) override;

private:
    std::string_view bytes_;
};
