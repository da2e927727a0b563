// The streaming writer's markup and escaping, as libxml2's xmlTextWriter writes them.
#include "ZELXMLPPSerializer.h"

#include <cstdint>
#include <new>

namespace {

// The replacement of each byte in text (xmlEncodeSpecialChars) and in attribute values
// (xmlBufAttrSerializeTxtContent); null for a byte written as it is.
struct Escapes {
    // Both tables are indexed by the byte as an unsigned value. Bytes from 0x80 on stay null, so
    // PutEscapedValue has to handle them separately.
    const char* text[256] = {};
    const char* value[256] = {};
    constexpr Escapes()
    {
        text['<'] = value['<'] = "&lt;";
        text['>'] = value['>'] = "&gt;";
        text['&'] = value['&'] = "&amp;";
        text['"'] = value['"'] = "&quot;";
        text['\r'] = value['\r'] = "&#13;";
        // Only attribute values escape LF and tab, because a parser turns them into spaces there
        // when they are written literally. CR is escaped in both tables, since a literal one would
        // be read back as a line end.
        value['\n'] = "&#10;";
        value['\t'] = "&#9;";
    }
};
constexpr Escapes kEscapes;

// The code point of the UTF-8 sequence at `p` (checked beforehand) and its length.
uint32_t Decode(const unsigned char* p, size_t left, size_t& length)
{
    const unsigned char lead = p[0];
    // The lead byte alone gives the length, and the mask keeps its payload bits. For the bytes C3
    // A9 the length is 2, C3 & 1F is 3, and 3 << 6 | 29 gives E9.
    length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the value is shortened, so the loop does not read past the
    // buffer.
    if (length > left) length = left;
    static const unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t c = lead & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) c = c << 6 | (p[i] & 0x3F);
    return c;
}

// The calls libxml2 would have failed on running out of memory fail the same way.
template <class Body>
bool Guarded(bool& ok, Body body)
{
    // Once ok is false no body runs again, so nothing is added after a failure. A body that
    // returns false by itself, such as an attribute outside a start tag, leaves ok true and later
    // calls still work.
    if (!ok) return false;
    try {
        return body();
    } catch (const std::bad_alloc&) {
        // The failure is made permanent because held_ may already contain part of the markup.
        ok = false;
        return false;
    }
}

}  // namespace

void ZELXMLPPSerializer::PutEscapedText(std::string_view text)
{
    // Bytes that need no escape are appended in runs, with from marking the start of the pending
    // run. For "x & y" the loop appends "x " and "&amp;" and sets from to 3, and the last append
    // adds " y".
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* escape = kEscapes.text[static_cast<unsigned char>(text[i])];
        if (!escape) continue;
        held_.append(text.data() + from, i - from);
        held_.append(escape);
        from = i + 1;
    }
    held_.append(text.data() + from, text.size() - from);
}

void ZELXMLPPSerializer::PutEscapedValue(std::string_view value)
{
    const auto* p = reinterpret_cast<const unsigned char*>(value.data());
    size_t from = 0;
    for (size_t i = 0; i < value.size();) {
        const unsigned char c = p[i];
        const char* escape = kEscapes.value[c];
        // A byte is left in the pending run if it has no escape and is ASCII, if references are
        // switched off, or if it is the last byte, where no continuation byte could follow it.
        if (!escape && (c < 0x80 || !hexBeyondAscii_ || i + 1 == value.size())) {
            ++i;
            continue;
        }
        held_.append(value.data() + from, i - from);
        if (escape) {
            held_.append(escape);
            ++i;
        } else {
            size_t length = 0;
            const uint32_t code = Decode(p + i, value.size() - i, length);
            // The digits come out lowest first, so the buffer is filled from its end. Code E9
            // stores ';', then '9', then 'E', and the result is "&#xE9;". A decoded value has at
            // most 21 bits, so six digits and the semicolon fit.
            char reference[16];
            char* at = reference + sizeof reference;
            *--at = ';';
            uint32_t rest = code;
            do {
                *--at = "0123456789ABCDEF"[rest & 0xF];
                rest >>= 4;
            } while (rest);
            held_.append("&#x");
            held_.append(at, static_cast<size_t>(reference + sizeof reference - at));
            i += length;
        }
        from = i;
    }
    held_.append(value.data() + from, value.size() - from);
}

void ZELXMLPPSerializer::CloseTag()
{
    // The '>' is held back so that EndElement can still write "/>". Calls that write content come
    // through here first, and even an empty Text or Raw therefore makes the element end with a
    // full end tag.
    if (!tagOpen_) return;
    tagOpen_ = false;
    held_.push_back('>');
}

