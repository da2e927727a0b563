// Which traced calls a trace shows: a filter expression, as ZELXML_TRACE_FILTER and
// zelxmltrace --filter give it, read into terms and matched against a call's title.
//
//     ZELIDOMElement::*,*::GetAttribute*,!ZELIDOMNode::GetNodeType,failed
//
// The terms are separated by commas; blanks around a term are left out. A term is
//     Interface::Operation   the calls of that title, `*` standing for any run of
//                            characters in either part (the only wildcard)
//     Interface              every operation of the interface (Interface::*)
//     !term                  the same calls, left out
//     failed                 only calls that fail, wherever it stands
// The last term that matches a title decides whether its calls are shown; a title no
// term matches is shown when there are only exclusions (or only `failed`), else left
// out. An expression that is not written so is refused, with the place it goes wrong.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a trace does with the calls of one title.
enum class ZELTraceShow : uint8_t {
    Hidden = 1,      // nothing printed, nothing recorded
    Shown = 2,       // the call's block as it goes
    WhenFailed = 3,  // the call's block once it has failed; nothing when it succeeds
};

class ZELTraceFilter {
public:
    // The filter of `expression`; false, with where and why in `error` ("at character
    // 7: ..."), when it cannot be read. An empty expression shows every call.
    static bool Parse(std::string_view expression, ZELTraceFilter& filter, std::string& error);

    // What the filter does with the calls titled `title` ("Interface::Operation").
    ZELTraceShow Decide(std::string_view title) const;

private:
    struct Term {
        std::string interfacePattern;
        std::string operationPattern;
        bool leftOut = false;
    };
    std::vector<Term> terms_;
    bool anyShown_ = false;    // some term shows calls: the others are then left out
    bool failedOnly_ = false;  // `failed` is one of the terms
};

// Whether `text` matches `pattern`, in which `*` stands for any run of characters.
bool ZELMatchesWildcard(std::string_view pattern, std::string_view text);
