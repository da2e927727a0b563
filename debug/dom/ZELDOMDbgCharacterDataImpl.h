// The character-data operations of text, CDATA section and comment nodes, traced once
// for the three (titles "ZELIDOMCharacterData::..." whatever the node's class). Only a
// base: never made by itself. Offered as ZELIDOMCharacterData through its tie.
#pragma once

#include <utility>

#include <concepts>

#include "ZELClass.h"
#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgCharacterDataImpl : public ZELDOMDbgNodeImpl {
    ZEL_DECLARE_CLASS(ZELDOMDbgCharacterDataImpl)

public:
    ZELIDOMCharacterData_OPS(ZEL_DBG_OPERATION)

protected:
    // Only as part of a text, CDATA section or comment node.
    template <class Itf>
        requires std::derived_from<Itf, ZELIDOMCharacterData>
    explicit ZELDOMDbgCharacterDataImpl(ZELVar<Itf> real) : ZELDOMDbgNodeImpl(std::move(real))
    {
    }

    ~ZELDOMDbgCharacterDataImpl() override;
};
