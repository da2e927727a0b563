// Class descriptors and fct_RetrieveMetaObject.
#include "ZELMetaClass.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// Links class descriptors into chains through their base pointers and keeps a process-wide table
// of them by class name. IsAKindOf and Inherits climb a chain from the descriptor itself up to a
// null base, comparing name text or addresses. The constructor stores the name pointer without
// copying, so the characters must outlive the descriptor.
ZELMetaClass::ZELMetaClass(const IID* iid, const char* name, const ZELMetaClass* base,
                           const ZELMetaClass* implementation, ENUMTypeOfClass typeOfClass)
    : name_(name ? name : ""), base_(base), implementation_(implementation), typeOfClass_(typeOfClass)
{
    if (iid) {
        iid_ = *iid;
        hasIID_ = true;
    }
}

int ZELMetaClass::IsAKindOf(const char* name) const
{
    if (!name) return 0;
    for (const ZELMetaClass* d = this; d; d = d->base_)
        if (std::strcmp(d->name_, name) == 0) return 1;
    return 0;
}

bool ZELMetaClass::Inherits(const ZELMetaClass* other) const
{
    for (const ZELMetaClass* d = this; d; d = d->base_)
        if (d == other) return true;
    return false;
}

namespace {

struct MetaObjectTable {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<ZELMetaClass>> byName;
};

MetaObjectTable& Table()
{
    static MetaObjectTable* table = new MetaObjectTable;  // never destroyed: used until exit
    return *table;
}

}  // namespace

const ZELMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass typeOfClass,
                                           const ZELMetaClass* base, const char* lateType,
                                           const char* framework, size_t instanceSize)
{
    MetaObjectTable& table = Table();
    // Held until the return, so no other caller gets a descriptor whose setters have not all run.
    std::lock_guard<std::mutex> guard(table.lock);
    // A null class name shares the entry of the empty name.
    auto& slot = table.byName[className ? className : ""];
    // The first call for a name decides everything: a later call with another base or size gets
    // the existing descriptor, its own arguments ignored.
    if (!slot) {
        slot = std::make_unique<ZELMetaClass>(nullptr, className, base, nullptr, typeOfClass);
        slot->SetLateType(lateType ? lateType : "");
        slot->SetFWname(framework ? framework : "");
        slot->SetInstanceSize(instanceSize);
    }
    return slot.get();
}
