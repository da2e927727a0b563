// A string list indexed from 1.
#include "ZELListValZELUnicodeString.h"

// Maps positions counted from 1 onto a vector counted from 0; a position outside the list reads as
// one shared empty string and is refused for writing.
const ZELUnicodeString& ZELListValZELUnicodeString::operator[](int position) const
{
    static const ZELUnicodeString empty;
    if (position < 1 || position > Size()) return empty;
    return items_[static_cast<size_t>(position - 1)];
}

bool ZELListValZELUnicodeString::Set(int position, const ZELUnicodeString& value)
{
    if (position < 1 || position > Size()) return false;
    items_[static_cast<size_t>(position - 1)] = value;
    return true;
}
