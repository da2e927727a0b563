// zelxmltrace(1) against --help: the same commands, the same options with the same
// values, every toolkit option --help names; and what --version prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ZELToolRun.h"
#include "ZELXMLVersion.h"

namespace {

using namespace ZELToolTest;

// The lines of `text` from the one equal to (or, for --help, starting with) `heading`
// to the next heading: a man page's next ".SH", or a blank line of --help.
std::vector<std::string> Section(const std::string& text, const std::string& heading)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!inside) {
            inside = line.rfind(heading, 0) == 0;
            continue;
        }
        if (line.empty() || line.rfind(".SH", 0) == 0) break;
        lines.push_back(line);
    }
    return lines;
}

// A man page's tag line (".BI \-\-detail " FLAGS"") as --help writes its label
// ("--detail FLAGS").
std::string TagAsLabel(std::string tag)
{
    tag = std::regex_replace(tag, std::regex(R"(^\.[A-Z]+ ?)"), "");
    tag = std::regex_replace(tag, std::regex(R"(\\-)"), "-");
    tag.erase(std::remove(tag.begin(), tag.end(), '"'), tag.end());
    tag = std::regex_replace(tag, std::regex(" +"), " ");
    tag = std::regex_replace(tag, std::regex(" ,"), ",");
    return std::regex_replace(tag, std::regex("^ | $"), "");
}

// The tags of a man page section's .TP entries, as labels.
std::multiset<std::string> ManEntries(const std::string& page, const std::string& section)
{
    std::multiset<std::string> entries;
    const std::vector<std::string> lines = Section(page, ".SH " + section);
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == ".TP") entries.insert(TagAsLabel(lines[i + 1]));
    return entries;
}

// The labels of --help's options: each entry's words before its text, which two blanks
// at least part from them.
std::multiset<std::string> HelpOptions(const std::string& help)
{
    std::multiset<std::string> labels;
    for (const std::string& line : Section(help, "options"))
        if (line.rfind("  -", 0) == 0) labels.insert(line.substr(2, line.find("  ", 2) - 2));
    return labels;
}

// The commands of --help's usage lines with their operands ("xpath FILE EXPR").
std::multiset<std::string> HelpCommands(const std::string& help)
{
    std::multiset<std::string> commands;
    const std::regex usage(R"(^(usage: |       )zelxmltrace (.*) \[options\]$)");
    std::istringstream in(help);
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, match, usage)) commands.insert(match[2]);
    return commands;
}

std::set<std::string> ToolkitOptionNames(const std::string& text)
{
    std::set<std::string> names;
    const std::regex name(R"(\bZEL[A-Z][A-Za-z]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

class ZelXmlTraceManPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        page_ = ReadFile(ZEL_MAN_PAGE);
        const ToolRun run = RunTool(dir_.Path(), {"--help"});
        ASSERT_EQ(run.status, 0) << run.err;
        help_ = run.out;
    }

    ScratchDir dir_;
    std::string page_;
    std::string help_;
};

TEST_F(ZelXmlTraceManPage, ListsTheOptionsAndCommandsOfHelp)
{
    const std::multiset<std::string> options = HelpOptions(help_);
    ASSERT_GE(options.size(), 10u) << help_;
    EXPECT_EQ(ManEntries(page_, "OPTIONS"), options);
    EXPECT_EQ(ManEntries(page_, "COMMANDS"), HelpCommands(help_));
}

TEST_F(ZelXmlTraceManPage, NamesEveryToolkitOptionHelpNames)
{
    const std::set<std::string> named = ToolkitOptionNames(help_);
    ASSERT_FALSE(named.empty());
    const std::set<std::string> inPage = ToolkitOptionNames(page_);
    for (const std::string& name : named) EXPECT_TRUE(inPage.count(name)) << name;
}

TEST(ZelXmlTraceVersion, PrintsTheToolkitsVersionAndTheXMLLibrariesItRunsOn)
{
    ScratchDir dir;
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--version"}, {"dom", "--version"}}) {
        const ToolRun run = RunTool(dir.Path(), arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, std::string("zelxmltrace (ZELXMLDebug) ") + ZELXMLToolkitVersion() + "\nlibxml2 " +
                               ZELXMLLibxml2Version() + "\nlibxslt " + ZELXMLLibxsltVersion() + "\n");
    }
    EXPECT_STREQ(ZELXMLToolkitVersion(), ZEL_PROJECT_VERSION);
    EXPECT_TRUE(std::regex_match(std::string(ZELXMLLibxml2Version()), std::regex(R"(2\.\d+\.\d+)")))
        << ZELXMLLibxml2Version();
    EXPECT_TRUE(std::regex_match(std::string(ZELXMLLibxsltVersion()), std::regex(R"(1\.\d+\.\d+)")))
        << ZELXMLLibxsltVersion();
}

}  // namespace
