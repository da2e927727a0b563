// Attributes per element counted in a document's bytes and in what its DTD adds.
#include "ZELAttributeLimit.h"

#include <libxml/hash.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

#include <cstring>
#include <map>
#include <string_view>

#include "ZELCallbackGuard.h"
#include "ZELError.h"
#include "ZELXMLResults.h"

namespace {

// The markup characters as EBCDIC (code page 037 and its kin agree on them) writes them.
unsigned FromEbcdic(unsigned char c)
{
    switch (c) {
    case 0x4C: return '<';
    case 0x6E: return '>';
    case 0x7E: return '=';
    case 0x7F: return '"';
    case 0x7D: return '\'';
    case 0x5A: return '!';
    case 0x6F: return '?';
    case 0x61: return '/';
    case 0x60: return '-';
    case 0xAD: case 0xBA: return '[';
    case 0xBD: case 0xBB: return ']';
    case 0x25: case 0x15: return '\n';
    default: return 0x100;  // nothing the counter looks for
    }
}

constexpr std::string_view kCdata = "CDATA[";

}  // namespace

bool ZELAttributeCounter::Detect(const unsigned char* bytes, size_t length, size_t& used)
{
    // libxml2's own detection (xmlDetectCharEncoding) from the first four bytes.
    used = 0;
    while (headLength_ < 4 && used < length) head_[headLength_++] = bytes[used++];
    if (headLength_ < 4) return false;
    const unsigned char* h = head_;
    if ((h[0] == 0 && h[1] == 0 && h[2] == 0 && h[3] == 0x3C) || (h[0] == 0 && h[1] == 0 && h[2] == 0xFE && h[3] == 0xFF))
        units_ = Units::Ucs4BE;
    else if ((h[0] == 0x3C && h[1] == 0 && h[2] == 0 && h[3] == 0) || (h[0] == 0xFF && h[1] == 0xFE && h[2] == 0 && h[3] == 0))
        units_ = Units::Ucs4LE;
    else if ((h[0] == 0xFE && h[1] == 0xFF) || (h[0] == 0 && h[1] == 0x3C && h[2] == 0 && h[3] == 0x3F))
        units_ = Units::Utf16BE;
    else if ((h[0] == 0xFF && h[1] == 0xFE) || (h[0] == 0x3C && h[1] == 0 && h[2] == 0x3F && h[3] == 0))
        units_ = Units::Utf16LE;
    else if (h[0] == 0x4C && h[1] == 0x6F && h[2] == 0xA7 && h[3] == 0x94)
        units_ = Units::Ebcdic;
    else
        units_ = Units::Bytes;
    return true;
}

bool ZELAttributeCounter::Scan(const char* bytes, size_t length)
{
    if (limit_ == 0) return true;
    if (over_) return false;
    size_t used = 0;
    if (units_ == Units::Unknown) {
        if (!Detect(reinterpret_cast<const unsigned char*>(bytes), length, used)) return true;
        // The bytes kept to tell the encoding are followed first.
        const unsigned char head[4] = {head_[0], head_[1], head_[2], head_[3]};
        if (!ScanBytes(reinterpret_cast<const char*>(head), 4)) return false;
    }
    return ScanBytes(bytes + used, length - used);
}

bool ZELAttributeCounter::ScanBytes(const char* bytes, size_t length)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + length;
    if (units_ == Units::Bytes || units_ == Units::Ebcdic) {
        const bool ebcdic = units_ == Units::Ebcdic;
        while (p < end) {
            if (state_ == State::Content && !ebcdic) {
                // Text between tags: skipped a memchr at a time, its lines counted.
                const auto* lt = static_cast<const unsigned char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
                const unsigned char* stop = lt ? lt : end;
                for (const unsigned char* nl = p;
                     (nl = static_cast<const unsigned char*>(std::memchr(nl, '\n', static_cast<size_t>(stop - nl))));
                     ++nl)
                    ++line_;
                if (!lt) return true;
                p = lt;
            }
            if (!Step(ebcdic ? FromEbcdic(*p) : *p)) return false;
            ++p;
        }
        return true;
    }
    const size_t width = units_ == Units::Utf16LE || units_ == Units::Utf16BE ? 2 : 4;
    const bool little = units_ == Units::Utf16LE || units_ == Units::Ucs4LE;
    while (p < end) {
        unit_[unitLength_++] = *p++;
        if (unitLength_ < width) continue;
        unitLength_ = 0;
        unsigned c = 0;
        for (size_t i = 0; i < width; ++i) c = (c << 8) | unit_[little ? width - 1 - i : i];
        if (!Step(c < 0x80 ? c : 0x100)) return false;
    }
    return true;
}

