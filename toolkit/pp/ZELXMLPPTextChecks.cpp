// Checks of names and texts before the streaming writer writes them.
#include "ZELXMLPPTextChecks.h"

#include <libxml/chvalid.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xmlstring.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "ZELCodePage.h"
#include "ZELError.h"

namespace ZELXMLPPTextChecks {

namespace {



// libxml2's name checks take bytes that are not UTF-8 for Latin-1 characters.
HRESULT Utf8Name(const char* operation, const char* what, const ZELUnicodeString& name)
{
    // This has to pass before IsXmlName decodes the name.
    return Characters(operation, ("the " + std::string(what)).c_str(), name);
}

// XML 1.0 (fifth edition) NameStartChar and NameChar, the classes libxml2's parser reads
// names by. (libxml2 2.9's xmlValidateName and xmlValidateNCName still check the older
// classes of the editions before, which refuse names the parser reads, "eggſ" among
// them, and take some it refuses.)
bool IsNameStartChar(uint32_t c)
{
    // The colon counts as a start character here, as in the XML grammar. IsXmlName is what refuses
    // it for an NCName.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// The characters added here may not begin a name: "a1" passes, while "1a" fails at its first
// character.
bool IsNameChar(uint32_t c)
{
    return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Whether UTF-8 `name` (checked as such) is a Name, or with `colons` false an NCName.
bool IsXmlName(const ZELUnicodeString& name, bool colons)
{
    const auto* p = reinterpret_cast<const unsigned char*>(name.CastToCharPtr());
    const size_t size = name.GetLengthInByte();
    bool first = true;
    for (size_t i = 0; i < size;) {
        // For xmlGetUTF8Char, length goes in as the number of bytes available and comes back as
        // the number used. The cap keeps it from reading beyond the name.
        int length = static_cast<int>(size - i < 4 ? size - i : 4);
        const int c = p[i] < 0x80 ? (length = 1, p[i]) : xmlGetUTF8Char(p + i, &length);
        if (c <= 0 || length <= 0) return false;
        const auto code = static_cast<uint32_t>(c);
        // Without colons one is refused at any position. With them their number and place are not
        // checked, so "a:b:c" passes.
        if ((code == ':' && !colons) || !(first ? IsNameStartChar(code) : IsNameChar(code))) return false;
        first = false;
        i += static_cast<size_t>(length);
    }
    // first is still true only when there was no character at all, so an empty name is not a name.
    return !first;
}

}  // namespace

std::string Quoted(const ZELUnicodeString& text)
{
    std::string quoted;
    quoted.reserve(text.GetLengthInByte() + 2);
    quoted += '"';
    quoted += text.View();
    quoted += '"';
    return quoted;
}

HRESULT Refuse(HRESULT hr, const char* operation, const std::string& text)
{
    // The operation's name leads the message, so the caller sees which call was refused.
    return ZELFail(hr, ZELUnicodeString(std::string(operation) + ": " + text));
}

bool IsXmlChar(uint32_t c)
{
    // The gaps leave out the surrogates D800 to DFFF, the values FFFE and FFFF, and the control
    // characters other than tab, LF and CR.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

HRESULT Characters(const char* operation, const char* what, const ZELUnicodeString& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.CastToCharPtr());
    const size_t size = text.GetLengthInByte();
    size_t i = 0;
    while (i < size) {
        // ASCII is the common case: eight bytes at a time (none below 0x20, none from
        // 0x80 on), then one test per byte.
        if (i + 8 <= size) {
            uint64_t word;
            // The word is copied out because p + i need not be aligned for a 64-bit read.
            std::memcpy(&word, p + i, sizeof word);
            // Taking 0x20 from each byte sets the top bit of one below 0x20: a tab gives 09 - 20 =
            // E9. Or-ing in the word itself catches bytes from 0x80 on. A borrow into the next
            // byte can only start at a byte that already fails the test, so it cannot let a bad
            // block through.
            if ((((word - 0x2020202020202020ull) | word) & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        // This also handles the last bytes when fewer than eight are left, and the ASCII around a
        // byte that stopped the word test.
        if (p[i] >= 0x20 && p[i] < 0x80) {
            ++i;
            continue;
        }
        int length = 1;
        int c = p[i];
        if (c >= 0x80) {
            length = static_cast<int>(size - i < 4 ? size - i : 4);
            c = xmlGetUTF8Char(p + i, &length);
            // libxml2's decoder takes a continuation byte for a lead and overlong forms.
            if (c >= 0 && !ZELCodePage::IsUTF8(p + i, static_cast<size_t>(length))) c = -1;
        }
        // The position counts bytes from 0, not characters.
        if (c < 0) return Refuse(E_INVALIDARG, operation, std::string(what) + " is not UTF-8 at byte " + std::to_string(i));
        // Tab, LF and CR miss both fast paths and are accepted here. A zero byte inside the text
        // also arrives here and is reported as U+0000.
        if (!IsXmlChar(static_cast<uint32_t>(c))) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            return Refuse(E_INVALIDARG, operation, std::string(what) + " holds " + code + ", which XML does not allow");
        }
        i += static_cast<size_t>(length);
    }
    return S_OK;
}

HRESULT NamespaceName(const char* operation, const ZELUnicodeString& uri)
{
    HRESULT hr = Characters(operation, "the namespace URI", uri);
    // An empty URI is accepted without being parsed.
    if (FAILED(hr) || uri.IsEmpty()) return hr;
    // Characters has already refused zero bytes, so the parser, which takes a C string, cannot
    // stop early inside the URI. The parsed form serves only as proof of syntax and is freed at
    // once.
    xmlURIPtr parsed = xmlParseURI(uri.CastToCharPtr());
    if (!parsed) return Refuse(E_INVALIDARG, operation, "the namespace URI " + Quoted(uri) + " is not a URI reference");
    xmlFreeURI(parsed);
    return S_OK;
}

HRESULT NCName(const char* operation, const char* what, const ZELUnicodeString& name)
{
    // The checks run from the most specific message to the most general: empty, then bad bytes or
    // characters, then not a valid name. The last one quotes the name, which by then is known to
    // be UTF-8.
    if (name.IsEmpty()) return Refuse(E_INVALIDARG, operation, std::string("the ") + what + " is empty");
    if (HRESULT hr = Utf8Name(operation, what, name); FAILED(hr)) return hr;
    if (!IsXmlName(name, false))
        return Refuse(E_INVALIDARG, operation, Quoted(name) + " is not a valid " + what);
    return S_OK;
}

HRESULT Name(const char* operation, const char* what, const ZELUnicodeString& name)
{
    if (name.IsEmpty()) return Refuse(E_INVALIDARG, operation, std::string("the ") + what + " is empty");
    if (HRESULT hr = Utf8Name(operation, what, name); FAILED(hr)) return hr;
    // Passing true for colons is the one difference from NCName, so a prefixed name such as "p:a"
    // is accepted here.
    if (!IsXmlName(name, true))
        return Refuse(E_INVALIDARG, operation, Quoted(name) + " is not a valid " + what);
    return S_OK;
}

HRESULT Without(const char* operation, const char* what, const ZELUnicodeString& text, const char* forbidden)
{
    // The forbidden string has to occur as a whole: with "--", "a-b" passes and "a--b" is refused.
    if (text.View().find(forbidden) == std::string_view::npos) return S_OK;
    return Refuse(E_INVALIDARG, operation, std::string(what) + " may not contain \"" + forbidden + "\"");
}

bool IsWhiteSpace(const ZELUnicodeString& text)
{
    // Empty text also counts as white space, since no other character is found in it.
    return text.View().find_first_not_of(" \t\r\n") == std::string_view::npos;
}

HRESULT PublicId(const char* operation, const ZELUnicodeString& publicId)
{
    // Testing single bytes is enough because public identifiers allow ASCII characters only, so
    // any byte of a longer sequence is refused. The double quote is not allowed either, which lets
    // DocumentType put the identifier between double quotes.
    for (unsigned char c : publicId.View())
        if (!xmlIsPubidChar(c))
            return Refuse(E_INVALIDARG, operation,
                          "the public identifier " + Quoted(publicId) + " holds a character public identifiers do not allow");
    return S_OK;
}

}  // namespace ZELXMLPPTextChecks
