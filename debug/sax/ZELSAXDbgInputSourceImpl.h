// The debug input source: forwards ZELISAXInputSource to the real input source that a
// debug factory obtained, traces each read and write of its encoding, public id and
// system id, and gives the real input source back through ZELISAXInputSourceDbg to
// every debug object that hands an input source to a real one. Offered as
// ZELISAXInputSource and ZELISAXInputSourceDbg through its ties.
//
// Ownership: holds one counted reference on the real input source (null only when
// created empty: every traced operation then fails with E_FAIL). Made by
// WrapInputSource; it lives as long as the client holds it, independently of the
// factory that made it. Real objects only ever receive the real input source.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELSAXTracedOperations.h"

class ZELSAXDbgInputSourceImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXDbgInputSourceImpl)

public:
    explicit ZELSAXDbgInputSourceImpl(const ZELISAXInputSource_var& real) : real_(real) {}

    // The six operations, in slot order (ZELSAX.h).
    ZELISAXInputSource_OPS(ZEL_DBG_VIRTUAL)
    // The held handle itself, copied; always S_OK, prints nothing.
    virtual HRESULT GetWrapped(ZELISAXInputSource_var& real);

protected:
    ~ZELSAXDbgInputSourceImpl() override;

private:
    ZELISAXInputSource_var real_;
};

// A new debug input source around `real` into `out`, through its ZELISAXInputSource
// tie; a null source leaves `out` null with S_OK. Prints nothing.
HRESULT WrapInputSource(const ZELISAXInputSource_var& real, ZELISAXInputSource_var& out);

// The real input source behind the debug input source `source` into `out`. A null
// source gives null and S_OK; an object that is no debug input source gives the
// failure of its ZELISAXInputSourceDbg query (with a last error saying so) and null.
// Prints nothing: the callers trace the real source.
HRESULT UnwrapInputSource(const ZELISAXInputSource_var& source, ZELISAXInputSource_var& out);
