// The class-object interface and the class identifiers of the toolkit's entry objects.
#pragma once

#include "ZELBaseUnknown.h"
#include "ZELDictionary.h"
#include "ZELGuid.h"

// A class object creates instances of one class. It has the classic three-slot table
// base (QueryInterface, AddRef, Release), then CreateInstance and LockServer.
class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

    static const IID& GetIID();
    static const char* InterfaceName() { return "IClassFactory"; }

protected:
    ~IClassFactory() = default;
};

extern const IID IID_IClassFactory;

// Debug entry objects, answered by the debug module's class-object entry point.
extern const CLSID CLSID_DEBUG_SAX;
extern const CLSID CLSID_DEBUG_DOM;
extern const CLSID CLSID_XSLT_DEBUG;
extern const CLSID CLSID_DEBUG_PP;
// The toolkit's document builder, registered in the class registry.
extern const CLSID CLSID_MSXML4_DOM;
extern const CLSID CLSID_MSXML6_DOM;
// CLSID_ZELMetaClass, the kind of interface descriptors, comes from ZELDictionary.h.

// Signature of the debug module's exported class-object entry point.
typedef HRESULT (*ZELDllGetClassObjectFunction)(const CLSID& clsid, const IID& iid, void** out);
