// The pull reader's option table.
#include "ZELXMLPPReaderOptions.h"

#include "common/ZELOptionLists.h"

namespace {

// One table pairs each option's name with a pointer to its bool member, and both directions run
// over it: Read sets members from texts, and Describe turns them back into texts. A boolean option
// added to the table is therefore read and listed alike, at its place in the table's order.
struct Entry {
    const char* name;
    bool ZELXMLPPReadSettings::* flag;
};

const Entry kOptions[] = {
    {"ZELNamespaces", &ZELXMLPPReadSettings::namespaces},
    {"ZELExpandEntities", &ZELXMLPPReadSettings::expandEntities},
    {"ZELValidate", &ZELXMLPPReadSettings::validate},
    {"ZELKeepWhitespace", &ZELXMLPPReadSettings::keepWhitespace},
    {"ZELLoadExternalDTD", &ZELXMLPPReadSettings::loadExternalDTD},
    {"ZELLoadExternalEntities", &ZELXMLPPReadSettings::loadExternalEntities},
};

}  // namespace

HRESULT ZELXMLPPReaderOptions::Read(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values,
                                    ZELXMLPPReadSettings& settings)
{
    // Reading into a fresh struct gives options that are not named their defaults, not what
    // settings held before: empty lists turn a validate of true back to false. On failure settings
    // stays untouched.
    ZELXMLPPReadSettings read;
    HRESULT hr = ZELOptionLists::Read(names, values, kOptions, " for CreateReader",
                                      [&](const Entry& entry, const ZELUnicodeString& value) {
                                          return ZELOptionLists::ReadBoolean(entry.name, value, read.*entry.flag);
                                      });
    if (SUCCEEDED(hr)) settings = read;
    return hr;
}

void ZELXMLPPReaderOptions::Describe(const ZELXMLPPReadSettings& settings, ZELListValZELUnicodeString& names,
                                     ZELListValZELUnicodeString& values)
{
    names.RemoveAll();
    values.RemoveAll();
    for (const Entry& entry : kOptions) {
        names.Append(entry.name);
        values.Append(ZELOptionLists::BooleanText(settings.*entry.flag));
    }
}
