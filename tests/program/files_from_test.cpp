// Input names from a list (`--files-from LIST`, `-` for standard input, NUL-
// separated with `--null`) for --check and both conversions: the names as
// listed, blanks and new lines included, empty entries passed over (up to
// 4,096 in a row), an entry over 4,096 bytes refused with status 2 after the
// names before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/icon_scratch.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using namespace program_test;

// Runs the real program in a scratch directory with a list of names and compares its status,
// output and error text to the letter. The fixture makes three icons and the out directory; a test
// writes its list beside them, starts the program through run_plain, or run_with_input for
// standard input, and reads out back with outputs_in to see what was exported.
std::vector<std::string> outputs_in(const ScratchDirectory& folder, const std::string& directory) {
    std::vector<std::string> names;
    for (const std::string& name : host_entries(folder.file(directory))) names.push_back(name);
    return names;
}

class FilesFrom : public ::testing::Test {
  protected:
    ScratchDirectory folder;
    void SetUp() override {
        folder.make_subdirectory("out");
        // A plain name, one with a blank and one with a new line. The third can be listed only
        // with --null, as a list of lines would split it in two.
        folder.write("a.ico", encoded_icon(IconImage{}));
        folder.write("b c.ico", encoded_icon(IconImage{}));
        folder.write("new\nline.ico", encoded_icon(IconImage{}));
    }
};

TEST_F(FilesFrom, TakesNamesOneALineOrNulSeparatedFromAFileOrStandardInput) {
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::string> args;
        bool from_standard_input;
        std::vector<std::string> outputs;
    };
    // The nul list needs its explicit length, since a string made from the bare literal would stop
    // at the first NUL: 12 bytes of name, a NUL, 7 bytes of name and two NULs make 22. Outputs are
    // given in the order outputs_in returns them, not in list order.
    const Case cases[] = {
        {"lines", "a.ico\n\nb c.ico\n", {"--files-from", "list"}, false, {"a.png", "b c.png"}},
        {"last line without its end", "a.ico\nb c.ico", {"--files-from", "list"}, false, {"a.png", "b c.png"}},
        {"nul", std::string("new\nline.ico\0b c.ico\0\0", 22), {"--null", "--files-from", "list"}, false,
         {"b c.png", "new\nline.png"}},
        {"standard input", "a.ico\n", {"--files-from", "-"}, true, {"a.png"}},
        {"arguments first", "b c.ico\n", {"a.ico", "--files-from", "list"}, false, {"a.png", "b c.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("list", c.list);
        // The cases share out, so files exported by the one before would be taken for this one's.
        for (const std::string& name : outputs_in(folder, "out")) std::remove(folder.file("out/" + name).c_str());
        std::vector<std::string> args = {"--export-png", "--output-dir", "out"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = c.from_standard_input ? run_with_input(folder.path(), args, folder.file("list"))
                                               : run_plain(folder.path(), args);
        EXPECT_EQ(run.status, 0) << run.err;
        // Empty entries must stay out of the total too: the first list has three entries and
        // reports 2 of 2.
        EXPECT_EQ(run.out, "exported " + std::to_string(c.outputs.size()) + " of " +
                               std::to_string(c.outputs.size()) + " files\n");
        EXPECT_EQ(outputs_in(folder, "out"), c.outputs);
    }
}

TEST_F(FilesFrom, EveryToolTakesAnEmptyListAsNoFiles) {
    folder.write("empty", "");
    const auto exported = run_plain(folder.path(), {"--export-png", "--files-from", "empty"});
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.out, "exported 0 of 0 files\n");
    const auto imported = run_plain(folder.path(), {"--import-png", "--null", "--files-from", "empty"});
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.out, "imported 0 of 0 files\n");
    const auto checked = run_plain(folder.path(), {"--check", "--files-from", "empty"});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out, "0 files: none; --lenient: none; 0 with a mask in use\n");
}

