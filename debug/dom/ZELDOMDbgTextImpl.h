// The debug text node (node type 3): character data and SplitText, whose new node
// comes back as a debug node of its own type. Offered as ZELIDOMText through its tie;
// also the base of the CDATA section.
#pragma once

#include <utility>

#include <concepts>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgCharacterDataImpl.h"

class ZELDOMDbgTextImpl : public ZELDOMDbgCharacterDataImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgTextImpl)

public:
    // From a text node's handle, or a CDATA section's for the derived class.
    template <class Itf>
        requires std::derived_from<Itf, ZELIDOMText>
    explicit ZELDOMDbgTextImpl(ZELVar<Itf> real) : ZELDOMDbgCharacterDataImpl(std::move(real))
    {
    }

    ZELIDOMText_OPS(ZEL_DBG_OPERATION)

protected:
    ~ZELDOMDbgTextImpl() override;
};
