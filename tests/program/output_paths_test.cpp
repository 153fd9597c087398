// Output paths the user gives (the end screenshot, the script's screenshots
// and dumps) mean the directory the program was started in, also when a long
// command-line name made it change into the icon's directory first.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/icon_scratch.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace fs = std::filesystem;
using namespace program_test;

namespace {

TEST(OutputPaths, AreTakenFromTheStartDirectoryAfterALongIconName) {
    ScratchDirectory folder;
    const std::string icons = folder.make_subdirectory("a-directory-name-long-enough-to-move");
    write_icon_file(folder, "a-directory-name-long-enough-to-move/X.ICO", IconImage{});
    // A file of an output's name beside the icon must not be overwritten.
    write_host_file(icons + "/d.json", "keep");
    const auto run =
        run_headless(folder.path(),
                     {"--screenshot", "end.png", icons.substr(folder.path().size() + 1) + "/X.ICO"},
                     "dump d.json\nscreenshot s.png\nkey ESC\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* name : {"d.json", "s.png", "end.png"})
        EXPECT_TRUE(fs::exists(folder.file(name))) << name;
    EXPECT_EQ(host_entries(icons), (std::vector<std::string>{"X.ICO", "d.json"}));
    EXPECT_EQ(read_host_file(icons + "/d.json"), "keep");
    EXPECT_EQ(dump_field(folder.file("d.json"), "file_name"), "\"X.ICO\"");
}

} // namespace
