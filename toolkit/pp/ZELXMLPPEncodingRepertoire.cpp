// Which characters the streaming writer's output encoding holds.
#include "ZELXMLPPEncodingRepertoire.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "ZELXMLPPTextChecks.h"

namespace {

// The value iconv_open returns on failure also marks a Unicode encoding, for which no converter is
// opened, so Check treats both alike and accepts everything.
const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

bool IsUnicode(const std::string& encoding)
{
    // Only the first three letters count, in either case, so "utf-8" and "UTF-16LE" both match.
    return strncasecmp(encoding.c_str(), "UTF", 3) == 0 || strncasecmp(encoding.c_str(), "UCS", 3) == 0;
}

// The length of the UTF-8 sequence a lead byte opens.
size_t SequenceLength(unsigned char lead) { return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// For the bytes E4 B8 AD the lead byte gives 4, the next makes it 0x138 and the last 0x4E2D.
uint32_t CodePoint(const unsigned char* p, size_t length)
{
    // Indexed by sequence length; entries 0 and 1 are placeholders, as Check skips ASCII before it
    // decodes anything.
    static const unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    uint32_t c = p[0] & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) c = c << 6 | (p[i] & 0x3F);
    return c;
}

}  // namespace

ZELXMLPPEncodingRepertoire::ZELXMLPPEncodingRepertoire(const std::string& encoding)
    : encoding_(encoding), converter_(IsUnicode(encoding) ? kNone : iconv_open(encoding.c_str(), "UTF-8"))
{
}

ZELXMLPPEncodingRepertoire::~ZELXMLPPEncodingRepertoire()
{
    if (converter_ != kNone) iconv_close(converter_);
}

HRESULT ZELXMLPPEncodingRepertoire::Check(const char* operation, const char* what, const ZELUnicodeString& text)
{
    if (converter_ == kNone) return S_OK;
    const auto* p = reinterpret_cast<const unsigned char*>(text.CastToCharPtr());
    const size_t size = text.GetLengthInByte();
    for (size_t i = 0; i < size;) {
        if (p[i] < 0x80) {  // every encoding the writer knows holds ASCII
            ++i;
            continue;
        }
        const size_t length = SequenceLength(p[i]);
        if (i + length > size) break;  // not UTF-8: refused by the checks before
        char in[4], out[16];
        std::copy(p + i, p + i + length, in);
        char* from = in;
        char* to = out;
        size_t left = length, room = sizeof out;
        // Returns the converter to its initial state, so that a shift state or an error from the
        // previous character cannot affect this one.
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        // EILSEQ is how iconv reports a character it cannot convert; any other error lets the
        // character pass, leaving the decision to the writer's own conversion.
        if (iconv(converter_, &from, &left, &to, &room) == static_cast<size_t>(-1) && errno == EILSEQ) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(CodePoint(p + i, length)));
            return ZELXMLPPTextChecks::Refuse(E_INVALIDARG, operation,
                                              std::string(what) + " holds " + code + ", which " + encoding_ +
                                                  " cannot hold");
        }
        i += length;
    }
    return S_OK;
}
