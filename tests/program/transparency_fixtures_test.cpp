// The real icons that use their mask, loaded with --lenient --transparency and
// saved unchanged: the mask bytes come back exactly, and the palette and pixel
// bytes too unless loading approximated the colours; every tool followed by
// its undo gives the same file again. Skips where the collection is absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "document/edit_tools.h"
#include "document/icon_format.h"
#include "document/undo_history.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"
#include "support/shared_fixtures.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

namespace fs = std::filesystem;

const fs::path fixture_folder = icon_test::shared_fixtures("real-icons");

using Bytes = std::vector<std::uint8_t>;

// Reads at most icon_read_limit bytes. A shorter file ends the read early, so the buffer is cut to
// gcount; a file that can't be opened gives an empty vector.
Bytes read(const fs::path& icon) {
    std::ifstream in(icon, std::ios::binary);
    Bytes file(icon_read_limit);
    in.read(reinterpret_cast<char*>(file.data()), static_cast<long>(file.size()));
    file.resize(static_cast<std::size_t>(in.gcount()));
    return file;
}

// The size test comes first because mask_offset is only a valid position in a file of full length;
// the mask then counts as used when at least one of its bytes is non-zero.
bool mask_in_use(const Bytes& file) {
    return file.size() == icon_file_size &&
           std::any_of(file.begin() + mask_offset, file.end(), [](std::uint8_t b) { return b != 0; });
}

struct NamedTool {
    const char* name;
    std::function<void(IconImage&)> apply;
};

// Edits that the test wraps in an undo step. A tool may leave some pictures as they were: rolling
// a picture of a single colour, for example, changes nothing.
const NamedTool tools[] = {
    {"fill at (5, 9) with the screen ink", [](IconImage& image) { fill_area(image, 5, 9, screen_ink); }},
    {"fill at (0, 0) with colour 4", [](IconImage& image) { fill_area(image, 0, 0, 4); }},
    {"roll right", [](IconImage& image) { roll_picture(image, 1, 0); }},
    {"roll up", [](IconImage& image) { roll_picture(image, 0, -1); }},
    {"flip left-right", flip_left_right},
    {"flip top-bottom", flip_top_bottom},
    {"rotate", rotate_clockwise},
};

// Collects the masked icons afresh for each test, since GoogleTest builds a new fixture object
// every time, and skips the test when there are none. load_rules is shared state, so TearDown puts
// the strict rules back for the tests that follow.
class TransparencyFixtures : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::is_directory(fixture_folder)) GTEST_SKIP() << fixture_folder << " is absent";
        for (const fs::path& icon : icon_test::icon_files_in(fixture_folder))
            if (mask_in_use(read(icon))) icons.push_back(icon);
        if (icons.empty()) GTEST_SKIP() << "no masked icon in " << fixture_folder;
        load_rules = DecodeRules{true, true};
    }
    void TearDown() override {
        load_rules = strict_rules;
        reset_test_document();
    }
    std::vector<fs::path> icons;
};

// Each icon is decoded into the test document and encoded again. The mask must match the source
// file in every case; the palette and pixels are compared as bytes or as a decoded picture,
// depending on how the icon was loaded. The encoding made before the tools run then serves as the
// reference after each undo.
TEST_F(TransparencyFixtures, SavedUnchangedGiveBackTheirMaskAfterEveryToolAndItsUndo) {
    int exact = 0;
    int rewritten = 0;
    for (const fs::path& icon : icons) {
        SCOPED_TRACE(icon.filename().string());
        const Bytes file = read(icon);
        reset_test_document();
        const DecodeOutcome outcome = decode_icon(test_image(), file.data(), file.size(), load_rules);
        ASSERT_TRUE(outcome == DecodeOutcome::Loaded || outcome == DecodeOutcome::LoadedApproximated);
        const IconFileBytes saved = encode_icon(test_image());
        EXPECT_TRUE(std::equal(saved.begin() + mask_offset, saved.end(), file.begin() + mask_offset))
            << "mask bytes";
        // Palette E is read in its own colours and written as palette A, as
        // without the option; then the picture, not the bytes, must come back.
        const bool palette_kept = outcome == DecodeOutcome::Loaded && palette_letter(test_image().palette) != 'E' &&
                                  decode_icon_bytes(file.data(), file.size(), load_rules).recognised !=
                                      &palette_variants[4];
        if (palette_kept) {
            ++exact;
            // This range runs from the palette up to the mask, so together with the mask check
            // everything from palette_offset to the end of the file is compared.
            EXPECT_TRUE(std::equal(saved.begin() + palette_offset, saved.begin() + mask_offset,
                                   file.begin() + palette_offset))
                << "palette and pixel bytes";
        } else {
            ++rewritten;
            EXPECT_EQ(decode_icon_bytes(saved.data(), saved.size(), load_rules).image, test_picture())
                << "the picture as loaded";
        }
        for (const NamedTool& tool : tools) {
            SCOPED_TRACE(tool.name);
            const IconImage before = test_picture();
            // The history is given the picture on both sides of the edit, so the tool has to run
            // between begin_step and end_step.
            begin_step(test_image().history, test_picture());
            tool.apply(test_picture());
            end_step(test_image().history, test_picture());
            // Worked out before the undo, which puts the old picture back and would make the two
            // equal again.
            const bool changed = !(before == test_picture());
            EXPECT_EQ(undo_step(test_image().history, test_picture()), changed) << "a tool that changed nothing leaves no step";
            // Comparing the encoded file covers the mask as well as the colours, which matters for
            // the fill with screen_ink.
            EXPECT_EQ(encode_icon(test_image()), saved);
        }
    }
    // The exact split is only expected of a collection of this size: 93 + 11 = 104. With another
    // number of icons the checks on each icon still apply.
    if (icons.size() == 104) { // the collection its SOURCES.md describes
        EXPECT_EQ(exact, 93);
        EXPECT_EQ(rewritten, 11);
    }
    std::printf("[ fixtures, --lenient --transparency ] %zu masked icons, every mask kept: %d byte "
                "for byte, %d with the palette written anew (E as A, or approximated colours)\n",
                icons.size(), exact, rewritten);
}

// The program itself, as a user runs it from the menu entry: open, F3, quit.
TEST_F(TransparencyFixtures, TheProgramSavesEachByF3WithItsMaskBytes) {
    ScratchDirectory folder;
    int kept = 0;
    for (const fs::path& icon : icons) {
        SCOPED_TRACE(icon.filename().string());
        const Bytes file = read(icon);
        // Every icon goes under the same name, so this overwrites what the previous run saved.
        folder.write("ICON.ICO", std::string(file.begin(), file.end()));
        const auto run = program_test::run_headless(folder.path(), {"--lenient", "--transparency", "ICON.ICO"},
                                                    "key F3\nkey ESC\ntype Q\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string saved = read_host_file(folder.path() + "/ICON.ICO");
        // The size must be right before the comparison below, which steps to mask_offset and reads
        // as many bytes from the source as the saved file has left.
        ASSERT_EQ(saved.size(), icon_file_size);
        // Adds 1 for a match and 0 otherwise. The cast is needed where char is signed: a mask byte
        // of 255 would be read as -1 and never equal the source's 255.
        kept += std::equal(saved.begin() + mask_offset, saved.end(), file.begin() + mask_offset,
                           [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    }
    EXPECT_EQ(kept, static_cast<int>(icons.size())) << "every mask back byte for byte";
}

} // namespace
