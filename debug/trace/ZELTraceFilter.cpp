// The trace filter: its expression read into terms, and the decision for one title.
#include "ZELTraceFilter.h"

#include <cstdio>

namespace {

// Turns a comma-separated expression into an ordered list of wildcard terms, then judges
// "interface::operation" titles against that list. Parse trims each piece and has a TermReader
// check it and split it into two patterns, stopping at the first fault with a message that gives
// its position. Decide cuts a title at its first "::" and runs both halves through
// ZELMatchesWildcard; the last matching term wins. The word "failed" is no pattern but a flag for
// the whole filter, wherever it stands.
constexpr std::string_view kFailed = "failed";
constexpr std::string_view kScope = "::";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '*';
}

// `c` as a message shows it: quoted when it prints, else its byte.
std::string Shown(char c)
{
    // Where char is signed, a byte above 0x7F would be negative and print as 0xFFFFFFC3 rather
    // than 0xC3.
    const auto byte = static_cast<unsigned char>(c);
    char text[16];
    if (byte > 0x20 && byte < 0x7F) std::snprintf(text, sizeof text, "\"%c\"", c);
    else if (byte == ' ') std::snprintf(text, sizeof text, "a blank");
    else std::snprintf(text, sizeof text, "the byte 0x%02X", byte);
    return text;
}

// Reads one term, `text`, which starts at `offset` of the expression and is term
// number `number`; false with the reason in `error`.
class TermReader {
public:
    TermReader(std::string_view text, size_t offset, size_t number) : text_(text), offset_(offset), number_(number) {}

    // `at` counts from the start of the term and the message from 1: in "A, B?" the second term
    // has offset 3 and "?" is at 1, so character 5 is named. Returns false so that callers can
    // return it directly.
    bool Refuse(size_t at, const std::string& why, std::string& error) const
    {
        error = "at character " + std::to_string(offset_ + at + 1) + " (term " + std::to_string(number_) + "): " + why;
        return false;
    }

    // Splits a pattern term (after any "!") at its "::"; checks every character.
    bool Read(size_t from, std::string& interfacePattern, std::string& operationPattern, std::string& error) const
    {
        if (from == text_.size()) return Refuse(from, "nothing after \"!\"", error);
        size_t scope = std::string_view::npos;
        for (size_t i = from; i < text_.size(); ++i) {
            const char c = text_[i];
            if (IsNameCharacter(c)) continue;
            // A third colon fails this test, so "A:::B" is refused at its first colon.
            if (c == ':' && text_.compare(i, kScope.size(), kScope) == 0 &&
                (i + 2 == text_.size() || text_[i + 2] != ':')) {
                if (scope != std::string_view::npos) return Refuse(i, "a second \"::\" in one term", error);
                if (i == from) return Refuse(i, "no interface before \"::\" (* stands for any)", error);
                // Keeps the index of the first colon; this step and the loop's own pass over both.
                scope = i++;
                continue;
            }
            if (c == ':') return Refuse(i, "\":\" stands only in \"::\", between the interface and the operation", error);
            if (c == '!') return Refuse(i, "\"!\" stands only at the start of a term", error);
            return Refuse(i, Shown(c) + " cannot stand in a term (names, \"::\" and \"*\" only)", error);
        }
        // "Foo" alone means the same as "Foo::*".
        if (scope == std::string_view::npos) {
            interfacePattern = text_.substr(from);
            operationPattern = "*";
            return true;
        }
        if (scope + kScope.size() == text_.size())
            return Refuse(scope + kScope.size(), "no operation after \"::\" (* stands for any)", error);
        interfacePattern = text_.substr(from, scope - from);
        operationPattern = text_.substr(scope + kScope.size());
        return true;
    }

private:
    // A view into the caller's expression; the patterns are copied out of it, so the filter does
    // not depend on the expression afterwards.
    std::string_view text_;
    size_t offset_;
    size_t number_;
};

}  // namespace

// After a refusal `filter` keeps the terms read before the bad one; on success `error` is left
// untouched.
bool ZELTraceFilter::Parse(std::string_view expression, ZELTraceFilter& filter, std::string& error)
{
    filter = ZELTraceFilter();
    if (expression.empty()) return true;
    size_t start = 0;
    for (size_t number = 1;; ++number) {
        const size_t comma = expression.find(',', start);
        const size_t end = comma == std::string_view::npos ? expression.size() : comma;
        size_t first = start;
        size_t last = end;
        while (first < last && IsBlank(expression[first])) ++first;
        while (last > first && IsBlank(expression[last - 1])) --last;
        const std::string_view text = expression.substr(first, last - first);
        const TermReader reader(text, first, number);
        // Reached by "A,,B", by a trailing comma and by an expression of blanks only; a wholly
        // empty expression has already been accepted.
        if (text.empty()) return reader.Refuse(0, "the term is empty", error);
        if (text == kFailed) {
            filter.failedOnly_ = true;
        } else {
            Term term;
            term.leftOut = text[0] == '!';
            if (term.leftOut && text.substr(1) == kFailed)
                return reader.Refuse(1, "\"failed\" cannot be left out", error);
            if (!reader.Read(term.leftOut ? 1 : 0, term.interfacePattern, term.operationPattern, error)) return false;
            filter.anyShown_ = filter.anyShown_ || !term.leftOut;
            filter.terms_.push_back(std::move(term));
        }
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

ZELTraceShow ZELTraceFilter::Decide(std::string_view title) const
{
    const size_t scope = title.find(kScope);
    const std::string_view interfaceName = title.substr(0, scope);
    const std::string_view operation = scope == std::string_view::npos ? std::string_view() : title.substr(scope + 2);
    // Without a showing term everything starts as shown and "!" terms take away; with one, only
    // what matches is shown. Order counts: "A,!A::B" hides A::B, while "!A::B,A" shows it.
    bool shown = !anyShown_;
    for (const Term& term : terms_)
        if (ZELMatchesWildcard(term.interfacePattern, interfaceName) && ZELMatchesWildcard(term.operationPattern, operation))
            shown = !term.leftOut;
    if (!shown) return ZELTraceShow::Hidden;
    return failedOnly_ ? ZELTraceShow::WhenFailed : ZELTraceShow::Shown;
}

// The whole text must match, case included. "Get*Name" on "GetNodeName" first tries "Name" at the
// "N" of "Node", fails at "o", and moves on until "*" has taken "Node".
bool ZELMatchesWildcard(std::string_view pattern, std::string_view text)
{
    // Greedy, going back only to the last "*": linear in practice, never exponential.
    size_t p = 0;
    size_t t = 0;
    size_t star = std::string_view::npos;
    size_t resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // The last "*" takes one more character and the pattern after it is tried afresh.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Trailing stars match nothing at all, so "Get*" accepts "Get"; any other rest of the pattern
    // is a mismatch.
    return p == pattern.size();
}
