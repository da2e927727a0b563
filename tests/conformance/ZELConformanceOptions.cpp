// The suite's implementation choices mapped to builder options, and the option plan for each test.
#include "ZELConformanceOptions.h"

#include <algorithm>

namespace {

// Every choice the suite names, and how this runner makes it with the toolkit's
// document builder. `option` null: the choice is fixed at `byDefault`.
const ImplementationChoice kChoices[] = {
    {"namespaceAware", "ZELNamespaces", "true", "false", "true", "the builder has no ZELNamespaces option"},
    {"validating", "ZELValidate", "true", "false", "false", "the builder has no ZELValidate option"},
    {"expandEntityReferences", "ZELExpandEntities", "true", "false", "false",
     "the builder has no ZELExpandEntities option"},
    {"coalescing", "ZELCoalescing", "true", "false", "false", "the builder has no ZELCoalescing option"},
    // Ignoring element content whitespace is keeping none of it.
    {"ignoringElementContentWhitespace", "ZELKeepWhitespace", "false", "true", "false",
     "the builder has no ZELKeepWhitespace option"},
    // Properties of our binding rather than of the builder.
    {"signed", nullptr, nullptr, nullptr, "false",
     "the binding's offsets, counts and node list indexes are unsigned (uint32_t): a negative value cannot be "
     "passed"},
    {"hasNullString", nullptr, nullptr, nullptr, "false",
     "the binding's strings have no null distinct from the empty string"},
};

}  // namespace

HRESULT BuilderOptionPlan::Init(const ZELIXMLDOMDocumentBuilder_var& builder)
{
    supported_.clear();
    base_.clear();
    // The suite's documents declare attribute defaults and entities in their external
    // DTD subset (staff.dtd beside them), which the builder reads only when asked.
    base_.emplace_back("ZELLoadExternalDTD", "true");
    ZELListValZELUnicodeString names;
    HRESULT hr = builder->GetSupportedOptions(names);
    if (FAILED(hr)) return hr;
    for (int i = 1; i <= names.Size(); ++i) supported_.emplace_back(names[i].CastToCharPtr());
    return S_OK;
}

bool BuilderOptionPlan::Supported(const char* option) const
{
    return option && std::find(supported_.begin(), supported_.end(), option) != supported_.end();
}

bool BuilderOptionPlan::Plan(const std::map<std::string, std::string>& required, ZELListValZELUnicodeString& names,
                             ZELListValZELUnicodeString& values, std::map<std::string, std::string>& inForce,
                             std::string& reason) const
{
    names.RemoveAll();
    values.RemoveAll();
    inForce.clear();
    for (const auto& [attribute, value] : required) {
        bool known = false;
        for (const ImplementationChoice& choice : kChoices) known = known || attribute == choice.attribute;
        if (!known) {
            reason = "unknown implementation attribute " + attribute;
            return false;
        }
    }
    for (const auto& [option, value] : base_) {
        names.Append(ZELUnicodeString(option));
        values.Append(ZELUnicodeString(value));
    }
    for (const ImplementationChoice& choice : kChoices) {
        auto asked = required.find(choice.attribute);
        std::string wanted = asked != required.end() ? asked->second : choice.byDefault;
        if (Supported(choice.option)) {
            names.Append(ZELUnicodeString(choice.option));
            values.Append(ZELUnicodeString(wanted == "true" ? choice.whenTrue : choice.whenFalse));
        } else if (wanted != choice.byDefault) {
            reason = std::string(choice.attribute) + "=" + wanted + ": " + choice.fixedReason;
            return false;
        }
        inForce[choice.attribute] = wanted;
    }
    return true;
}

std::vector<std::string> BuilderOptionPlan::Describe() const
{
    std::vector<std::string> lines;
    for (const auto& [option, value] : base_) lines.push_back("always: " + option + " = " + value);
    for (const ImplementationChoice& choice : kChoices) {
        std::string line = std::string(choice.attribute) + ": ";
        if (Supported(choice.option))
            line += std::string("option ") + choice.option + " (true -> " + choice.whenTrue + ", false -> " +
                    choice.whenFalse + "), default " + choice.byDefault;
        else
            line += std::string("fixed at ") + choice.byDefault + " (" + choice.fixedReason + ")";
        lines.push_back(line);
    }
    return lines;
}
