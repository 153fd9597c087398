// A symbolic link where a conversion writes its output: without --force it
// is an existing output; with --force the link itself is replaced, never the
// file or directory it leads to, which may lie anywhere. Also the small
// wordings: a loop of links, an empty --output-dir.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "support/document_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace fs = std::filesystem;

namespace {

using program_test::run_plain;

// A loadable icon, so in the link tests the outcome hangs on what stands at the output path and
// not on the input.
std::string icon_text() {
    const auto file = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb,
                                                   icon_test::all_indices_pattern());
    return std::string(file.begin(), file.end());
}

struct LinkCase {
    const char* name;
    const char* leads_to; // relative to the output directory
    bool force;
};

// The links stand in out, so ../elsewhere leads to the sibling directory. The dangling pair
// matters because a check that follows links would find nothing there and take the name as free.
const LinkCase link_cases[] = {
    {"FileOutsideKept", "../elsewhere/victim.txt", false},
    {"FileOutsideForced", "../elsewhere/victim.txt", true},
    {"DirectoryKept", "../elsewhere", false},
    {"DirectoryForced", "../elsewhere", true},
    {"DanglingKept", "../elsewhere/nothing", false},
    {"DanglingForced", "../elsewhere/nothing", true},
};

class OutputLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OutputLink, IsAnExistingOutputOrIsReplacedItself) {
    const LinkCase& c = GetParam();
    ScratchDirectory folder;
    folder.make_subdirectory("out");
    const std::string elsewhere = folder.make_subdirectory("elsewhere");
    write_host_file(elsewhere + "/victim.txt", "precious");
    folder.write("x.ico", icon_text());
    // The target text is stored as given and need not exist, which makes the dangling cases
    // possible and lets the kept link be compared with leads_to below.
    fs::create_symlink(c.leads_to, folder.file("out/x.png"));
    std::vector<std::string> args = {"--export-png", "--output-dir", "out", "x.ico"};
    if (c.force) args.insert(args.begin(), "--force");
    const auto run = run_plain(folder.path(), args);
    std::error_code ignored;
    if (c.force) {
        EXPECT_EQ(run.status, 0) << run.err;
        // symlink_status looks at the entry itself; status would follow a surviving link to
        // victim.txt and report a regular file as well.
        EXPECT_EQ(fs::symlink_status(folder.file("out/x.png"), ignored).type(), fs::file_type::regular);
        // A PNG file starts with the byte 0x89, so the letters are at offsets 1 to 3.
        EXPECT_EQ(folder.read("out/x.png").substr(1, 3), "PNG");
    } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "pixolant: x.ico: " + folder.file("out/x.png") + " exists (--force replaces it)\n");
        EXPECT_EQ(fs::read_symlink(folder.file("out/x.png"), ignored), c.leads_to);
    }
    EXPECT_EQ(read_host_file(elsewhere + "/victim.txt"), "precious");
    // With or without --force, nothing may appear behind the link: no file called "nothing"
    // through the dangling one, no picture inside the directory.
    EXPECT_EQ(host_entries(elsewhere), std::vector<std::string>{"victim.txt"});
    // Also shows that no temporary file stays beside the output.
    EXPECT_EQ(host_entries(folder.file("out")), std::vector<std::string>{"x.png"});
}

INSTANTIATE_TEST_SUITE_P(Targets, OutputLink, ::testing::ValuesIn(link_cases),
                         [](const auto& test) { return std::string(test.param.name); });

// A loop of links says so in every tool, not "not found" here and "cannot be read" there.
TEST(SmallWordings, ALinkLoopReadsTheSameEverywhere) {
    ScratchDirectory folder;
    // The link leads to itself, so opening it can't end at a file and fails with the system's
    // error for too many links.
    fs::create_symlink("loop.ico", folder.file("loop.ico"));
    const auto check = run_plain(folder.path(), {"--check", "loop.ico"}, true);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, "loop.ico: too many levels of links\n"
                         "1 files: 1 too many levels of links; --lenient: 1 too many levels of links; "
                         "0 with a mask in use\n");
    const auto exported = run_plain(folder.path(), {"--export-png", "loop.ico"});
    EXPECT_EQ(exported.err, "pixolant: loop.ico: too many levels of links\n");
    const auto script = run_plain(folder.path(), {"--headless", "--script", "loop.ico"});
    EXPECT_EQ(script.status, 2);
    EXPECT_EQ(script.err, "pixolant: cannot read script 'loop.ico': too many levels of links\n");
}

TEST(SmallWordings, AnEmptyOutputDirIsAUsageError) {
    ScratchDirectory folder;
    folder.write("x.ico", icon_text());
    // Both spellings give an empty value: a separate empty argument, and an equals sign with
    // nothing after it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--export-png", "--output-dir", "", "x.ico"},
          std::vector<std::string>{"--export-png", "--output-dir=", "x.ico"}}) {
        const auto run = run_plain(folder.path(), args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "pixolant: --output-dir needs a directory name (an empty one names none)\n");
    }
    // Without a conversion option the complaint is about the missing option, even though the
    // directory name is empty here too.
    const auto without = run_plain(folder.path(), {"--output-dir", "", "x.ico"});
    EXPECT_EQ(without.err, "pixolant: --output-dir and --force need --export-png or --import-png\n");
    // x.ico alone remains, so the empty name was not taken as the current directory, where x.png
    // would have shown up.
    EXPECT_EQ(host_entries(folder.path()), std::vector<std::string>{"x.ico"});
}

} // namespace
