// The debug locator: forwards ZELISAXLocator to the real locator the parser handed to
// SetDocumentLocator and traces each position query. BOA: the class is its own
// ZELISAXLocator face.
//
// Ownership: holds one counted reference on the real locator (null only when created
// empty: every operation then fails with E_FAIL). Made by WrapLocator; the client's
// handle owns it.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXTracedOperations.h"

class ZELSAXDbgLocatorImpl : public ZELISAXLocator {
    ZEL_DECLARE_CLASS(ZELSAXDbgLocatorImpl)

public:
    explicit ZELSAXDbgLocatorImpl(const ZELISAXLocator_var& real) : real_(real) {}

    // The four operations, in slot order (ZELSAX.h).
    ZELISAXLocator_OPS(ZEL_DBG_OVERRIDE)

    // The real object (for tests, which compare addresses with it).
    const ZELISAXLocator_var& Held() const { return real_; }

protected:
    ~ZELSAXDbgLocatorImpl() override;

private:
    ZELISAXLocator_var real_;
};

// A new debug locator around `real` into `out`; a null locator is refused with E_FAIL
// (`out` null). Prints nothing.
HRESULT WrapLocator(const ZELISAXLocator_var& real, ZELISAXLocator_var& out);
