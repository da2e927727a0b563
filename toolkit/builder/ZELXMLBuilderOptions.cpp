// The builder's option table: names and values checked, then read into parse or write settings.
#include "ZELXMLBuilderOptions.h"

#include <cstdlib>
#include <string>

#include "common/ZELLibxmlError.h"
#include "common/ZELOptionLists.h"

namespace {

// Which operation takes an option; Read refuses one that belongs to the other.
enum class Use { Parse, Write };
// The form a value must have, which CheckValue tests and the two readers rely on when they convert
// it.
enum class Kind { Boolean, Count, Character, Limit };

// One row of the table. A Boolean row has the member pointer for its own operation set and the
// other null; rows of the other kinds have both null, so the readers must pick those out by kind
// before they go through a pointer.
struct Option {
    const char* name;
    Use use;
    Kind kind;
    bool ZELXMLParseSettings::* parseFlag;
    bool ZELXMLWriteSettings::* writeFlag;
};

// Names hands the rows out in this order, so parse options stay ahead of write options.
const Option kOptions[] = {
    {"ZELNamespaces", Use::Parse, Kind::Boolean, &ZELXMLParseSettings::namespaces, nullptr},
    {"ZELValidate", Use::Parse, Kind::Boolean, &ZELXMLParseSettings::validate, nullptr},
    {"ZELValidateSchema", Use::Parse, Kind::Boolean, &ZELXMLParseSettings::validateSchema, nullptr},
    {"ZELExpandEntities", Use::Parse, Kind::Boolean, &ZELXMLParseSettings::expandEntities, nullptr},
    {"ZELCoalescing", Use::Parse, Kind::Boolean, &ZELXMLParseSettings::coalescing, nullptr},
    {"ZELKeepWhitespace", Use::Parse, Kind::Boolean, &ZELXMLParseSettings::keepWhitespace, nullptr},
    {"ZELLoadExternalDTD", Use::Parse, Kind::Boolean, &ZELXMLParseSettings::loadExternalDTD, nullptr},
    {"ZELLoadExternalEntities", Use::Parse, Kind::Boolean, &ZELXMLParseSettings::loadExternalEntities, nullptr},
    {kZELMaxAttributesOption, Use::Parse, Kind::Limit, nullptr, nullptr},
    {"ZELIndentation", Use::Write, Kind::Count, nullptr, nullptr},
    {"ZELIndentationCharacter", Use::Write, Kind::Character, nullptr, nullptr},
    {"ZELSortAttributes", Use::Write, Kind::Boolean, nullptr, &ZELXMLWriteSettings::sortAttributes},
    {"ZELOmitXMLDeclaration", Use::Write, Kind::Boolean, nullptr, &ZELXMLWriteSettings::omitXMLDeclaration},
};

// The message in CheckValue spells this bound out as text, so the two have to change together.
constexpr uint32_t kMaxIndentation = 255;

HRESULT Bad(const std::string& text) { return ZELFail(ZEL_E_XML_BAD_OPTION, ZELUnicodeString(text)); }

// Copies `before` at once, so callers may pass the c_str() of a temporary string. With "unknown
// option " and the name Foo the message reads: unknown option "Foo".
HRESULT Quoted(const char* before, const ZELUnicodeString& what, const char* after)
{
    std::string text = before;
    text += '"';
    text += what.View();
    text += '"';
    text += after;
    return Bad(text);
}

// The pointer leads into the static table and stays valid; null means no option has exactly this
// name.
const Option* Find(const ZELUnicodeString& name)
{
    for (const Option& o : kOptions)
        if (name == o.name) return &o;
    return nullptr;
}

// Whether `value` is of the option's form: S_OK, or the failure naming the option.
HRESULT CheckValue(const Option& option, const ZELUnicodeString& value)
{
    std::string prefix = "option ";
    prefix += option.name;
    switch (option.kind) {
    case Kind::Boolean:
        if (value != "true" && value != "false") return Quoted((prefix + " takes true or false, not ").c_str(), value, "");
        break;
    case Kind::Count: {
        const std::string text(value.View());
        char* end = nullptr;
        const unsigned long n = text.empty() ? 0 : std::strtoul(text.c_str(), &end, 10);
        // The digit test is needed because strtoul alone would take " 7", "+7" or "7x". A number
        // too large for unsigned long comes back as ULONG_MAX and fails the range test; "007"
        // passes as 7.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || n > kMaxIndentation)
            return Quoted((prefix + " takes a whole number from 0 to 255, not ").c_str(), value, "");
        break;
    }
    case Kind::Character:
        if (value.GetLengthInChar() != 1) return Quoted((prefix + " takes exactly one character, not ").c_str(), value, "");
        break;
    case Kind::Limit: {
        uint32_t limit = 0;
        // Only the verdict counts here: `limit` is dropped, and ReadParse converts the value
        // again.
        if (!ZELOptionLists::ReadWholeNumber(value, kZELMostMaxAttributes, limit))
            return Quoted((prefix + " takes a whole number from 0 to " + std::to_string(kZELMostMaxAttributes) + ", not ").c_str(),
                          value, "");
        break;
    }
    }
    return S_OK;
}

// Finds each option of `use` in the lists and hands it to `apply`.
template <class Apply>
HRESULT Read(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values, Use use, Apply&& apply)
{
    if (names.Size() != values.Size())
        return Bad(std::to_string(names.Size()) + " option names but " + std::to_string(values.Size()) + " values");
    // These lists count from 1, so the last index is Size() itself.
    for (int i = 1; i <= names.Size(); ++i) {
        const Option* option = Find(names[i]);
        if (!option) return Quoted("unknown option ", names[i], "");
        // Tested before the value, so an option of the other operation is reported as such even
        // when its value is malformed too.
        if (option->use != use)
            return Quoted("option ", names[i], use == Use::Parse ? " is a Write option" : " is a Parse option");
        const ZELUnicodeString& value = values[i];
        HRESULT hr = CheckValue(*option, value);
        if (FAILED(hr)) return hr;
        // Reached only with a checked value, so `apply` need not report failure. A name given
        // twice is applied twice, and the later value wins.
        apply(*option, value);
    }
    return S_OK;
}

}  // namespace

