// Reading the option lists a client hands an operation: names and values, position by
// position, against the operation's table of options.
//
// Every refusal fails with ZEL_E_XML_BAD_OPTION and records a message naming the
// option: lists of different lengths, an unknown name, a value of the wrong form.
#pragma once

#include <cstdint>
#include <string>

#include "ZELListValZELUnicodeString.h"
#include "ZELUnicodeString.h"
#include "ZELXMLResults.h"

namespace ZELOptionLists {

// "N option names but M values" unless both lists have the same length.
HRESULT CheckLengths(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values);

// `unknown option "name"`, followed by `context` (for instance " for CreateReader").
HRESULT Unknown(const ZELUnicodeString& name, const char* context);

// `option NAME takes EXPECTED, not "VALUE"`.
HRESULT BadValue(const char* name, const char* expected, const ZELUnicodeString& value);

// "true" or "false"; anything else is a BadValue.
HRESULT ReadBoolean(const char* name, const ZELUnicodeString& value, bool& result);

inline const char* BooleanText(bool value) { return value ? "true" : "false"; }

// A whole number from 0 to `most` in decimal digits; false for anything else.
bool ReadWholeNumber(const ZELUnicodeString& value, uint32_t most, uint32_t& result);

// Walks the lists, finding each name in `table` (an array of entries with a `name`
// member) and handing the entry and its value to `apply`, which returns an HRESULT.
template <class Entry, size_t N, class Apply>
HRESULT Read(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values,
             const Entry (&table)[N], const char* context, Apply&& apply)
{
    HRESULT hr = CheckLengths(names, values);
    if (FAILED(hr)) return hr;
    for (int i = 1; i <= names.Size(); ++i) {
        const Entry* found = nullptr;
        for (const Entry& entry : table)
            if (names[i] == entry.name) found = &entry;
        if (!found) return Unknown(names[i], context);
        hr = apply(*found, values[i]);
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

}  // namespace ZELOptionLists