bool ZELAttributeCounter::Step(unsigned c)
{
    if (c == '\n') ++line_;
    const bool quote = c == '"' || c == '\'';
    switch (state_) {
    case State::Content:
        if (c == '<') state_ = State::Open;
        break;
    case State::Open:
        if (c == '!') state_ = State::Bang;
        else if (c == '?') after_ = State::Content, state_ = State::Pi;
        else if (c == '/') state_ = State::EndTag;
        else state_ = State::StartTag, count_ = 0, tagLine_ = line_;
        break;
    case State::Bang:
        if (c == '-') state_ = State::BangDash;
        else if (c == '[') state_ = State::CdataOpen, matched_ = 0;
        else state_ = quote ? (quote_ = static_cast<uint8_t>(c), State::DeclValue) : State::Decl;
        break;
    case State::BangDash:
        if (c == '-') after_ = State::Content, state_ = State::Comment;
        else state_ = State::Decl;
        break;
    case State::CdataOpen:
        if (c == static_cast<unsigned char>(kCdata[matched_])) {
            if (++matched_ == kCdata.size()) state_ = State::Cdata;
        } else {
            state_ = State::Decl;  // a conditional section of a DTD, or a mistake
        }
        break;
    case State::Cdata:
        if (c == ']') state_ = State::CdataBracket;
        break;
    case State::CdataBracket:
        state_ = c == ']' ? State::CdataBrackets : State::Cdata;
        break;
    case State::CdataBrackets:
        if (c == '>') state_ = State::Content;
        else if (c != ']') state_ = State::Cdata;
        break;
    case State::Comment:
        if (c == '-') state_ = State::CommentDash;
        break;
    case State::CommentDash:
        state_ = c == '-' ? State::CommentDashes : State::Comment;
        break;
    case State::CommentDashes:
        if (c == '>') state_ = after_;
        else if (c != '-') state_ = State::Comment;
        break;
    case State::Pi:
        if (c == '?') state_ = State::PiQuestion;
        break;
    case State::PiQuestion:
        if (c == '>') state_ = after_;
        else if (c != '?') state_ = State::Pi;
        break;
    case State::EndTag:
        if (c == '>') state_ = State::Content;
        break;
    case State::StartTag:
        if (quote) {
            quote_ = static_cast<uint8_t>(c);
            state_ = State::StartValue;
        } else if (c == '=') {
            if (++count_ > limit_) {
                over_ = true;
                return false;
            }
        } else if (c == '>') {
            state_ = State::Content;
        }
        break;
    case State::StartValue:
        if (c == quote_) state_ = State::StartTag;
        break;
    case State::Decl:
        if (quote) quote_ = static_cast<uint8_t>(c), state_ = State::DeclValue;
        else if (c == '[') state_ = State::Subset;
        else if (c == '>') state_ = State::Content;
        break;
    case State::DeclValue:
        if (c == quote_) state_ = State::Decl;
        break;
    case State::Subset:
        if (c == '<') state_ = State::SubsetOpen;
        else if (c == ']') state_ = State::Decl;
        break;
    case State::SubsetOpen:
        if (c == '!') state_ = State::SubsetBang;
        else if (c == '?') after_ = State::Subset, state_ = State::Pi;
        else state_ = State::SubsetDecl;
        break;
    case State::SubsetBang:
        if (c == '-') state_ = State::SubsetBangDash;
        else state_ = quote ? (quote_ = static_cast<uint8_t>(c), State::SubsetDeclValue) : State::SubsetDecl;
        break;
    case State::SubsetBangDash:
        if (c == '-') after_ = State::Subset, state_ = State::Comment;
        else state_ = State::SubsetDecl;
        break;
    case State::SubsetDecl:
        if (quote) quote_ = static_cast<uint8_t>(c), state_ = State::SubsetDeclValue;
        else if (c == '>') state_ = State::Subset;
        break;
    case State::SubsetDeclValue:
        if (c == quote_) state_ = State::SubsetDecl;
        break;
    }
    return true;
}

