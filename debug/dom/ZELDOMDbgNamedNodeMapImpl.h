// The debug named node map: forwards ZELIDOMNamedNodeMap to the real map it was built
// around, traces each call with the dump of the real map as receiver, unwraps the
// debug nodes handed in and hands every node back as a debug node. BOA: the class is
// its own ZELIDOMNamedNodeMap face.
//
// Ownership: holds one counted reference on the real map (which may be null: such a
// map answers every operation with E_FAIL). Made by OutputAndWrap for a node or
// document type operation that returned a map; the client's handle owns it.
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELTracedCall.h"

class ZELDOMDbgNamedNodeMapImpl : public ZELIDOMNamedNodeMap {
    ZEL_DECLARE_CLASS(ZELDOMDbgNamedNodeMapImpl)

public:
    explicit ZELDOMDbgNamedNodeMapImpl(const ZELIDOMNamedNodeMap_var& real) : real_(real.GetPointer()) {}

    HRESULT GetLength(int32_t& length) override;
    HRESULT GetNamedItem(const ZELUnicodeString& name, ZELIDOMNode_var& node) override;
    HRESULT SetNamedItem(const ZELIDOMNode_var& node, ZELIDOMNode_var& replaced) override;
    HRESULT RemoveNamedItem(const ZELUnicodeString& name, ZELIDOMNode_var& removed) override;
    HRESULT Item(int32_t index, ZELIDOMNode_var& node) override;
    HRESULT GetNamedItemNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                           ZELIDOMNode_var& node) override;
    HRESULT SetNamedItemNS(const ZELIDOMNode_var& node, ZELIDOMNode_var& replaced) override;
    HRESULT RemoveNamedItemNS(const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,
                              ZELIDOMNode_var& removed) override;

    // The hand-back of a map result: output line `index` describes the real map, then
    // a new debug map around it (none for none) goes into the client's handle. Returns
    // `result` (the real call's), or E_OUTOFMEMORY when no wrapper can be made.
    static HRESULT OutputAndWrap(const TracedCall& call, unsigned index, const ZELIDOMNamedNodeMap_var& real,
                                 ZELIDOMNamedNodeMap_var& out, HRESULT result);

protected:
    ~ZELDOMDbgNamedNodeMapImpl() override;

private:
    ZELBaseUnknown_var real_;
};
