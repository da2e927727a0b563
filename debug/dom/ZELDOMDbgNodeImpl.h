// The base of every debug DOM node: it holds the real node and traces, once for all
// node types, the 25 ZELIDOMNode operations, GetWrapped of ZELIDOMDbgNode and
// CreateExpression of ZELIXMLXPathFactory. Offered through three ties.
//
// Ownership: the debug node holds one counted reference on its real node from
// construction to destruction and nothing else; it is made by WrapNode (never by
// itself, only as one of the twelve node classes), and the client's handle owns it.
//
// Every operation takes the real node into a local handle before it resets the
// caller's outs, and touches no member after that: a client that passes the very
// handle it calls through as the out handle (n->GetNextSibling(n)) releases this debug
// node right there.
#pragma once

#include <concepts>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDebug.h"
#include "ZELXPath.h"

// Declares an implementation's virtual operation from an interface's list of them.
#define ZEL_DBG_OPERATION(Name, Params, Args) virtual HRESULT Name Params;

class ZELDOMDbgNodeImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELDOMDbgNodeImpl)

public:
    // The 25 ZELIDOMNode operations, in slot order (ZELDOM.h).
    ZELIDOMNode_OPS(ZEL_DBG_OPERATION)
    // The held handle itself, copied (no query); always S_OK.
    virtual HRESULT GetWrapped(ZELIDOMNode_var& real);
    // Traced, over the real node's own XPath factory; the expression comes back as a
    // debug expression.
    virtual HRESULT CreateExpression(const ZELUnicodeString& expression, ZELIXMLXPathExpression_var& compiled);

protected:
    // Keeps the real node seen through the interface of its type (taking over the
    // handle's reference); null stays null.
    template <class Itf>
        requires std::derived_from<Itf, ZELIDOMNode>
    explicit ZELDOMDbgNodeImpl(ZELVar<Itf> real) : real_(ZELIDOMNode_var::Adopt(real.Detach()))
    {
    }
    ~ZELDOMDbgNodeImpl() override;

    // The real node as a ZELIDOMNode, by query on the held handle: null when none is
    // held or the real object does not answer.
    ZELIDOMNode_var RealNode() const;

private:
    ZELIDOMNode_var real_;
};
