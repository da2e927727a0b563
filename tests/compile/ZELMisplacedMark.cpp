// A row whose mark names an argument its operation does not have: SetValue takes two
// arguments, ZELBare<7> names an eighth. It must not compile (the CTest check
// ZELMisplacedMarkRefused builds it and expects the build to fail); with
// ZEL_MARK_FITS the mark names the second argument and it compiles, so the file fails
// for its mark alone.
#include "ZELAreaRows.h"
#include "ZELInterface.h"

#define ZELITestMarked_OPS(X)                                                                      \
    X(GetValue, (ZELUnicodeString & value), (value))                                               \
    X(SetValue, (const ZELUnicodeString& name, const ZELUnicodeString& value), (name, value))
#define ZELITestMarked_ALL(X) ZELBaseUnknown_ALL(X) ZELITestMarked_OPS(X)
ZEL_DECLARE_INTERFACE(ZELITestMarked, ZELBaseUnknown)

class ZELTestDbgMarkedImpl
    : public ZELDbgObject<ZELTestDbgMarkedImpl, ZELForwarding<ZELITestMarked>, ZELBoa<ZELITestMarked>> {
    ZEL_DBG_CLASS(ZELTestDbgMarkedImpl)
};

#ifdef ZEL_MARK_FITS
ZEL_DBG_ROW(ZELTestDbgMarkedImpl, SetValue, ZELBare<1>)
#else
ZEL_DBG_ROW(ZELTestDbgMarkedImpl, SetValue, ZELBare<7>)
#endif
