// The document builder, the SAX reader and the pull reader give one verdict for one
// document and one set of settings: over every file of the DOM conformance suites and
// every fixture, with namespaces and without, with the external DTD read and not, and
// (builder and pull reader, which validate against the DTD) validating.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../ZELParseModes.h"
#include "ZELTestDocuments.h"

namespace {

using namespace ZELParseModes;
namespace fs = std::filesystem;

struct Variant {
    const char* name;
    Settings settings;
    std::vector<Mode> modes;
};

std::vector<Variant> Variants()
{
    const std::vector<Mode> all(std::begin(kModes), std::end(kModes));
    Settings plain, noNamespaces, withDTD, validating;
    noNamespaces.namespaces = false;
    withDTD.loadExternalDTD = true;
    validating.validate = true;
    validating.loadExternalDTD = true;
    return {{"defaults", plain, all},
            {"without namespaces", noNamespaces, all},
            {"with the external DTD", withDTD, all},
            {"validating", validating, {Mode::Builder, Mode::Pull}}};
}

std::vector<fs::path> Files()
{
    std::vector<fs::path> files = ZELDOMSuiteFiles(ZEL_DOM_TS_DIR);
    for (const fs::path& file : ZELFilesBelow(ZEL_FIXTURES_DIR)) files.push_back(file);
    return files;
}

TEST(ZELModesAgree, OnTheVerdictOfEveryDocument)
{
    const std::vector<fs::path> files = Files();
    ASSERT_GT(files.size(), 50u);
    for (const Variant& variant : Variants()) {
        for (const fs::path& file : files) {
            std::string verdicts;
            bool first = true, agree = true, passed = false;
            for (Mode mode : variant.modes) {
                const Outcome outcome = ParseFile(mode, file.string(), variant.settings);
                const bool ok = SUCCEEDED(outcome.hr);
                if (!first && ok != passed) agree = false;
                passed = first ? ok : passed;
                first = false;
                verdicts += std::string("\n  ") + NameOf(mode) + ": " + (ok ? "accepted" : outcome.message);
            }
            EXPECT_TRUE(agree) << file.string() << ", " << variant.name << ":" << verdicts;
        }
    }
}

}  // namespace
