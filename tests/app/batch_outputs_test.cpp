// A batch's cost and what it leaves: each output directory is listed a fixed
// number of times whatever the count of files (counted through the file
// layer, not timed), and what killed runs left there is swept once, sparing
// what is not the program's, not the user's, or still held by a running save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

#include "app/convert_png.h"
#include "platform/dos_files/file_faults.h"
#include "platform/dos_files/files.h"
#include "support/icon_scratch.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

struct Layout {
    const char* name;
    bool output_dir;
    bool unnamed; // the file system has unnamed temporary files
};

class BatchListings : public ::testing::TestWithParam<Layout> {};

int convert(PngConversion direction, const std::string& output_dir, const std::vector<std::string>& files,
            bool force = false) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    InputNames names = argument_names(files);
    const int status = convert_png_files({direction, output_dir, force, strict_rules}, names, out, err);
    std::fclose(out);
    std::fclose(err);
    return status;
}

TEST_P(BatchListings, TwoThousandFilesListEachOutputDirectoryOnce) {
    reset_file_faults();
    file_faults.no_unnamed_temporary = !GetParam().unnamed;
    ScratchDirectory folder;
    const std::string out = GetParam().output_dir ? folder.make_subdirectory("out") : "";
    const std::string icon = encoded_icon(IconImage{});
    std::vector<std::string> icons, pngs;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "i" + std::to_string(i);
        folder.write(name + ".ico", icon);
        icons.push_back(folder.file(name + ".ico"));
        pngs.push_back((out.empty() ? folder.path() : out) + "/" + name + ".png");
    }
    const long before = directory_listings;
    EXPECT_EQ(convert(PngConversion::ExportPng, out, icons), 0);
    EXPECT_EQ(directory_listings - before, 1);
    EXPECT_EQ(convert(PngConversion::ImportPng, out, pngs, true), 0);
    EXPECT_EQ(directory_listings - before, 2);
    reset_file_faults();
    for (const std::string& name : host_entries(out.empty() ? folder.path() : out))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, BatchListings,
                         ::testing::Values(Layout{"BesideTheInputs", false, true},
                                           Layout{"InAnOutputDirectory", true, true},
                                           Layout{"NamedTemporaries", true, false}),
                         [](const auto& layout) { return std::string(layout.param.name); });

TEST(BatchSweep, RemovesWhatKilledRunsLeftAndNothingElse) {
    ScratchDirectory folder;
    folder.write("a.ico", encoded_icon(IconImage{}));
    const std::string out = folder.make_subdirectory("out");
    struct Entry {
        const char* name;
        bool swept;
    };
    const Entry entries[] = {
        {".old.png.tmpAbC123", true},    // a killed run's, unheld
        {".a.png.tmpZZ9zz9", true},      // the very target's
        {".SAVED.PNG.tmp0Aa0Aa", true},  // a save's, in upper case
        {".held.png.tmpXyZ789", false},  // a save still running holds it
        {".notes.txt.tmpAbC123", false}, // not what the batch writes
        {".old.png.tmpAbC12", false},    // not the program's naming
        {".png.tmpAbC123", false},       // no name before the extension
        {"old.png.tmpAbC123", false},    // not hidden
    };
    for (const Entry& entry : entries) write_host_file(out + "/" + entry.name, "x");
    const int held = open((out + "/.held.png.tmpXyZ789").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(symlink("a.png", (out + "/.link.png.tmpAbC123").c_str()), 0);
    folder.make_subdirectory("out/.dir.png.tmpAbC123");

    EXPECT_EQ(convert(PngConversion::ExportPng, out, {folder.file("a.ico")}), 0);
    close(held);
    std::vector<std::string> kept = {".dir.png.tmpAbC123", ".link.png.tmpAbC123", "a.png"};
    for (const Entry& entry : entries)
        if (!entry.swept) kept.push_back(entry.name);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(host_entries(out), kept);
}

} // namespace
