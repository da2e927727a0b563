// How a test's implementation attributes become document builder options.
//
// The suite names six choices of a DOM implementation (namespaceAware, validating,
// expandEntityReferences, coalescing, ignoringElementContentWhitespace, and the
// binding's signed and hasNullString). A test lists the ones it depends on; the runner
// must then parse its document with a builder that makes exactly that choice, or skip
// the test with the reason. Each choice is either an option of the builder (given the
// value the test needs), or fixed: the builder, or our binding, always behaves one way.
//
// Usage: BuilderOptionPlan plan; plan.Init(builder); then per test
// plan.Plan(required, names, values, inForce, reason).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ZELBuilder.h"
#include "ZELListValZELUnicodeString.h"

struct ImplementationChoice {
    const char* attribute;   // the suite's name
    const char* option;      // the builder option that makes it, or null when fixed
    const char* whenTrue;    // the option's value for "true" (when an option)
    const char* whenFalse;   // the option's value for "false"
    const char* byDefault;   // the value in force when the test says nothing
    const char* fixedReason; // for a fixed choice: why the other value cannot be had
};

class BuilderOptionPlan {
public:
    // Reads the options the builder supports. A choice whose option the builder does
    // not list counts as fixed at its default.
    HRESULT Init(const ZELIXMLDOMDocumentBuilder_var& builder);

    // Builds the option lists for a test that requires `required` (attribute name to
    // "true" or "false") and fills `inForce` with every choice's value for the test.
    // False, with the reason, when a required choice cannot be made.
    bool Plan(const std::map<std::string, std::string>& required, ZELListValZELUnicodeString& names,
              ZELListValZELUnicodeString& values, std::map<std::string, std::string>& inForce,
              std::string& reason) const;

    // One line per choice: how the runner makes it (for --describe-options).
    std::vector<std::string> Describe() const;

    // The options given to every parse, whatever the test: the external DTD subset of
    // the suite's documents is read, so their attribute defaults and declarations are
    // in the tree.
    const std::vector<std::pair<std::string, std::string>>& BaseOptions() const { return base_; }

private:
    bool Supported(const char* option) const;

    std::vector<std::string> supported_;
    std::vector<std::pair<std::string, std::string>> base_;
};