bool ZELXMLPPSerializer::Flush()
{
    if (!ok_) return false;
    if (held_.empty()) return true;
    ok_ = sink_.Put(held_.data(), held_.size());
    // The bytes are dropped even when the sink failed. They are not offered again, because ok_
    // stays false from then on.
    held_.clear();
    return ok_;
}

bool ZELXMLPPSerializer::StartDocument(const char* encoding, const char* standalone)
{
    return Guarded(ok_, [&] {
        Put("<?xml version=\"1.0\"");
        if (encoding) {
            Put(" encoding=\"");
            Put(encoding);
            Put('"');
            // This changes how later attribute values are written: characters beyond ASCII now go
            // out as UTF-8 bytes. A declaration without an encoding leaves the references on.
            hexBeyondAscii_ = false;
        }
        if (standalone) {
            Put(" standalone=\"");
            Put(standalone);
            Put('"');
        }
        Put("?>\n");
        return Done();
    });
}

bool ZELXMLPPSerializer::StartElement(std::string_view name)
{
    return Guarded(ok_, [&] {
        CloseTag();
        // Open names are kept end to end in one string. With "a" and then "bc" open, names_ is
        // "abc" and nameStarts_ is 0, 1. The name is copied because the caller's view need not
        // live until EndElement.
        nameStarts_.push_back(names_.size());
        names_.append(name);
        Put('<');
        Put(name);
        tagOpen_ = true;
        return Done();
    });
}

bool ZELXMLPPSerializer::Attribute(std::string_view name, std::string_view value)
{
    return Guarded(ok_, [&] {
        if (!tagOpen_) return false;  // as libxml2: an attribute belongs to a start tag
        Put(' ');
        Put(name);
        Put("=\"");
        PutEscapedValue(value);
        Put('"');
        return Done();
    });
}

bool ZELXMLPPSerializer::Text(std::string_view text)
{
    return Guarded(ok_, [&] {
        CloseTag();
        PutEscapedText(text);
        return Done();
    });
}

bool ZELXMLPPSerializer::Comment(std::string_view text)
{
    return Guarded(ok_, [&] {
        CloseTag();
        Put("<!--");
        Put(text);
        Put("-->");
        return Done();
    });
}

bool ZELXMLPPSerializer::ProcessingInstruction(std::string_view target, const std::string_view* data)
{
    return Guarded(ok_, [&] {
        CloseTag();
        Put("<?");
        Put(target);
        // The test is on the pointer, so data that is present but empty still writes the space
        // after the target.
        if (data) {
            Put(' ');
            Put(*data);
        }
        Put("?>");
        return Done();
    });
}

bool ZELXMLPPSerializer::CData(std::string_view text)
{
    return Guarded(ok_, [&] {
        CloseTag();
        Put("<![CDATA[");
        Put(text);
        Put("]]>");
        return Done();
    });
}

bool ZELXMLPPSerializer::DocumentType(std::string_view name, const std::string_view* publicId,
                                      const std::string_view* systemId, const std::string_view* internalSubset)
{
    return Guarded(ok_, [&] {
        // This comes before CloseTag, so a refused call writes nothing and leaves the start tag
        // open for attributes.
        if (publicId && !systemId) return false;  // as libxml2
        CloseTag();
        Put("<!DOCTYPE ");
        Put(name);
        if (publicId) {
            Put(" PUBLIC \"");
            Put(*publicId);
            Put('"');
        }
        if (systemId) {
            // After a public id the system id follows directly, without a SYSTEM keyword of its
            // own.
            Put(publicId ? " \"" : " SYSTEM \"");
            Put(*systemId);
            Put('"');
        }
        if (internalSubset) {
            Put(" [");
            Put(*internalSubset);
            Put(']');
        }
        Put('>');
        return Done();
    });
}

bool ZELXMLPPSerializer::Raw(std::string_view bytes)
{
    return Guarded(ok_, [&] {
        CloseTag();
        Put(bytes);
        return Done();
    });
}

bool ZELXMLPPSerializer::EndElement()
{
    return Guarded(ok_, [&] {
        if (nameStarts_.empty()) return false;
        // The innermost name runs from the last start to the end of names_, so cutting names_ back
        // to start removes just that name.
        const size_t start = nameStarts_.back();
        if (tagOpen_) {
            tagOpen_ = false;
            Put("/>");
        } else {
            Put("</");
            Put(std::string_view(names_).substr(start));
            Put('>');
        }
        names_.resize(start);
        nameStarts_.pop_back();
        return Done();
    });
}

bool ZELXMLPPSerializer::EndDocument()
{
    // Elements are closed from the innermost outwards. Each successful EndElement removes one
    // start, so the loop ends, and it stops at the first failure.
    while (!nameStarts_.empty())
        if (!EndElement()) return false;
    return Guarded(ok_, [&] {
        Put('\n');
        // Flush is called directly because Done would keep back a remainder shorter than run_.
        return Flush();
    });
}