std::string ZELAttributeCounter::Problem() const
{
    return std::to_string(tagLine_) + ": an element has more than " + std::to_string(limit_) +
           " attributes (ZELMaxAttributes)";
}

namespace {

struct DtdScan {
    uint32_t limit;
    bool over = false;
    std::string what;
    std::map<std::string, uint32_t> declared;  // attributes with a default, per element
    ZELCarriedException carried;                // what a callback of the scans threw
};

void ScanOneEntity(DtdScan* scan, void* payload, const xmlChar* name);

void ScanEntity(void* payload, void* data, const xmlChar* name)
{
    auto* scan = static_cast<DtdScan*>(data);
    scan->carried.Run([&] { ScanOneEntity(scan, payload, name); });
}

void ScanOneEntity(DtdScan* scan, void* payload, const xmlChar* name)
{
    const auto* entity = static_cast<const xmlEntity*>(payload);
    if (scan->over || !entity || entity->etype != XML_INTERNAL_GENERAL_ENTITY || !entity->content) return;
    ZELAttributeCounter counter(scan->limit);
    // The replacement text is UTF-8 and starts in content: the first four bytes must
    // not be taken for an encoding's mark, so the counter is told by a start of its own.
    const std::string_view text(reinterpret_cast<const char*>(entity->content));
    const std::string framed = "<?x?>" + std::string(text);
    if (!counter.Scan(framed.data(), framed.size())) {
        scan->over = true;
        scan->what = "the entity '" + std::string(reinterpret_cast<const char*>(name)) + "' holds an element with more than " +
                     std::to_string(scan->limit) + " attributes (ZELMaxAttributes)";
    }
}

void CountOneDeclared(DtdScan* scan, void* payload);

void CountDeclared(void* payload, void* data, const xmlChar*)
{
    auto* scan = static_cast<DtdScan*>(data);
    scan->carried.Run([&] { CountOneDeclared(scan, payload); });
}

void CountOneDeclared(DtdScan* scan, void* payload)
{
    const auto* attribute = static_cast<const xmlAttribute*>(payload);
    if (scan->over || !attribute || !attribute->elem || attribute->def == XML_ATTRIBUTE_IMPLIED ||
        attribute->def == XML_ATTRIBUTE_REQUIRED)
        return;
    const std::string element(reinterpret_cast<const char*>(attribute->elem));
    if (++scan->declared[element] > scan->limit) {
        scan->over = true;
        scan->what = "the DTD gives the element '" + element + "' more than " + std::to_string(scan->limit) +
                     " attributes with defaults (ZELMaxAttributes)";
    }
}

}  // namespace

HRESULT ZELCheckDtdAttributeLimit(const _xmlDoc* doc, uint32_t limit, const std::string& where)
{
    if (!doc || limit == 0) return S_OK;
    DtdScan scan{limit};
    for (const xmlDtd* dtd : {doc->intSubset, doc->extSubset}) {
        if (!dtd) continue;
        if (dtd->entities) xmlHashScan(static_cast<xmlHashTablePtr>(dtd->entities), &ScanEntity, &scan);
        if (dtd->attributes) xmlHashScan(static_cast<xmlHashTablePtr>(dtd->attributes), &CountDeclared, &scan);
        scan.carried.Rethrow();
    }
    if (!scan.over) return S_OK;
    return ZELFail(ZEL_E_XML_PARSE, ZELUnicodeString((where.empty() ? "" : where + ": ") + scan.what));
}
