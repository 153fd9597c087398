// Accepting the save prompt with an empty field gives no name at all: the
// completed ".ICO" has no base name, which DOS cannot create and which would be
// a hidden file here. The save must fail and say so, and write nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos_files/files.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"

using namespace pixolant;

namespace fs = std::filesystem;
using namespace program_test;

namespace {

int entries_in(const fs::path& directory) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(directory))
        count += entry.path().extension() != ".png";
    return count;
}

TEST(UnnamedSave, AnEmptyNameAtTheSavePromptSavesNothing) {
    ScratchDirectory folder;
    auto run = run_headless(folder.path(), {"--no-mouse"},
                            "type c\nkey SPACE\nkey F3\nkey ENTER\nscreenshot s.png\n"
                            "key ESC\ntype y\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(entries_in(fs::path(folder.path())), 0);
    EXPECT_TRUE(
        text_shows(read_screenshot(fs::path(folder.path()) / "s.png"), 25, 46, 12, " ERROR: not saved"));
}

TEST(UnnamedSave, ANewFileNameMustHaveABaseName) {
    ScratchDirectory folder;
    const fs::path old_directory = fs::current_path();
    fs::current_path(fs::path(folder.path()));
    const FileHandle unnamed = open_for_writing(".ICO");
    const FileHandle named = open_for_writing("A.ICO");
    if (named != no_file) discard_file(named);
    fs::current_path(old_directory);
    EXPECT_EQ(unnamed, no_file);
    EXPECT_NE(named, no_file);
    EXPECT_EQ(entries_in(fs::path(folder.path())), 0);
}

} // namespace
