// The streaming writer's option table.
#include "ZELXMLPPWriterOptions.h"

#include <libxml/encoding.h>

#include "common/ZELOptionLists.h"

namespace {

// Turns the writer's two option lists into one settings value. Each entry of kOptions ties an
// accepted name to an Option, and the callback in Read switches on that to check the value and
// store it. Results gather in a local settings object that is copied out only when the whole read
// succeeds.
enum class Option { Indent, IndentText, Encoding, XmlDeclaration };

struct Entry {
    const char* name;
    Option option;
};

const Entry kOptions[] = {
    {"ZELIndent", Option::Indent},
    {"ZELIndentText", Option::IndentText},
    {"ZELEncoding", Option::Encoding},
    {"ZELXMLDeclaration", Option::XmlDeclaration},
};

bool KnownEncoding(const ZELUnicodeString& name)
{
    // The lookup below takes a C string and would stop at an embedded NUL, accepting "UTF-8"
    // followed by a NUL and other bytes.
    if (name.IsEmpty() || name.View().find('\0') != std::string_view::npos) return false;
    xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name.CastToCharPtr());
    if (!handler) return false;
    xmlCharEncCloseFunc(handler);
    return true;
}

}  // namespace

HRESULT ZELXMLPPWriterOptions::Read(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values,
                                    ZELXMLPPWriteSettings& settings)
{
    // Starts from the defaults, so an option that is not listed gets its default, not what the
    // caller's settings held before.
    ZELXMLPPWriteSettings read;
    HRESULT hr = ZELOptionLists::Read(
        names, values, kOptions, " for CreateXMLWriter", [&](const Entry& entry, const ZELUnicodeString& value) {
            switch (entry.option) {
            case Option::Indent: return ZELOptionLists::ReadBoolean(entry.name, value, read.indent);
            case Option::XmlDeclaration: return ZELOptionLists::ReadBoolean(entry.name, value, read.xmlDeclaration);
            case Option::IndentText:
                // A tab followed by a space passes; an empty value or "--" is refused.
                if (value.IsEmpty() || value.View().find_first_not_of(" \t") != std::string_view::npos)
                    return ZELOptionLists::BadValue(entry.name, "spaces and tabs, at least one", value);
                read.indentText = std::string(value.View());
                return S_OK;
            case Option::Encoding:
                if (!KnownEncoding(value)) return ZELOptionLists::BadValue(entry.name, "an encoding libxml2 knows", value);
                read.encoding = std::string(value.View());
                return S_OK;
            }
            return E_UNEXPECTED;
        });
    if (SUCCEEDED(hr)) settings = read;
    return hr;
}
