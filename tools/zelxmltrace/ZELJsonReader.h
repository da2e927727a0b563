// A small JSON reader for trace records: one value at a time from a text, so that an
// array can be read element by element and a text that stops inside a value (a record
// cut short) is told apart from one that is not JSON.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ZELJsonMember;

struct ZELJsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;  // a string's characters, unescaped (UTF-8), or a number as written
    std::vector<ZELJsonValue> items;     // an array's
    std::vector<ZELJsonMember> members;  // an object's, in order

    // The member named `key` of an object (the first, should there be two); null
    // when there is none or this is no object.
    const ZELJsonValue* Find(std::string_view key) const;
    bool IsString() const { return kind == Kind::String; }
    bool IsNumber() const { return kind == Kind::Number; }
};

struct ZELJsonMember {
    std::string name;
    ZELJsonValue value;
};

enum class ZELJsonStatus {
    Ok,         // a whole value was read
    Truncated,  // the text ends inside the value
    Invalid,    // the text is not JSON there
};

// Reads the value that starts at `position` (after any white space). On Ok, `position`
// is just after the value; otherwise it is where the reading stopped, and `error`
// says why. Values nest at most 100 deep.
ZELJsonStatus ZELReadJsonValue(std::string_view text, size_t& position, ZELJsonValue& value, std::string& error);

// The position of the first character at or after `position` that is no JSON white space.
size_t ZELSkipJsonSpace(std::string_view text, size_t position);
