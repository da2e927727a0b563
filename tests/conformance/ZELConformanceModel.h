// The runner's picture of one W3C DOM conformance test: the description read into a
// small element tree, the values its variables hold, and the outcomes a statement can
// end with.
//
// A description is parsed by the toolkit's own builder and walked once through
// ZELIDOMNode into DescElement; the interpreter then works on that tree only, so the
// document under test and the description never share a builder or a tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZELBaseUnknown.h"
#include "ZELVar.h"

// One element of a test description: its local name, its attributes in document
// order, its element children and the concatenated text of its text children.
struct DescElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<DescElement> children;
    std::string text;

    const std::string* Attribute(const std::string& attributeName) const
    {
        for (const auto& [key, value] : attributes)
            if (key == attributeName) return &value;
        return nullptr;
    }
    bool Has(const std::string& attributeName) const { return Attribute(attributeName) != nullptr; }
};

// The value of a variable or of an evaluated argument.
//
// The interfaces have no null string: a DOM string the toolkit leaves empty may be
// DOM's null. The interpreter therefore treats the empty string and null as the same
// value wherever it compares (tests that need the two told apart declare
// hasNullString and are skipped). An object is held through its ZELBaseUnknown base
// and queried for whichever interface a call needs.
struct Value {
    enum class Kind { Null, Bool, Int, String, Object, List };

    Kind kind = Kind::Null;
    bool boolean = false;
    int64_t integer = 0;
    std::string text;  // UTF-8
    ZELBaseUnknown_var object;
    std::vector<Value> items;
    bool unordered = false;  // a Collection compares as a multiset, a List in order

    static Value Null() { return Value(); }
    static Value Bool(bool b)
    {
        Value v;
        v.kind = Kind::Bool;
        v.boolean = b;
        return v;
    }
    static Value Int(int64_t i)
    {
        Value v;
        v.kind = Kind::Int;
        v.integer = i;
        return v;
    }
    static Value String(std::string s)
    {
        Value v;
        v.kind = Kind::String;
        v.text = std::move(s);
        return v;
    }
    template <class Itf>
    static Value Object(const ZELVar<Itf>& handle)
    {
        Value v;
        if (!handle) return v;
        v.kind = Kind::Object;
        v.object = ZELBaseUnknown_var(handle.GetPointer());
        return v;
    }
    static Value List(bool isUnordered)
    {
        Value v;
        v.kind = Kind::List;
        v.unordered = isUnordered;
        return v;
    }

    // Null, or a string the binding cannot tell from null.
    bool IsNullLike() const { return kind == Kind::Null || (kind == Kind::String && text.empty()); }
    // A short readable form for failure messages.
    std::string Describe() const;
};

// The outcomes that end a statement early. They never leave the interpreter.
struct AssertionFailed {
    std::string message;
};
// A DOM operation failed with one of the fifteen DOM exception results.
struct DOMExceptionRaised {
    int32_t code;
    HRESULT hr;
    std::string message;
};
// A DOM operation failed with a result that is no DOM exception.
struct ToolkitFailed {
    std::string message;
};
// The description uses something the runner cannot interpret, or is inconsistent.
struct RunnerError {
    std::string message;
};
// The test needs something this toolkit or binding cannot offer.
struct TestSkipped {
    std::string reason;
};

// "0x80A40008"
std::string FormatResult(HRESULT hr);
// The last error the toolkit recorded for hr, or "".
std::string LastErrorText(HRESULT hr);
// The DOM exception code with this name ("INDEX_SIZE_ERR" -> 1); 0 if unknown.
int32_t DOMExceptionCodeByName(const std::string& name);
const char* DOMExceptionNameByCode(int32_t code);
// Length of a UTF-8 string in UTF-16 units, as DOMString.length counts.
int64_t Utf16Length(const std::string& utf8);
