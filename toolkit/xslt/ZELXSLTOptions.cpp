// The options of a transformer: names, values and what they set.
#include "ZELXSLTOptions.h"

#include <libxml/encoding.h>
#include <libxslt/xslt.h>

#include <cstdlib>

#include "ZELError.h"
#include "common/ZELXMLResults.h"

namespace {

// Selects the check Set applies to a value. Choice and Encoding both store a string, but Choice
// accepts only the entries of a fixed list while Encoding asks libxml2.
enum class Kind { Number, Choice, Boolean, Encoding };

// The null ends the list for the loops in Set and Listed, which have no count. The empty entry
// makes "" an accepted value, so a client can take an override back.
const char* const kMethods[] = {"", "xml", "html", "text", nullptr};
const char* const kYesNo[] = {"", "yes", "no", nullptr};

// One row of the table. Just one of the three member pointers is set: Get goes by whichever is
// non-null, Set by `kind`, so the two must agree or Set would go through a null member pointer.
// The bounds are inclusive and read for Number only; `choices` must be non-null for Choice.
struct Option {
    const char* name;
    Kind kind;
    int ZELXSLTSettings::* number = nullptr;
    std::string ZELXSLTSettings::* text = nullptr;
    bool ZELXSLTSettings::* flag = nullptr;
    int minimum = 0;
    int maximum = 0;
    const char* const* choices = nullptr;
};

// The template depth bounds the C stack a transformation takes: this many levels fit the
// 8 MB stack of an ordinary thread (under AddressSanitizer too); more could overflow it.
constexpr int kDeepestTemplates = 10000;

// Rows are filled by position, so a new field in the middle of Option shifts them all. Names
// reports the options in this order.
const Option kOptions[] = {
    {"ZELMaxTemplateDepth", Kind::Number, &ZELXSLTSettings::maxTemplateDepth, nullptr, nullptr, 1, kDeepestTemplates},
    {"ZELMaxVariables", Kind::Number, &ZELXSLTSettings::maxVariables, nullptr, nullptr, 1, 1000000},
    {kZELMaxAttributesOption, Kind::Number, &ZELXSLTSettings::maxAttributes, nullptr, nullptr, 0,
     static_cast<int>(kZELMostMaxAttributes)},
    {"ZELOutputMethod", Kind::Choice, nullptr, &ZELXSLTSettings::outputMethod, nullptr, 0, 0, kMethods},
    {"ZELOutputIndent", Kind::Choice, nullptr, &ZELXSLTSettings::outputIndent, nullptr, 0, 0, kYesNo},
    {"ZELOutputEncoding", Kind::Encoding, nullptr, &ZELXSLTSettings::outputEncoding},
    {"ZELOutputOmitXMLDeclaration", Kind::Choice, nullptr, &ZELXSLTSettings::outputOmitXMLDeclaration, nullptr, 0, 0,
     kYesNo},
    {"ZELParametersAreXPath", Kind::Boolean, nullptr, nullptr, &ZELXSLTSettings::parametersAreXPath},
    {"ZELLoadExternalDTD", Kind::Boolean, nullptr, nullptr, &ZELXSLTSettings::loadExternalDTD},
    {"ZELLoadExternalEntities", Kind::Boolean, nullptr, nullptr, &ZELXSLTSettings::loadExternalEntities},
    {"ZELAllowFileWrite", Kind::Boolean, nullptr, nullptr, &ZELXSLTSettings::allowFileWrite},
    {"ZELAllowNetwork", Kind::Boolean, nullptr, nullptr, &ZELXSLTSettings::allowNetwork},
};

// The result points into the static table, so it stays valid and nobody frees it. Null means no
// such option.
const Option* Find(const ZELUnicodeString& name)
{
    for (const Option& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

HRESULT Unknown(const ZELUnicodeString& name)
{
    return ZELFail(ZEL_E_XML_BAD_OPTION, ZELUnicodeString("unknown option \"").Append(name).Append("\""));
}

// `takes` completes the sentence: a bad ZELOutputIndent gives: option ZELOutputIndent takes yes or
// no (empty: the stylesheet's), not "maybe".
HRESULT Refused(const Option& option, const ZELUnicodeString& value, const std::string& takes)
{
    std::string text = "option ";
    text += option.name;
    text += " takes " + takes + ", not \"";
    text += value.View();
    text += '"';
    return ZELFail(ZEL_E_XML_BAD_OPTION, ZELUnicodeString(text));
}

std::string Listed(const char* const* choices)
{
    std::string text;
    for (const char* const* c = choices; *c; ++c) {
        // The empty entry would show as nothing between two separators; the suffix after the loop
        // describes it instead.
        if (!**c) continue;
        // Looks one entry ahead: a null there means this is the last one. For kMethods, html is
        // followed by text and gets ", ", text is followed by null and gets " or ", which makes
        // "xml, html or text".
        if (!text.empty()) text += c[1] ? ", " : " or ";
        text += *c;
    }
    return text + " (empty: the stylesheet's)";
}

bool ReadNumber(const std::string& text, int minimum, int maximum, int& number)
{
    // Nine digits at most keep the value within 999999999, so neither strtol nor the cast to int
    // can overflow, and the largest maximum in the table, 100000000, still fits. Signs and spaces
    // are refused, leading zeros count as digits: "007" is 7, but "0000000001" is refused for its
    // length.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < minimum || value > maximum) return false;
    number = static_cast<int>(value);
    return true;
}

bool KnownEncoding(const std::string& name)
{
    xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name.c_str());
    if (!handler) return false;
    // The lookup may have opened a converter for this handler; closing it keeps a mere check from
    // leaking it.
    xmlCharEncCloseFunc(handler);
    return true;
}

}  // namespace

ZELXSLTSettings::ZELXSLTSettings()
    : maxTemplateDepth(xsltMaxDepth), maxVariables(xsltMaxVars), maxAttributes(kZELDefaultMaxAttributes)
{
}

void ZELXSLTOptions::Names(ZELListValZELUnicodeString& names)
{
    names.RemoveAll();
    for (const Option& option : kOptions) names.Append(option.name);
}

HRESULT ZELXSLTOptions::Get(const ZELXSLTSettings& settings, const ZELUnicodeString& name, ZELUnicodeString& value)
{
    // Cleared first, so an unknown name leaves an empty value and not the caller's old one.
    value = ZELUnicodeString();
    const Option* option = Find(name);
    if (!option) return Unknown(name);
    if (option->number) value = ZELUnicodeString(std::to_string(settings.*option->number));
    else if (option->text) value = ZELUnicodeString(settings.*option->text);
    else value = settings.*option->flag ? "true" : "false";
    return S_OK;
}

HRESULT ZELXSLTOptions::Set(ZELXSLTSettings& settings, const ZELUnicodeString& name, const ZELUnicodeString& value)
{
    const Option* option = Find(name);
    if (!option) return Unknown(name);
    // Each case checks this text in full before it assigns, which is why a refused value leaves
    // the settings as they were.
    const std::string text(value.View());
    switch (option->kind) {
    case Kind::Number: {
        int number = 0;
        if (!ReadNumber(text, option->minimum, option->maximum, number))
            return Refused(*option, value,
                           "a whole number from " + std::to_string(option->minimum) + " to " +
                               std::to_string(option->maximum));
        settings.*option->number = number;
        return S_OK;
    }
    case Kind::Choice:
        for (const char* const* c = option->choices; *c; ++c) {
            // An exact comparison, case included: "XML" is refused. "" matches the first entry and
            // clears the override.
            if (text == *c) {
                settings.*option->text = text;
                return S_OK;
            }
        }
        return Refused(*option, value, Listed(option->choices));
    case Kind::Encoding:
        // Empty means no override, so it is not looked up as an encoding name.
        if (!text.empty() && !KnownEncoding(text))
            return Refused(*option, value, "an encoding name libxml2 knows (empty: the stylesheet's)");
        settings.*option->text = text;
        return S_OK;
    case Kind::Boolean:
        if (text != "true" && text != "false") return Refused(*option, value, "true or false");
        settings.*option->flag = text == "true";
        return S_OK;
    }
    // Every case above returns, so only a Kind without a case of its own gets here.
    return E_UNEXPECTED;
}
