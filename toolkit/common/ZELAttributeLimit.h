// How many attributes one element may have, counted before libxml2 parses them.
//
// libxml2 2.9 checks the attributes of a start tag for duplicates pair by pair, and its
// tree builders add each attribute at the end of a list they walk: a start tag with n
// attributes costs n² steps before anything of the toolkit is called (10^5 attributes
// take seconds, 10^6 minutes). Every mode therefore bounds the attributes of an element,
// namespace declarations included, by an option (ZELMaxAttributes, default
// kZELDefaultMaxAttributes) and refuses a document that has more where it reads them:
// - ZELAttributeCounter follows a document's bytes as they are handed to libxml2 (its
//   markup only: start tags and their quoted values, comments, CDATA sections, PIs, the
//   DOCTYPE and its internal subset), in UTF-8 or any ASCII-compatible encoding,
//   UTF-16, UCS-4 or EBCDIC, as libxml2 would detect it from the first bytes;
// - ZELDtdAttributeLimitProblem looks at what a DTD adds once it is read: the start tags
//   in its internal entities' replacement texts and the attributes it declares, with
//   defaults, for one element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct _xmlDoc;  // libxml2's xmlDoc: this header is also read by clients of the options

constexpr uint32_t kZELDefaultMaxAttributes = 10000;
// The largest value of the option; 0 sets no limit.
constexpr uint32_t kZELMostMaxAttributes = 100000000;
constexpr const char* kZELMaxAttributesOption = "ZELMaxAttributes";

class ZELAttributeCounter {
public:
    explicit ZELAttributeCounter(uint32_t limit) : limit_(limit) {}

    // Follows the next bytes of the document; false once a start tag has more
    // attributes than the limit (and from then on). A limit of 0 counts nothing.
    bool Scan(const char* bytes, size_t length);
    // "line L: an element has more than N attributes (ZELMaxAttributes)".
    std::string Problem() const;

private:
    enum class State : uint8_t {
        Content, Open, Bang, BangDash, CdataOpen, Cdata, CdataBracket, CdataBrackets, Comment, CommentDash,
        CommentDashes, Pi, PiQuestion, EndTag, StartTag, StartValue, Decl, DeclValue, Subset, SubsetOpen,
        SubsetBang, SubsetBangDash, SubsetDecl, SubsetDeclValue,
    };
    enum class Units : uint8_t { Unknown, Bytes, Ebcdic, Utf16LE, Utf16BE, Ucs4LE, Ucs4BE };

    bool Detect(const unsigned char* bytes, size_t length, size_t& used);
    // One markup character through the states: inlined where bytes are followed.
    [[gnu::always_inline]] inline bool Step(unsigned c);
    bool ScanBytes(const char* bytes, size_t length);
    bool ScanUnits(const unsigned char* p, const unsigned char* end);
    bool Exact(const unsigned char* p, const unsigned char* end);
    bool Follow(const unsigned char*& p, const unsigned char* end);
    bool PassOver(const unsigned char*& p, const unsigned char* end);
    void StartTagAt();
    void ResolveTagLine();
    static uint64_t Lines(const unsigned char* p, const unsigned char* end);

    uint32_t limit_;
    uint32_t count_ = 0;
    uint64_t line_ = 1;
    uint64_t tagLine_ = 1;
    // The chunk being passed over (null while every byte is followed), the lines before
    // it, the byte being followed, and where the open start tag began in it.
    const unsigned char* chunk_ = nullptr;
    const unsigned char* chunkEnd_ = nullptr;
    uint64_t linesBefore_ = 0;
    const unsigned char* at_ = nullptr;
    const unsigned char* tagStart_ = nullptr;
    bool lineKnown_ = true;
    State state_ = State::Content;
    State after_ = State::Content;  // where a comment or PI returns to
    uint8_t quote_ = 0;
    uint8_t matched_ = 0;  // characters of "CDATA[" seen
    Units units_ = Units::Unknown;
    unsigned char head_[4] = {};
    uint8_t headLength_ = 0;
    unsigned char unit_[4] = {};
    uint8_t unitLength_ = 0;
    bool over_ = false;
};

// Empty, or the problem (led by `where`, when given) when the DTD of `doc` lets an
// element have more attributes than `limit` (a start tag in an internal entity's text,
// or declared attributes with defaults): what the reader fails with, ZEL_E_XML_PARSE.
std::string ZELDtdAttributeLimitProblem(const _xmlDoc* doc, uint32_t limit, const std::string& where);
