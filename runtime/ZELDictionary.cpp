#include "ZELDictionary.h"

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
