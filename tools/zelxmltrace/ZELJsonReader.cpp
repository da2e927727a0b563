// Reading JSON values one at a time, telling a cut text from a wrong one.
#include "ZELJsonReader.h"

#include <cstdint>
#include <utility>

#include "ZELUnicodeString.h"

namespace {

// Reads one JSON value by recursive descent and reports whether the text was whole, cut short or
// wrong. ZELReadJsonValue wraps a Reader around the text; its Value picks a method by the first
// character, and Array and Object call Value again for what they hold. All of them share one
// position, which moves only forward except when a surrogate pair turns out not to be one. Running
// out of text is tested before a character is judged, which keeps Truncated apart from Invalid.
// This limit bounds the recursion, and so the call stack.
constexpr int kMaxDepth = 100;

class Reader {
public:
    Reader(std::string_view text, size_t position, std::string& error) : text_(text), p_(position), error_(error) {}

    ZELJsonStatus Value(ZELJsonValue& value, int depth)
    {
        p_ = ZELSkipJsonSpace(text_, p_);
        if (AtEnd()) return Truncated();
        // The outermost value has depth 0, so 101 arrays may be nested, but a value inside the
        // 101st is refused.
        if (depth > kMaxDepth) return Invalid("values nest too deep");
        switch (text_[p_]) {
        case '{': return Object(value, depth);
        case '[': return Array(value, depth);
        case '"': value.kind = ZELJsonValue::Kind::String; return String(value.text);
        case 't': value.kind = ZELJsonValue::Kind::Boolean; value.boolean = true; return Word("true");
        case 'f': value.kind = ZELJsonValue::Kind::Boolean; value.boolean = false; return Word("false");
        case 'n': value.kind = ZELJsonValue::Kind::Null; return Word("null");
        // Anything else is tried as a number, so a stray character such as ']' is refused there.
        default: value.kind = ZELJsonValue::Kind::Number; return Number(value.text);
        }
    }

    size_t Position() const { return p_; }

private:
    // Also true for a starting position beyond the end, which therefore reads as Truncated.
    bool AtEnd() const { return p_ >= text_.size(); }
    ZELJsonStatus Truncated()
    {
        error_ = "the text ends inside a value";
        return ZELJsonStatus::Truncated;
    }
    ZELJsonStatus Invalid(const char* why)
    {
        error_ = why;
        return ZELJsonStatus::Invalid;
    }

    // Compares letter by letter, so a text ending in "tr" is Truncated while "trx" is Invalid.
    // What follows the word is left to the caller.
    ZELJsonStatus Word(std::string_view word)
    {
        for (const char c : word) {
            if (AtEnd()) return Truncated();
            if (text_[p_++] != c) return Invalid("not a JSON value");
        }
        return ZELJsonStatus::Ok;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, kept as written.
    ZELJsonStatus Number(std::string& out)
    {
        // A number needs some character after it: "12," gives 12, but "12" at the very end of the
        // text is reported as Truncated.
        const size_t start = p_;
        auto digits = [&] {
            const size_t from = p_;
            while (!AtEnd() && text_[p_] >= '0' && text_[p_] <= '9') ++p_;
            return p_ - from;
        };
        if (!AtEnd() && text_[p_] == '-') ++p_;
        if (AtEnd()) return Truncated();
        // A leading zero stands alone: from "012" only 0 is read, and an enclosing array then
        // refuses the 1 because it expects ',' or ']'.
        if (text_[p_] == '0') {
            ++p_;
        } else if (digits() == 0) {
            return Invalid("not a JSON value");
        }
        if (!AtEnd() && text_[p_] == '.') {
            ++p_;
            // "1." at the end of the text may have been cut, whereas "1.x" can never become a
            // number.
            if (digits() == 0) return AtEnd() ? Truncated() : Invalid("a number's fraction has no digit");
        }
        if (!AtEnd() && (text_[p_] == 'e' || text_[p_] == 'E')) {
            ++p_;
            if (!AtEnd() && (text_[p_] == '+' || text_[p_] == '-')) ++p_;
            if (digits() == 0) return AtEnd() ? Truncated() : Invalid("a number's exponent has no digit");
        }
        // A number that runs to the end of the text may have been cut.
        if (AtEnd()) return Truncated();
        out.assign(text_.substr(start, p_ - start));
        return ZELJsonStatus::Ok;
    }

    // A code point as UTF-8, as the string library writes one (U+FFFD for a surrogate).
    static void AppendUtf8(std::string& out, uint32_t cp) { out.append(ZELUnicodeString(ZELUnicodeChar(cp), 1).View()); }

    ZELJsonStatus Hex4(uint32_t& unit)
    {
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            if (AtEnd()) return Truncated();
            const char c = text_[p_++];
            // Each digit shifts the earlier ones up by four bits: 20AC grows as 0x2, 0x20, 0x20A,
            // 0x20AC.
            unit <<= 4;
            if (c >= '0' && c <= '9') unit |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') unit |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') unit |= static_cast<uint32_t>(c - 'A' + 10);
            else return Invalid("a \\u escape needs four hexadecimal digits");
        }
        return ZELJsonStatus::Ok;
    }

