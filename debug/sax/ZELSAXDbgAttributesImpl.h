// The debug attribute list: forwards ZELISAXAttributes to the real list the parser
// handed to StartElement and traces each read, with the dump of the real list as
// receiver. BOA: the class is its own ZELISAXAttributes face.
//
// Ownership: holds one counted reference on the real list (null only when created
// empty through its creation function: every operation then fails with E_FAIL). Made
// by WrapAttributes for each StartElement; the client's handle owns it, and a client
// that keeps it keeps the real list alive.
#pragma once

#include "ZELClass.h"
#include "ZELSAX.h"
#include "ZELSAXTracedOperations.h"

class ZELSAXDbgAttributesImpl : public ZELISAXAttributes {
    ZEL_DECLARE_CLASS(ZELSAXDbgAttributesImpl)

public:
    explicit ZELSAXDbgAttributesImpl(const ZELISAXAttributes_var& real) : real_(real) {}

    // The twelve operations, in slot order (ZELSAX.h).
    ZELISAXAttributes_OPS(ZEL_DBG_OVERRIDE)

    // The real object (for tests, which compare addresses with it).
    const ZELISAXAttributes_var& Held() const { return real_; }

protected:
    ~ZELSAXDbgAttributesImpl() override;

private:
    ZELISAXAttributes_var real_;
};

// A new debug list around `real` into `out`; a null list is refused with E_FAIL
// (`out` null). Prints nothing.
HRESULT WrapAttributes(const ZELISAXAttributes_var& real, ZELISAXAttributes_var& out);