void ZELXMLBuilderOptions::Names(ZELListValZELUnicodeString& names)
{
    names.RemoveAll();
    for (const Option& o : kOptions) names.Append(o.name);
}

HRESULT ZELXMLBuilderOptions::Check(const ZELUnicodeString& name, const ZELUnicodeString& value, bool& forWrite)
{
    // Gives the caller a defined answer for an unknown name; for a known one it is set before the
    // value is checked, so it holds even when that check fails.
    forWrite = false;
    const Option* option = Find(name);
    if (!option) return Quoted("unknown option ", name, "");
    forWrite = option->use == Use::Write;
    return CheckValue(*option, value);
}

HRESULT ZELXMLBuilderOptions::ReadParse(const ZELListValZELUnicodeString& names,
                                        const ZELListValZELUnicodeString& values, ZELXMLParseSettings& settings)
{
    // Starts from the defaults and is copied out only on success: a failure halfway leaves
    // `settings` untouched, and an option not listed gets its default, not the value `settings`
    // held before.
    ZELXMLParseSettings read;
    HRESULT hr = Read(names, values, Use::Parse, [&](const Option& o, const ZELUnicodeString& value) {
        // The result can be ignored, as CheckValue has already accepted this value with the same
        // bound.
        if (o.kind == Kind::Limit) (void)ZELOptionLists::ReadWholeNumber(value, kZELMostMaxAttributes, read.maxAttributes);
        else read.*o.parseFlag = value == "true";
    });
    if (SUCCEEDED(hr)) settings = read;
    return hr;
}

HRESULT ZELXMLBuilderOptions::ReadWrite(const ZELListValZELUnicodeString& names,
                                        const ZELListValZELUnicodeString& values, ZELXMLWriteSettings& settings)
{
    ZELXMLWriteSettings read;
    HRESULT hr = Read(names, values, Use::Write, [&](const Option& o, const ZELUnicodeString& value) {
        // Boolean rows are told by their pointer, then Count by its kind; whatever is left is
        // taken as the indentation character, so a further kind of write option needs its own
        // branch before that.
        if (o.writeFlag) read.*o.writeFlag = value == "true";
        else if (o.kind == Kind::Count) read.indentation = static_cast<uint32_t>(std::strtoul(value.CastToCharPtr(), nullptr, 10));
        else read.indentationCharacter = value;
    });
    if (SUCCEEDED(hr)) settings = read;
    return hr;
}