    // Expects the position on the opening quote. Serves both string values and member names.
    ZELJsonStatus String(std::string& out)
    {
        ++p_;  // the opening quote
        out.clear();
        while (true) {
            const size_t run = p_;
            // Plain stretches are copied in one go, up to a quote, backslash or control character.
            // The cast matters where char is signed: bytes of multi-byte UTF-8 would be negative
            // and pass for control characters.
            while (!AtEnd() && text_[p_] != '"' && text_[p_] != '\\' && static_cast<unsigned char>(text_[p_]) >= 0x20)
                ++p_;
            out.append(text_.substr(run, p_ - run));
            if (AtEnd()) return Truncated();
            const char c = text_[p_++];
            if (c == '"') return ZELJsonStatus::Ok;
            if (c != '\\') return Invalid("a control character inside a string");
            if (AtEnd()) return Truncated();
            const char escape = text_[p_++];
            switch (escape) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                uint32_t unit = 0;
                if (const ZELJsonStatus status = Hex4(unit); status != ZELJsonStatus::Ok) return status;
                // Characters above U+FFFF come as two escapes: D83D then DE00 gives 0x10000 +
                // (0x3D << 10) + 0x200 = 0x1F600. At the end of the text substr gives a shorter
                // piece, so the comparison simply fails.
                if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(p_, 2) == "\\u") {
                    const size_t back = p_;
                    p_ += 2;
                    uint32_t low = 0;
                    if (const ZELJsonStatus status = Hex4(low); status != ZELJsonStatus::Ok) return status;
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        p_ = back;  // a lone high surrogate; the next escape stands on its own
                    }
                }
                AppendUtf8(out, unit);
                break;
            }
            default: return Invalid("an unknown escape in a string");
            }
        }
    }

    ZELJsonStatus Array(ZELJsonValue& value, int depth)
    {
        value.kind = ZELJsonValue::Kind::Array;
        ++p_;
        p_ = ZELSkipJsonSpace(text_, p_);
        if (AtEnd()) return Truncated();
        // The empty array is accepted only here. After a comma a value must follow, so "[1,]" is
        // refused.
        if (text_[p_] == ']') {
            ++p_;
            return ZELJsonStatus::Ok;
        }
        while (true) {
            // The element is read in place, so after a failure the array still holds the elements
            // read so far and whatever was filled in of the last.
            value.items.emplace_back();
            if (const ZELJsonStatus status = Value(value.items.back(), depth + 1); status != ZELJsonStatus::Ok)
                return status;
            p_ = ZELSkipJsonSpace(text_, p_);
            if (AtEnd()) return Truncated();
            const char c = text_[p_++];
            if (c == ']') return ZELJsonStatus::Ok;
            if (c != ',') return Invalid("expected ',' or ']' in an array");
        }
    }

    ZELJsonStatus Object(ZELJsonValue& value, int depth)
    {
        value.kind = ZELJsonValue::Kind::Object;
        ++p_;
        p_ = ZELSkipJsonSpace(text_, p_);
        if (AtEnd()) return Truncated();
        if (text_[p_] == '}') {
            ++p_;
            return ZELJsonStatus::Ok;
        }
        while (true) {
            p_ = ZELSkipJsonSpace(text_, p_);
            if (AtEnd()) return Truncated();
            // Checked after the opening brace and after every comma, which also refuses a comma
            // before '}'.
            if (text_[p_] != '"') return Invalid("expected a member name in an object");
            std::string key;
            if (const ZELJsonStatus status = String(key); status != ZELJsonStatus::Ok) return status;
            p_ = ZELSkipJsonSpace(text_, p_);
            if (AtEnd()) return Truncated();
            if (text_[p_++] != ':') return Invalid("expected ':' after a member name");
            // Members are appended without looking for an equal name, so duplicates are all kept
            // in text order.
            value.members.push_back(ZELJsonMember{std::move(key), ZELJsonValue()});
            if (const ZELJsonStatus status = Value(value.members.back().value, depth + 1);
                status != ZELJsonStatus::Ok)
                return status;
            p_ = ZELSkipJsonSpace(text_, p_);
            if (AtEnd()) return Truncated();
            const char c = text_[p_++];
            if (c == '}') return ZELJsonStatus::Ok;
            if (c != ',') return Invalid("expected ',' or '}' in an object");
        }
    }

    std::string_view text_;
    size_t p_;
    std::string& error_;
};

}  // namespace

// Needs no check of the kind, since the reader fills members only for objects. The pointer leads
// into this value's own vector, so it holds only while the value lives and its members are not
// changed.
const ZELJsonValue* ZELJsonValue::Find(std::string_view key) const
{
    for (const ZELJsonMember& member : members)
        if (member.name == key) return &member.value;
    return nullptr;
}

// Returns the text's size when only white space is left; a position already past the end comes
// back unchanged.
size_t ZELSkipJsonSpace(std::string_view text, size_t position)
{
    while (position < text.size() &&
           (text[position] == ' ' || text[position] == '\n' || text[position] == '\r' || text[position] == '\t'))
        ++position;
    return position;
}

ZELJsonStatus ZELReadJsonValue(std::string_view text, size_t& position, ZELJsonValue& value, std::string& error)
{
    // Array and Object append to what is there, so a reused value must be emptied first.
    value = ZELJsonValue();
    Reader reader(text, position, error);
    const ZELJsonStatus status = reader.Value(value, 0);
    // Handed back on failure too. `error` is written only on failure, so after Ok it still holds
    // its earlier content.
    position = reader.Position();
    return status;
}
