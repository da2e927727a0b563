// The debug document (node type 9): the node operations of its base, with its own
// AppendChild (titled "ZELIDOMDocument::AppendChild" through every face), the
// seventeen ZELIDOMDocument operations and the two of ZELIDOMDocumentTraversal, traced.
// Every node, list, map, DOM implementation, iterator or walker it creates or finds
// comes back as a debug object, and the client's node filter reaches the real document
// wrapped, so that the real cursor's questions to it are traced too. Offered as
// ZELIDOMDocument and ZELIDOMDocumentTraversal through its ties.
#pragma once

#include <utility>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgDocumentImpl : public ZELDOMDbgNodeImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgDocumentImpl)

public:
    explicit ZELDOMDbgDocumentImpl(ZELIDOMDocument_var real) : ZELDOMDbgNodeImpl(std::move(real)) {}

    HRESULT AppendChild(const ZELIDOMNode_var& newChild) override;

    ZELIDOMDocument_OPS(ZEL_DBG_OPERATION)
    ZELIDOMDocumentTraversal_OPS(ZEL_DBG_OPERATION)

protected:
    ~ZELDOMDbgDocumentImpl() override;
};
