// A list of strings, indexed from 1.
#pragma once

#include <vector>

#include "ZELUnicodeString.h"

class ZELListValZELUnicodeString {
public:
    ZELListValZELUnicodeString() = default;

    void Append(const ZELUnicodeString& value) { items_.push_back(value); }
    int Size() const { return static_cast<int>(items_.size()); }
    void RemoveAll() { items_.clear(); }

    // Positions 1 .. Size(). Outside that range the result is an empty string, so a
    // bad index never reads outside the list.
    const ZELUnicodeString& operator[](int position) const;
    // Replaces the item at a position; false outside 1 .. Size().
    bool Set(int position, const ZELUnicodeString& value);

    bool operator==(const ZELListValZELUnicodeString& other) const { return items_ == other.items_; }

private:
    std::vector<ZELUnicodeString> items_;
};
