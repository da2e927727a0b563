// A memory limit for a child process under test, where the address-space limit cannot be used.
//
// Loaded with LD_PRELOAD into zelxmltrace by the out-of-memory tests: the memory the
// program's C++ allocations and libxml2's allocations hold at once may not exceed the
// bytes ZEL_TEST_ALLOCATION_LIMIT names. An allocation past it fails as it does when the
// system refuses memory: operator new throws std::bad_alloc, its nothrow form and
// libxml2's xmlMalloc answer null. It stands in for RLIMIT_AS where that limit cannot
// be used: AddressSanitizer reserves terabytes of address space at start, so a process
// under it cannot run with any address-space limit that means something.
//
// What is held is counted by the allocator's own sizes (malloc_usable_size), so a block
// freed here that was allocated before the limit was set up (libxml2's start) never
// makes the count wrong by more than it held.
#include <libxml/xmlmemory.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<size_t> held{0};
size_t limit = static_cast<size_t>(-1);

bool Take(size_t bytes)
{
    size_t now = held.load(std::memory_order_relaxed);
    do {
        if (bytes > limit || now > limit - bytes) return false;
    } while (!held.compare_exchange_weak(now, now + bytes, std::memory_order_relaxed));
    return true;
}

void Give(size_t bytes)
{
    size_t now = held.load(std::memory_order_relaxed);
    size_t left;
    do {
        left = now > bytes ? now - bytes : 0;
    } while (!held.compare_exchange_weak(now, left, std::memory_order_relaxed));
}

void* Allocate(size_t size)
{
    if (!Take(size)) return nullptr;
    void* p = std::malloc(size ? size : 1);
    if (!p) {
        Give(size);
        return nullptr;
    }
    // Counted as the allocator sizes it, as Release will.
    const size_t usable = malloc_usable_size(p);
    if (usable > size && !Take(usable - size)) {
        Give(size);
        std::free(p);
        return nullptr;
    }
    return p;
}

void Release(void* p)
{
    if (!p) return;
    Give(malloc_usable_size(p));
    std::free(p);
}

void* Reallocate(void* p, size_t size)
{
    if (!p) return Allocate(size);
    const size_t before = malloc_usable_size(p);
    if (size > before && !Take(size - before)) return nullptr;
    void* q = std::realloc(p, size ? size : 1);
    if (!q) {
        if (size > before) Give(size - before);
        return nullptr;
    }
    const size_t after = malloc_usable_size(q);
    const size_t counted = before + (size > before ? size - before : 0);
    if (after > counted) (void)Take(after - counted);  // over the limit by a few bytes at most
    else Give(counted - after);
    return q;
}

char* Duplicate(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(Allocate(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

[[maybe_unused]] const bool installed = [] {
    if (const char* bytes = std::getenv("ZEL_TEST_ALLOCATION_LIMIT")) limit = std::strtoull(bytes, nullptr, 10);
    xmlMemSetup(&Release, &Allocate, &Reallocate, &Duplicate);
    return true;
}();

}  // namespace

void* operator new(size_t size)
{
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
