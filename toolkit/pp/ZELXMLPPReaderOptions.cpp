// The pull reader's option table.
#include "ZELXMLPPReaderOptions.h"

#include <string>

#include "common/ZELOptionLists.h"

namespace {

// A row uses one of the two member pointers: with count null it is a Boolean reached through flag,
// otherwise a whole number and flag is null. Read and Describe test count before touching flag, so
// a number row never dereferences the null one.
struct Entry {
    const char* name;
    bool ZELXMLPPReadSettings::* flag;
    uint32_t ZELXMLPPReadSettings::* count = nullptr;  // a whole number instead
};

// The row order is the order in which Describe reports the options. Read and Describe both work
// from this table, so a new option needs a settings field and a row here, and no further branch if
// it is a Boolean.
const Entry kOptions[] = {
    {"ZELNamespaces", &ZELXMLPPReadSettings::namespaces},
    {"ZELExpandEntities", &ZELXMLPPReadSettings::expandEntities},
    {"ZELValidate", &ZELXMLPPReadSettings::validate},
    {"ZELKeepWhitespace", &ZELXMLPPReadSettings::keepWhitespace},
    {"ZELLoadExternalDTD", &ZELXMLPPReadSettings::loadExternalDTD},
    {"ZELLoadExternalEntities", &ZELXMLPPReadSettings::loadExternalEntities},
    {kZELMaxAttributesOption, nullptr, &ZELXMLPPReadSettings::maxAttributes},
};

}  // namespace

HRESULT ZELXMLPPReaderOptions::Read(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values,
                                    ZELXMLPPReadSettings& settings)
{
    // Parsing starts from the defaults, so an option that is not named gets its default and not
    // the value settings held before the call.
    ZELXMLPPReadSettings read;
    HRESULT hr = ZELOptionLists::Read(names, values, kOptions, " for CreateReader",
                                      [&](const Entry& entry, const ZELUnicodeString& value) {
                                          if (!entry.count)
                                              return ZELOptionLists::ReadBoolean(entry.name, value, read.*entry.flag);
                                          if (ZELOptionLists::ReadWholeNumber(value, kZELMostMaxAttributes, read.*entry.count))
                                              return S_OK;
                                          // The message takes its upper bound from the constant
                                          // used in the check, so the two cannot drift apart.
                                          const std::string expected =
                                              "a whole number from 0 to " + std::to_string(kZELMostMaxAttributes);
                                          return ZELOptionLists::BadValue(entry.name, expected.c_str(), value);
                                      });
    // On failure the caller's settings stay as they were, even if earlier options in the list were
    // read.
    if (SUCCEEDED(hr)) settings = read;
    return hr;
}

void ZELXMLPPReaderOptions::Describe(const ZELXMLPPReadSettings& settings, ZELListValZELUnicodeString& names,
                                     ZELListValZELUnicodeString& values)
{
    // Both lists are emptied first because name and value are paired by index.
    names.RemoveAll();
    values.RemoveAll();
    for (const Entry& entry : kOptions) {
        names.Append(entry.name);
        if (entry.count) values.Append(std::to_string(settings.*entry.count).c_str());
        else values.Append(ZELOptionLists::BooleanText(settings.*entry.flag));
    }
}
