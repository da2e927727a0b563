// The bytes of trace record events being put together: written through a pointer into
// room made beforehand for the most a piece can take, so that a piece costs no check
// per byte and the small constant pieces are plain stores.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

class ZELRecordBuffer {
public:
    ZELRecordBuffer() = default;
    ~ZELRecordBuffer() { std::free(data_); }
    ZELRecordBuffer(const ZELRecordBuffer&) = delete;
    ZELRecordBuffer& operator=(const ZELRecordBuffer&) = delete;

    // Where the next bytes go, with room for `most` of them; End() says where they end.
    char* Room(size_t most)
    {
        if (capacity_ - size_ < most) [[unlikely]]
            Grow(most);
        return data_ + size_;
    }
    void End(const char* end) { size_ = static_cast<size_t>(end - data_); }

    void Append(std::string_view bytes)
    {
        if (bytes.empty()) return;
        std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    std::string_view View() const { return std::string_view(data_, size_); }
    // Exchanges the bytes and memory of two buffers.
    void Swap(ZELRecordBuffer& other)
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    size_t Size() const { return size_; }
    // Makes room for `bytes` in all, so that filling it up to there moves nothing.
    void Reserve(size_t bytes)
    {
        if (capacity_ < bytes) Grow(bytes - size_);
    }
    void Clear() { size_ = 0; }
    // Keeps the first `size` bytes only.
    void CutTo(size_t size)
    {
        if (size < size_) size_ = size;
    }
    // Empties it and gives its memory back when it has grown past `keep` bytes (a very
    // large text went through it).
    void ClearKeeping(size_t keep)
    {
        size_ = 0;
        if (capacity_ <= keep) return;
        std::free(data_);
        data_ = nullptr;
        capacity_ = 0;
    }

private:
    void Grow(size_t most)
    {
        size_t capacity = capacity_ ? capacity_ * 2 : 4096;
        while (capacity - size_ < most) capacity *= 2;
        char* data = static_cast<char*>(std::realloc(data_, capacity));
        if (!data) std::abort();  // as operator new would, without an exception
        data_ = data;
        capacity_ = capacity;
    }

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
