// The character-data operations of text, CDATA section and comment nodes, traced once
// for the three (titles "ZELIDOMCharacterData::..." whatever the node's class). Only a
// base: never made by itself. Offered as ZELIDOMCharacterData through its tie.
#pragma once

#include "ZELDOM.h"
#include "ZELDOMDbgNodeImpl.h"

class ZELDOMDbgCharacterDataImpl
    : public ZELDbgDerived<ZELDOMDbgCharacterDataImpl, ZELDOMDbgNodeImpl, ZELTies<ZELIDOMCharacterData>> {
    ZEL_DBG_BASE_CLASS(ZELDOMDbgCharacterDataImpl, ZELIDOMCharacterData)
};

// The text of InsertData and ReplaceData is printed bare, unlike AppendData's.
ZEL_DBG_ROW(ZELDOMDbgCharacterDataImpl, InsertData, ZELBare<1>)
ZEL_DBG_ROW(ZELDOMDbgCharacterDataImpl, ReplaceData, ZELBare<2>)
