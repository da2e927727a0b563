// The debug text node (node type 3): character data and SplitText, whose new node
// comes back as a debug node of its own type. Offered as ZELIDOMText through its tie;
// also the base of the CDATA section.
#pragma once

#include <concepts>
#include <utility>

#include "ZELDOM.h"
#include "ZELDOMDbgCharacterDataImpl.h"

class ZELDOMDbgTextImpl : public ZELDbgDerived<ZELDOMDbgTextImpl, ZELDOMDbgCharacterDataImpl, ZELTies<ZELIDOMText>> {
    ZEL_DBG_CLASS(ZELDOMDbgTextImpl)

public:
    // From a text node's handle, or a CDATA section's for the derived class.
    template <class Itf>
        requires std::derived_from<Itf, ZELIDOMText>
    explicit ZELDOMDbgTextImpl(ZELVar<Itf> real) : ZELDbgBase(std::move(real))
    {
    }
};

// The new node is handed back first, and described only once that has worked.
ZEL_DBG_ROW(ZELDOMDbgTextImpl, SplitText, ZELWrapFirst)
