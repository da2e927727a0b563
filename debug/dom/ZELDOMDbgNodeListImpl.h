// The debug node list: forwards ZELIDOMNodeList to the real list it was built around,
// traces each call with the dump of the real list as receiver, and hands every node
// back as a debug node. BOA: the class is its own ZELIDOMNodeList face.
//
// Ownership: holds one counted reference on the real list (which may be null: such a
// list answers every operation with E_FAIL). Made by OutputAndWrap for a node, element,
// document or expression operation that returned a list; the client's handle owns it.
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELTracedCall.h"

class ZELDOMDbgNodeListImpl : public ZELIDOMNodeList {
    ZEL_DECLARE_CLASS(ZELDOMDbgNodeListImpl)

public:
    explicit ZELDOMDbgNodeListImpl(const ZELIDOMNodeList_var& real) : real_(real.GetPointer()) {}

    HRESULT GetLength(uint32_t& length) override;
    HRESULT Item(uint32_t index, ZELIDOMNode_var& node) override;

    // The hand-back of a list result: output line `index` describes the real list,
    // then a new debug list around it (none for none) goes into the client's handle.
    // Returns `result` (the real call's), or E_OUTOFMEMORY when no wrapper can be made.
    static HRESULT OutputAndWrap(const TracedCall& call, unsigned index, const ZELIDOMNodeList_var& real,
                                 ZELIDOMNodeList_var& out, HRESULT result);

protected:
    ~ZELDOMDbgNodeListImpl() override;

private:
    ZELBaseUnknown_var real_;
};
