// Object numbers: the number of each address printed, given in order of first appearance.
#include "ZELObjectNumbers.h"

#include <pthread.h>

#include <charconv>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "ZELBaseUnknown.h"
#include "ZELObjectNumbersTesting.h"
#include "ZELTraceSettings.h"

std::atomic<uint8_t> ZELObjectNumbers::state_{ZELObjectNumbers::kUnread};

namespace {

struct Numbered {
    uint64_t number;
    ZELAddressKind kind;
};

// The numbers, in shards by address, so that threads printing or destroying objects at
// once seldom wait for each other; the next number is one count for all of them.
struct Table {
    static constexpr unsigned kShardBits = 4;
    struct Shard {
        std::mutex lock;
        std::unordered_map<uintptr_t, Numbered> numbers;
    };
    Shard shards[1u << kShardBits];
    std::atomic<uint64_t> next{1};

    Shard& Of(uintptr_t address)
    {
        return shards[(address * 0x9E3779B97F4A7C15ull) >> (64 - kShardBits)];
    }
    void Clear()
    {
        for (Shard& shard : shards) {
            const std::lock_guard<std::mutex> held(shard.lock);
            shard.numbers.clear();
        }
        next.store(1);
    }
    // fork() keeps every shard out of other threads' hands, so that the child's copy of
    // the table is whole and none of its locks is held by a thread it does not have.
    void HoldAll()
    {
        for (Shard& shard : shards) shard.lock.lock();
    }
    void ReleaseAll()
    {
        for (Shard& shard : shards) shard.lock.unlock();
    }
};

// Never destroyed: objects are destroyed, and told to the observer, until the
// process's last moment.
Table& TheTable()
{
    static Table* const table = new Table;
    return *table;
}

void Forget(const ZELBaseUnknown* object)
{
    const auto address = reinterpret_cast<uintptr_t>(object);
    Table::Shard& shard = TheTable().Of(address);
    const std::lock_guard<std::mutex> held(shard.lock);
    shard.numbers.erase(address);
}

// Sets the observer and the fork handlers, once per process, before any number is given.
void BeginNumbering()
{
    static const bool begun = [] {
        TheTable();
        pthread_atfork([] { TheTable().HoldAll(); }, [] { TheTable().ReleaseAll(); },
                       [] { TheTable().ReleaseAll(); });
        ZELSetDestructionObserver(&Forget);
        return true;
    }();
    (void)begun;
}

}  // namespace

bool ZELObjectNumbers::Resolve()
{
    // A function-local static: read exactly once, concurrent first callers waiting.
    static const bool on = [] {
        const bool wanted = GetTraceIds();
        if (wanted) BeginNumbering();
        return wanted;
    }();
    uint8_t expected = kUnread;
    state_.compare_exchange_strong(expected, on ? kOn : kOff, std::memory_order_acq_rel);
    return state_.load(std::memory_order_acquire) == kOn;
}

void ZELObjectNumbers::AppendNumber(const void* address, ZELAddressKind kind, std::string& out)
{
    const auto key = reinterpret_cast<uintptr_t>(address);
    Table& table = TheTable();
    uint64_t number = 0;
    {
        Table::Shard& shard = table.Of(key);
        const std::lock_guard<std::mutex> held(shard.lock);
        auto [entry, made] = shard.numbers.try_emplace(key, Numbered{0, kind});
        // Memory numbered here before an object was made at its place is not that object.
        if (made || entry->second.kind != kind) entry->second = Numbered{table.next.fetch_add(1), kind};
        number = entry->second.number;
    }
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const size_t length = static_cast<size_t>(end - digits);
    const size_t start = out.size();
    out.resize(start + kWidth, '0');
    out[start] = '#';
    std::memcpy(out.data() + start + kWidth - length, digits, length);
}

void ZELObjectNumbersTesting::Start()
{
    ZELObjectNumbers::Resolve();  // the environment's setting is read once, before any override
    BeginNumbering();
    TheTable().Clear();
    ZELObjectNumbers::state_.store(ZELObjectNumbers::kOn, std::memory_order_release);
}

void ZELObjectNumbersTesting::End()
{
    ZELObjectNumbers::state_.store(GetTraceIds() ? ZELObjectNumbers::kOn : ZELObjectNumbers::kOff,
                                   std::memory_order_release);
}
