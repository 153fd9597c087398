// The options of --help against their two other descriptions: the man page's
// OPTIONS section and the README's table of options. An option added to the
// program and described in one place only fails here, and so does one that a
// description keeps after the program dropped it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/key_table.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using Options = std::set<std::string>;

std::string source_file(const std::string& name) {
    std::ifstream file(std::string(PIXOLANT_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Options matches(const std::string& text, const std::regex& pattern, std::size_t group = 0) {
    Options found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert((*it)[group].str());
    return found;
}

std::string help_text() {
    const ScratchDirectory folder;
    const auto run = program_test::run_plain(folder.path(), {"--help"});
    EXPECT_EQ(run.status, 0);
    return run.out;
}

// The options --help describes: the lines that begin with one.
Options help_options(const std::string& help) {
    return matches(help, std::regex(R"((^|\n)  (--[a-z][a-z0-9-]*))"), 2);
}

// Roff writes a minus as "\-".
std::string roff_plain(std::string text) {
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// The man page's entries: the tag line (.B or .BI) after each .TP of OPTIONS.
Options man_entries(const std::string& page) {
    const std::size_t start = page.find(".SH OPTIONS\n");
    if (start == std::string::npos) return {};
    const std::size_t end = page.find("\n.SH ", start + 1);
    const std::string section = roff_plain(page.substr(start, end - start));
    return matches(section, std::regex(R"(\n\.TP\n\.BI? (--[a-z][a-z0-9-]*))"), 1);
}

// The first column of the README's table of options.
Options readme_table(const std::string& readme) {
    std::istringstream lines(readme.substr(std::min(readme.find("| option | |\n"), readme.size())));
    Options found;
    std::string line;
    std::getline(lines, line); // the heading
    std::getline(lines, line); // its rule
    while (std::getline(lines, line) && line.starts_with("| ")) {
        const std::string first = line.substr(0, line.find(" | ", 1));
        found.merge(matches(first, std::regex(R"(`(--[a-z][a-z0-9-]*))"), 1));
    }
    return found;
}

std::string missing(const Options& wanted, const Options& present) {
    std::string names;
    for (const std::string& name : wanted)
        if (!present.contains(name)) names += " " + name;
    return names;
}

TEST(HelpOptions, EveryOptionHelpNamesIsOneItDescribes) {
    const std::string help = help_text();
    const Options described = help_options(help);
    EXPECT_TRUE(described.contains("--lenient") && described.contains("--version")) << help;
    EXPECT_EQ(missing(matches(help, std::regex("--[a-z][a-z0-9-]*")), described), "")
        << "named in the synopsis or a description, with no line of their own";
}

TEST(HelpOptions, TheManPageHasAnEntryForEachOptionOfHelpAndNoOther) {
    const Options help = help_options(help_text());
    const std::string page = source_file("data/pixolant.1");
    const Options entries = man_entries(page);
    EXPECT_EQ(missing(help, entries), "") << "in --help, no entry in the man page";
    EXPECT_EQ(missing(entries, help), "") << "an entry in the man page, not in --help";
    EXPECT_EQ(missing(matches(roff_plain(page), std::regex("--[a-z][a-z0-9-]*")), help), "")
        << "named in the man page, not in --help";
}

TEST(HelpOptions, TheReadmeTableHasEachOptionOfHelpAndNoOther) {
    const Options help = help_options(help_text());
    const Options table = readme_table(source_file("README.md"));
    EXPECT_EQ(missing(help, table), "") << "in --help, not in the README's table of options";
    EXPECT_EQ(missing(table, help), "") << "in the README's table of options, not in --help";
}

// The paragraph of keys is drawn from the key table: each key's words stand
// in it (wrapped anywhere), those of an option after the option's name, and no
// line of --help grows past 79 columns but the synopsis.
TEST(HelpOptions, TheParagraphOfKeysHasTheWordsOfEveryKeyOfTheTable) {
    const std::string help = help_text();
    const std::size_t start = help.find("Keys beyond the F-key list");
    ASSERT_NE(start, std::string::npos) << help;
    std::string paragraph = help.substr(start);
    std::istringstream lines(paragraph);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
    for (const TableKey& key : key_table()) {
        if (key.help_words == nullptr) continue;
        const std::size_t at = paragraph.find(key.help_words);
        EXPECT_NE(at, std::string::npos) << key.help_words;
        if (key.option == KeyOption::None || at == std::string::npos) continue;
        const std::string with = std::string("with ") + option_name(key.option) + " ";
        EXPECT_LT(paragraph.rfind(with, at), at) << key.help_words;
    }
}

} // namespace
