// The wrapper the debug document puts around a client's node filter before the real
// document sees it: every AcceptNode the real cursor asks is traced, with the node
// offered and the answer given, and then answered by the wrapped filter. Offered as
// ZELIDOMNodeFilter and ZELIDOMNodeFilterDbg through its ties.
//
// Ownership: holds one counted reference on the wrapped filter (the client's, or the
// filter a real cursor answered with) from construction to destruction. Made by
// WrapNodeFilter; whoever holds its filter face owns it, usually the real cursor.
#pragma once

#include <cstdint>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDebug.h"

class ZELDOMDbgNodeFilterWrapper : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELDOMDbgNodeFilterWrapper)

public:
    explicit ZELDOMDbgNodeFilterWrapper(const ZELIDOMNodeFilter_var& filter) : filter_(filter) {}

    // Traced; the node reaches the wrapped filter as it came, neither wrapped nor
    // unwrapped, and the answer goes back unchanged, whatever its code.
    virtual HRESULT AcceptNode(const ZELIDOMNode_var& node, uint32_t& result);
    // The held handle itself, copied (no query); always S_OK, prints nothing.
    virtual HRESULT GetWrapped(ZELIDOMNodeFilter_var& filter);

protected:
    ~ZELDOMDbgNodeFilterWrapper() override;

private:
    ZELIDOMNodeFilter_var filter_;
};

// A new wrapper around `filter` into `out`, through its ZELIDOMNodeFilter face; a null
// filter leaves `out` null. Prints nothing; S_OK unless no wrapper can be made.
HRESULT WrapNodeFilter(const ZELIDOMNodeFilter_var& filter, ZELIDOMNodeFilter_var& out);
