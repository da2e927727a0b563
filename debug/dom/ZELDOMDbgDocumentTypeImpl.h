// The debug document type (node type 10): the node operations of its base and the six
// ZELIDOMDocumentType operations, traced; the entity and notation maps come back as
// debug maps. Offered as ZELIDOMDocumentType through its tie.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgDocumentTypeImpl : public ZELDOMDbgNodeImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgDocumentTypeImpl)

public:
    explicit ZELDOMDbgDocumentTypeImpl(ZELIDOMDocumentType_var real) : ZELDOMDbgNodeImpl(std::move(real)) {}

    ZELIDOMDocumentType_OPS(ZEL_DBG_OPERATION)

protected:
    ~ZELDOMDbgDocumentTypeImpl() override;
};
