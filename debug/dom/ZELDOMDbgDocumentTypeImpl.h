// The debug document type (node type 10): the node operations of its base and the six
// ZELIDOMDocumentType operations, traced; the entity and notation maps come back as
// debug maps. Offered as ZELIDOMDocumentType through its tie.
#pragma once

#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgDocumentTypeImpl : public ZELDbgDerived<ZELDOMDbgDocumentTypeImpl, ZELDOMDbgNodeImpl, ZELTies<ZELIDOMDocumentType>> {
    ZEL_DBG_CLASS(ZELDOMDbgDocumentTypeImpl)

public:
    explicit ZELDOMDbgDocumentTypeImpl(ZELIDOMDocumentType_var real) : ZELDbgBase(std::move(real)) {}
};

// The name reaches the client but is not printed: the header alone.
ZEL_DBG_ROW(ZELDOMDbgDocumentTypeImpl, GetName, ZELUnprinted<0>)
