// The dictionary: which implementation offers which interface, and through which
// creation function; and the descriptors of interfaces by identifier and by name.
//
// Components fill it from static initialisers when they are loaded; queries read it.
// Entries are never removed: a loaded component stays loaded.
#pragma once

#include "ZELGuid.h"

class ZELBaseUnknown;
class ZELMetaClass;

// Builds the face of `implementation` for one interface (a tie, or the object itself
// for a BOA class) and returns that interface pointer with a new reference, or null.
typedef void* (*ZELCreateFunction)(ZELBaseUnknown* implementation);
// Returns the descriptor of an interface, building it on first call.
typedef const ZELMetaClass* (*ZELDescriptorFunction)();

// The kind under which interface descriptors are entered.
extern const CLSID CLSID_ZELMetaClass;

// Registers that objects of `implementation` (and of classes derived from it) offer
// the interface of `interfaceDescriptor` through `create`.
void ZELFillDictionary(const ZELMetaClass* implementation, const ZELMetaClass* interfaceDescriptor,
                       ZELCreateFunction create, void* reserved, int flag);
// Registers the descriptor function of an interface identifier.
void ZELFillDictionary(const IID& iid, const CLSID& kind, ZELDescriptorFunction descriptor, void* reserved);
// Enters a built descriptor under its identifier and name.
void AddDictionary(const IID& iid, const CLSID& kind, const char* name, const char* entryName,
                   const ZELMetaClass* descriptor);

// The creation function registered for exactly this implementation descriptor.
ZELCreateFunction ZELFindInDictionary(const ZELMetaClass* implementation, const IID& iid);

// Where a query for `iid` leads on an object whose descriptor is `meta`: the first
// descriptor along the chain (meta, its base, ...) with a creation function for iid
// gives that function; an interface descriptor of iid met first means the object is
// its own face (BOA); neither means the interface is not offered. IUnknown, IDispatch
// and ZELBaseUnknown are every object's own face.
struct ZELQueryRoute {
    ZELCreateFunction create = nullptr;
    bool self = false;
};
// The same answer as walking the chain with ZELFindInDictionary, remembered per thread
// until a creation function is next entered: objects are queried on every call they take.
ZELQueryRoute ZELRouteQuery(const ZELMetaClass* meta, const IID& iid);
const ZELMetaClass* ZELFindInterfaceDescriptor(const IID& iid);
const ZELMetaClass* ZELFindInterfaceByName(const char* name);