TEST_F(FilesFrom, AnEntryOverTheLimitEndsTheRunWithStatusTwoAfterTheNamesBefore) {
    std::string long_way; // 4,095 bytes that name a.ico
    // 2,045 times 2 bytes plus the 5 of a.ico make 4,095, which is accepted; with xy added the
    // entry has 4,097 and is refused.
    for (int i = 0; i < 2045; ++i) long_way += "./";
    long_way += "a.ico";
    folder.write("list", "b c.ico\n" + long_way + "\n" + long_way + "xy\na.ico\n");
    const auto checked = run_plain(folder.path(), {"--check", "--files-from", "list"});
    EXPECT_EQ(checked.status, 2);
    EXPECT_EQ(checked.out, "b c.ico: loads with palette A; --lenient: the same\n" + long_way +
                               ": loads with palette A; --lenient: the same\n"
                               "2 files: 2 load; --lenient: 2 load; 0 with a mask in use\n");
    EXPECT_EQ(checked.err, "pixolant: --files-from list: entry 3 is longer than 4096 bytes\n");

    // The total counts neither the refused third entry nor the a.ico after it. The long path is
    // exported as plain a.png.
    const auto exported = run_plain(folder.path(), {"--export-png", "--output-dir", "out", "--files-from", "list"});
    EXPECT_EQ(exported.status, 2);
    EXPECT_EQ(exported.out, "exported 2 of 2 files\n");
    EXPECT_EQ(exported.err, "pixolant: --files-from list: entry 3 is longer than 4096 bytes\n");
    EXPECT_EQ(outputs_in(folder, "out"), (std::vector<std::string>{"a.png", "b c.png"}));
}

// An endless list of separators (--null over /dev/zero) ends as an endless
// line does; up to the bound, empty entries are passed over as ever.
TEST_F(FilesFrom, EmptyEntriesInARowEndTheRunWithStatusTwoAtTheirBound) {
    // This input never ends, so a program that read the whole list before starting work would not
    // return.
    const auto endless = run_with_input(folder.path(), {"--check", "--null", "--files-from", "-"}, "/dev/zero");
    EXPECT_EQ(endless.status, 2);
    EXPECT_EQ(endless.out, "0 files: none; --lenient: none; 0 with a mask in use\n");
    EXPECT_EQ(endless.err, "pixolant: --files-from -: over 4096 empty entries in a row up to entry 4097\n");

    // a.ico, its separator, then 4,097 empty entries
    folder.write("list", std::string(4096, '\0') + "a.ico" + std::string(4098, '\0') + "b c.ico");
    // The leading empty entries are 1 to 4096, just within the bound, and a.ico is 4097. A name
    // starts the count afresh, so it takes the next 4,097 empty ones, 4098 to 8194, to pass the
    // bound. b c.ico comes after the stop and is not exported.
    const auto bounded = run_plain(folder.path(), {"--export-png", "--output-dir", "out", "--null", "--files-from", "list"});
    EXPECT_EQ(bounded.status, 2);
    EXPECT_EQ(bounded.out, "exported 1 of 1 files\n");
    EXPECT_EQ(bounded.err, "pixolant: --files-from list: over 4096 empty entries in a row up to entry 8194\n");
    EXPECT_EQ(outputs_in(folder, "out"), std::vector<std::string>{"a.png"});
}

TEST_F(FilesFrom, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // This test writes no file called list, so the second case must be refused for its lack of a
    // mode, not for the absent file. The out of the last case is the directory from SetUp.
    const Case cases[] = {
        {{"--null", "--check", "a.ico"}, "pixolant: --null needs --files-from\n"},
        {{"--files-from", "list"}, "pixolant: --files-from needs --check, --export-png or --import-png\n"},
        {{"--check", "--files-from", ""}, "pixolant: --files-from needs a file name ('-' for standard input)\n"},
        {{"--check", "--files-from", "missing"}, "pixolant: --files-from missing: not found\n"},
        {{"--export-png", "--files-from", "out"}, "pixolant: --files-from out: not a regular file\n"},
    };
    for (const Case& c : cases) {
        const auto run = run_plain(folder.path(), c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
