// Identifiers and descriptors of the pull-parser interfaces, and the memory buffer.
#include "ZELPP.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

// Gives the pull-parser interfaces their identifiers and implements the byte buffer behind memory
// output sources. ZELIXMLPPFactory2 names ZELIXMLPPFactory as its base, matching the header. The
// buffer's methods share one vector, and both writing methods accept bytes that lie in that same
// vector.
ZEL_DEFINE_INTERFACE(ZELIXMLPPOutputSource, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D50, {0x80, 0, 0, 0, 0, 0, 0, 0x50}})
ZEL_DEFINE_INTERFACE(ZELIXMLPPWriter, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D51, {0x80, 0, 0, 0, 0, 0, 0, 0x51}})
ZEL_DEFINE_INTERFACE(ZELIXMLPPReader, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D52, {0x80, 0, 0, 0, 0, 0, 0, 0x52}})
ZEL_DEFINE_INTERFACE(ZELIXMLPPFactory, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D53, {0x80, 0, 0, 0, 0, 0, 0, 0x53}})
ZEL_DEFINE_INTERFACE(ZELIXMLPPFactory2, ZELIXMLPPFactory,
                     {0x5A454C20, 0x0000, 0x4D54, {0x80, 0, 0, 0, 0, 0, 0, 0x54}})

HRESULT ZELXMLPPMemoryBuffer::GetBuffer(const void*& data, size_t& size) const
{
    // An emptied vector may keep its storage and return a non-null pointer, so the null is given
    // explicitly.
    data = bytes_.empty() ? nullptr : bytes_.data();
    size = bytes_.size();
    return S_OK;
}

HRESULT ZELXMLPPMemoryBuffer::SetBuffer(const void* data, size_t size)
{
    if (!data && size) return E_POINTER;
    if (size == 0) {
        bytes_.clear();
        return S_OK;
    }
    const auto* first = static_cast<const unsigned char*>(data);
    try {
        // assign() from a range inside this buffer is not allowed: build aside.
        std::vector<unsigned char> copy(first, first + size);
        // The old bytes are released only after the copy is complete, so a failed allocation
        // leaves them in place.
        bytes_.swap(copy);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT ZELXMLPPMemoryBuffer::Append(const void* data, size_t size)
{
    if (!data && size) return E_POINTER;
    if (size == 0) return S_OK;
    if (size > bytes_.max_size() - bytes_.size()) return E_OUTOFMEMORY;
    const auto* first = static_cast<const unsigned char*>(data);
    const unsigned char* begin = bytes_.data();
    const unsigned char* end = begin + bytes_.size();
    // Growing may move the storage a self-append reads from: remember its offset.
    bool inside = !bytes_.empty() && !std::less<const unsigned char*>()(first, begin) &&
                  std::less<const unsigned char*>()(first, end);
    size_t offset = inside ? static_cast<size_t>(first - begin) : 0;
    size_t oldSize = bytes_.size();
    if (inside && size > oldSize - offset) return E_INVALIDARG;  // would read past our end
    try {
        // Room by doubling; bytes from elsewhere are copied in without filling the room
        // first, bytes of this buffer's own after any move of its storage.
        if (bytes_.capacity() - oldSize < size) bytes_.reserve(std::max(oldSize + size, 2 * bytes_.capacity()));
        if (!inside) {
            bytes_.insert(bytes_.end(), first, first + size);
            return S_OK;
        }
        bytes_.resize(oldSize + size);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    std::memmove(bytes_.data() + oldSize, bytes_.data() + offset, size);
    return S_OK;
}
