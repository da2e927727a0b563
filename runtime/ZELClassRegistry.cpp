// ZELCreateInstance over the creation functions registered per class identifier.
#include "ZELClassRegistry.h"

#include <map>
#include <mutex>

namespace {

// A mutex-guarded map from class identifier to creation function, shared by registration, removal
// and creation.
struct Registry {
    std::mutex lock;
    std::map<CLSID, ZELClassCreator> creators;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;  // never destroyed, like the dictionary
    return *registry;
}

}  // namespace

ZELClassCreator ZELRegisterClass(const CLSID& clsid, ZELClassCreator creator)
{
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    // For a class not yet entered, operator[] inserts a null creator, so a first registration
    // returns null.
    ZELClassCreator& slot = r.creators[clsid];
    ZELClassCreator old = slot;
    slot = creator;
    return old;
}

void ZELUnregisterClass(const CLSID& clsid)
{
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    r.creators.erase(clsid);
}

HRESULT ZELCreateInstance(const CLSID& clsid, IUnknown* outer, int, const IID& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    ZELClassCreator creator = nullptr;
    {
        // The lock covers only the lookup. The creator runs after its release, so it can itself
        // register classes or create objects without deadlocking on this non-recursive mutex.
        Registry& r = TheRegistry();
        std::lock_guard guard(r.lock);
        auto it = r.creators.find(clsid);
        if (it != r.creators.end()) creator = it->second;
    }
    // A class registered with a null creator also ends here.
    if (!creator) return REGDB_E_CLASSNOTREG;
    return creator(iid, out);
}
