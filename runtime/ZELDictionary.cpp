// The dictionary of implementations, interfaces and their creation functions.
#include "ZELDictionary.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>

#include "ZELMetaClass.h"

const CLSID CLSID_ZELMetaClass = {0x5A454C00, 0x0B5E, 0x4E1A, {0x9C, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};

namespace {

struct Dictionary {
    std::shared_mutex lock;
    std::map<std::pair<const ZELMetaClass*, IID>, ZELCreateFunction> creators;
    std::map<IID, ZELDescriptorFunction> descriptorFunctions;
    std::map<IID, const ZELMetaClass*> descriptors;
    std::map<std::string, const ZELMetaClass*> descriptorsByName;
};

// Bumped under the writer's lock whenever a creation function is entered: a remembered
// query route is good only while the creators are as they were when it was found.
// Descriptors do not change a route, which walks the creators and descriptor chains
// alone.
std::atomic<uint64_t> creatorsGeneration{1};

// Never destroyed: modules register from static initialisers and objects may be
// queried while the process exits.
Dictionary& TheDictionary()
{
    static Dictionary* dictionary = new Dictionary;
    return *dictionary;
}

}  // namespace

void ZELFillDictionary(const ZELMetaClass* implementation, const ZELMetaClass* interfaceDescriptor,
                       ZELCreateFunction create, void*, int)
{
    if (!implementation || !interfaceDescriptor || !interfaceDescriptor->HasIID() || !create) return;
    Dictionary& d = TheDictionary();
    std::unique_lock guard(d.lock);
    d.creators[{implementation, interfaceDescriptor->GetIID()}] = create;
    creatorsGeneration.fetch_add(1, std::memory_order_release);
}

void ZELFillDictionary(const IID& iid, const CLSID& kind, ZELDescriptorFunction descriptor, void*)
{
    if (kind != CLSID_ZELMetaClass || !descriptor) return;
    Dictionary& d = TheDictionary();
    std::unique_lock guard(d.lock);
    d.descriptorFunctions[iid] = descriptor;
}

void AddDictionary(const IID& iid, const CLSID& kind, const char* name, const char*,
                   const ZELMetaClass* descriptor)
{
    if (kind != CLSID_ZELMetaClass || !descriptor) return;
    Dictionary& d = TheDictionary();
    std::unique_lock guard(d.lock);
    d.descriptors[iid] = descriptor;
    if (name) d.descriptorsByName[name] = descriptor;
}

ZELCreateFunction ZELFindInDictionary(const ZELMetaClass* implementation, const IID& iid)
{
    Dictionary& d = TheDictionary();
    std::shared_lock guard(d.lock);
    auto it = d.creators.find({implementation, iid});
    return it == d.creators.end() ? nullptr : it->second;
}

const ZELMetaClass* ZELFindInterfaceDescriptor(const IID& iid)
{
    ZELDescriptorFunction build = nullptr;
    {
        Dictionary& d = TheDictionary();
        std::shared_lock guard(d.lock);
        auto it = d.descriptors.find(iid);
        if (it != d.descriptors.end()) return it->second;
        auto fn = d.descriptorFunctions.find(iid);
        if (fn != d.descriptorFunctions.end()) build = fn->second;
    }
    // Outside the lock: a descriptor function may enter its result with AddDictionary.
    return build ? build() : nullptr;
}

const ZELMetaClass* ZELFindInterfaceByName(const char* name)
{
    if (!name) return nullptr;
    Dictionary& d = TheDictionary();
    std::shared_lock guard(d.lock);
    auto it = d.descriptorsByName.find(name);
    return it == d.descriptorsByName.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------
// Query routes.

namespace {

ZELQueryRoute WalkChain(const ZELMetaClass* meta, const IID& iid)
{
    ZELQueryRoute route;
    // Every object is its own IUnknown, IDispatch and ZELBaseUnknown, whatever is entered.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_ZELBaseUnknown) {
        route.self = true;
        return route;
    }
    for (const ZELMetaClass* d = meta; d; d = d->GetBase()) {
        if ((route.create = ZELFindInDictionary(d, iid))) return route;
        if (d->GetTypeOfClass() == ZELTypeInterface && d->HasIID() && d->GetIID() == iid) {
            route.self = true;
            return route;
        }
    }
    return route;
}

// A small direct-mapped table per thread: no lock, and a miss costs one walk.
struct RememberedRoute {
    uint64_t generation = 0;  // 0: empty
    const ZELMetaClass* meta = nullptr;
    IID iid{};
    ZELQueryRoute route;
};

constexpr unsigned kRouteBits = 8;
constexpr size_t kRememberedRoutes = size_t{1} << kRouteBits;

size_t RouteSlot(const ZELMetaClass* meta, const IID& iid)
{
    // Descriptors are distinct objects and identifiers differ in their first and last
    // words: one multiply mixes enough of both.
    uint64_t last;
    std::memcpy(&last, iid.Data4, sizeof last);
    const uint64_t h = (reinterpret_cast<uintptr_t>(meta) ^ iid.Data1 ^ last) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> (64 - kRouteBits));
}

}  // namespace

ZELQueryRoute ZELRouteQuery(const ZELMetaClass* meta, const IID& iid)
{
    thread_local RememberedRoute remembered[kRememberedRoutes];
    const uint64_t generation = creatorsGeneration.load(std::memory_order_acquire);
    RememberedRoute& slot = remembered[RouteSlot(meta, iid)];
    if (slot.generation == generation && slot.meta == meta && slot.iid == iid) return slot.route;
    const ZELQueryRoute route = WalkChain(meta, iid);
    slot.generation = generation;
    slot.meta = meta;
    slot.iid = iid;
    slot.route = route;
    return route;
}
