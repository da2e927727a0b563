// The character-data operations of text, CDATA sections and comments. Offsets, counts
// and lengths count characters (code points, as ZELUnicodeString does); an offset past
// the end is INDEX_SIZE_ERR, a count past the end stops at the end.
#pragma once

#include "ZELDOMNodeBase.h"

namespace ZELDOMCharacterData {

HRESULT GetData(ZELDOMNodeCore& node, ZELUnicodeString& data);
HRESULT SetData(ZELDOMNodeCore& node, const ZELUnicodeString& data);
HRESULT GetLength(ZELDOMNodeCore& node, uint32_t& length);
HRESULT SubstringData(ZELDOMNodeCore& node, uint32_t offset, uint32_t count, ZELUnicodeString& data);
HRESULT AppendData(ZELDOMNodeCore& node, const ZELUnicodeString& text);
HRESULT InsertData(ZELDOMNodeCore& node, uint32_t offset, const ZELUnicodeString& text);
HRESULT DeleteData(ZELDOMNodeCore& node, uint32_t offset, uint32_t count);
HRESULT ReplaceData(ZELDOMNodeCore& node, uint32_t offset, uint32_t count, const ZELUnicodeString& text);
// Text and CDATA sections: the node keeps the characters before `offset`; a new node
// of its type with the rest becomes its next sibling.
HRESULT SplitText(ZELDOMNodeCore& node, uint32_t offset, ZELIDOMText_var& newText);

}  // namespace ZELDOMCharacterData

// The character-data part of a class, over the functions above.
template <class Itf>
class ZELDOMCharacterDataBase : public ZELDOMNodeBase<Itf> {
public:
    HRESULT GetData(ZELUnicodeString& data) override { return ZELDOMCharacterData::GetData(*this, data); }
    HRESULT SetData(const ZELUnicodeString& data) override { return ZELDOMCharacterData::SetData(*this, data); }
    HRESULT GetLength(uint32_t& length) override { return ZELDOMCharacterData::GetLength(*this, length); }
    HRESULT SubstringData(uint32_t offset, uint32_t count, ZELUnicodeString& data) override
    {
        return ZELDOMCharacterData::SubstringData(*this, offset, count, data);
    }
    HRESULT AppendData(const ZELUnicodeString& text) override { return ZELDOMCharacterData::AppendData(*this, text); }
    HRESULT InsertData(uint32_t offset, const ZELUnicodeString& text) override
    {
        return ZELDOMCharacterData::InsertData(*this, offset, text);
    }
    HRESULT DeleteData(uint32_t offset, uint32_t count) override
    {
        return ZELDOMCharacterData::DeleteData(*this, offset, count);
    }
    HRESULT ReplaceData(uint32_t offset, uint32_t count, const ZELUnicodeString& text) override
    {
        return ZELDOMCharacterData::ReplaceData(*this, offset, count, text);
    }

protected:
    using ZELDOMNodeBase<Itf>::ZELDOMNodeBase;
    ~ZELDOMCharacterDataBase() override = default;
};

template <class Itf>
class ZELDOMTextBase : public ZELDOMCharacterDataBase<Itf> {
public:
    HRESULT SplitText(uint32_t offset, ZELIDOMText_var& newText) override
    {
        return ZELDOMCharacterData::SplitText(*this, offset, newText);
    }

protected:
    using ZELDOMCharacterDataBase<Itf>::ZELDOMCharacterDataBase;
    ~ZELDOMTextBase() override = default;
};
