// The character-data operations and SplitText, counted in code points, for text, CDATA sections and comments.
#include "ZELDOMCharacterData.h"

#include <string>

#include "ZELDOMDocumentImpl.h"
#include "ZELDOMException.h"
#include "ZELDOMNodeFactory.h"
#include "ZELDOMTree.h"

using namespace ZELDOMTree;

namespace ZELDOMCharacterData {

namespace {

// An offset equal to the length passes, since it names the position after the last character: with
// 5 characters, 5 is accepted and 6 gives INDEX_SIZE_ERR. Spliced and SplitText subtract the
// offset from the length as unsigned numbers, so they need this check first or the result would
// wrap.
HRESULT CheckOffset(uint32_t offset, size_t length)
{
    if (offset > length) {
        std::string text = "offset " + std::to_string(offset) + " is past the end (" + std::to_string(length) +
                           " characters)";
        return ZELDOMFail(ZELDOM_INDEX_SIZE_ERR, ZELUnicodeString(text));
    }
    return S_OK;
}

// The changing operations call this before Store, so a read-only node is refused with its text
// unchanged.
HRESULT CheckWritable(ZELDOMNodeCore& node)
{
    if (node.IsReadOnly()) return ZELDOMFail(ZELDOM_NO_MODIFICATION_ALLOWED_ERR, "the node is read-only");
    return S_OK;
}

// Replaces the node's whole text and makes no checks of its own. The length given to libxml2 is in
// bytes, while offsets and counts in this code are in characters.
void Store(ZELDOMNodeCore& node, const ZELUnicodeString& data)
{
    xmlNodeSetContentLen(node.Tree(), XChars(data), static_cast<int>(data.GetLengthInByte()));
    if (ZELDOMDocumentState* state = node.State()) state->Touch();
}

// data with `count` characters from `offset` replaced by `text`; the count stops at the end.
ZELUnicodeString Spliced(const ZELUnicodeString& data, size_t offset, size_t count, const ZELUnicodeString& text)
{
    const size_t length = data.GetLengthInChar();
    // Comparing with what remains avoids a sum of offset and count that could wrap. For "abcdef"
    // with offset 4 and count 10, count becomes 2, so "ef" is replaced and the tail is empty.
    if (count > length - offset) count = length - offset;
    ZELUnicodeString result = data.SubString(0, offset);
    result.Append(text);
    result.Append(data.SubString(offset + count, length - offset - count));
    return result;
}

}  // namespace

HRESULT GetData(ZELDOMNodeCore& node, ZELUnicodeString& data)
{
    data = node.NodeValue();
    return S_OK;
}

HRESULT SetData(ZELDOMNodeCore& node, const ZELUnicodeString& data)
{
    HRESULT hr = CheckWritable(node);
    if (FAILED(hr)) return hr;
    Store(node, data);
    return S_OK;
}

HRESULT GetLength(ZELDOMNodeCore& node, uint32_t& length)
{
    length = static_cast<uint32_t>(node.NodeValue().GetLengthInChar());
    return S_OK;
}

HRESULT SubstringData(ZELDOMNodeCore& node, uint32_t offset, uint32_t count, ZELUnicodeString& data)
{
    // Cleared before the check, so a bad offset leaves the caller an empty string and not an old
    // value.
    data = ZELUnicodeString();
    const ZELUnicodeString value = node.NodeValue();
    HRESULT hr = CheckOffset(offset, value.GetLengthInChar());
    if (FAILED(hr)) return hr;
    data = value.SubString(offset, count);
    return S_OK;
}

HRESULT AppendData(ZELDOMNodeCore& node, const ZELUnicodeString& text)
{
    HRESULT hr = CheckWritable(node);
    if (FAILED(hr)) return hr;
    ZELUnicodeString value = node.NodeValue();
    value.Append(text);
    Store(node, value);
    return S_OK;
}

HRESULT InsertData(ZELDOMNodeCore& node, uint32_t offset, const ZELUnicodeString& text)
{
    // A count of 0 removes nothing, and an offset equal to the length appends.
    return ReplaceData(node, offset, 0, text);
}

HRESULT DeleteData(ZELDOMNodeCore& node, uint32_t offset, uint32_t count)
{
    return ReplaceData(node, offset, count, ZELUnicodeString());
}

HRESULT ReplaceData(ZELDOMNodeCore& node, uint32_t offset, uint32_t count, const ZELUnicodeString& text)
{
    HRESULT hr = CheckWritable(node);
    if (FAILED(hr)) return hr;
    const ZELUnicodeString value = node.NodeValue();
    hr = CheckOffset(offset, value.GetLengthInChar());
    if (FAILED(hr)) return hr;
    Store(node, Spliced(value, offset, count, text));
    return S_OK;
}

// Splitting "abcdef" at 2 leaves "ab" in the node and puts "cdef" in the new one; an offset of 6
// gives an empty new node.
HRESULT SplitText(ZELDOMNodeCore& node, uint32_t offset, ZELIDOMText_var& newText)
{
    ZELIDOMText_var result;
    HRESULT hr = CheckWritable(node);
    const ZELUnicodeString value = node.NodeValue();
    const size_t length = value.GetLengthInChar();
    if (SUCCEEDED(hr)) hr = CheckOffset(offset, length);
    if (SUCCEEDED(hr)) {
        xmlNode* self = node.Tree();
        const ZELUnicodeString rest = value.SubString(offset, length - offset);
        const int bytes = static_cast<int>(rest.GetLengthInByte());
        xmlNode* created = self->type == XML_CDATA_SECTION_NODE ? xmlNewCDataBlock(self->doc, XChars(rest), bytes)
                                                                : xmlNewDocTextLen(self->doc, XChars(rest), bytes);
        if (!created) {
            hr = E_OUTOFMEMORY;
        } else {
            // The node is shortened only once the new one exists, so running out of memory loses
            // no text.
            Store(node, value.SubString(0, offset));
            // A node without a parent is split too, but its new node stays unlinked.
            if (self->parent) LinkChild(self->parent, created, self->next);
            result = ZELDOMAs<ZELIDOMText>(ZELDOMWrap(created));
        }
    }
    // Assigned on failure as well, so the caller then gets a null result.
    newText = std::move(result);
    return hr;
}

}  // namespace ZELDOMCharacterData
