/*
 * Runs load_icon, save_icon and show_icon against real files in a scratch directory and checks
 * what they leave in the picture, the palette variant, the file name, the status line and on disk.
 * A test puts a name into the global editor.FileName, prepares a file or the test document, makes
 * the call and reads the results back from the same globals. Loads answer 1 or 0, while saves are
 * judged by their message, the change mark and the bytes written. Because the editor, the display
 * and the file faults are shared state, the fixture resets them around a test.
 */
#include "app/load_save.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/program_state.h"
#include "platform/devices/display.h"
#include "platform/dos_files/file_faults.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "support/document_icon_bytes.h"
#include "support/editsave_icons.h"
#include "support/editsave_screen.h"
#include "support/icon_scratch.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// This pixel reads 8 on a rebuilt screen, so a 0 written here shows afterwards whether a load or
// save rebuilt it.
constexpr int marker_x = 628;
constexpr int marker_y = 6;

class IconFilesTest : public ::testing::Test {
  protected:
    // As the current directory it also catches the relative names that tests hand straight to
    // remove, mkdir and mkfifo.
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};

    void SetUp() override {
        reset_program_state(false);
        reset_test_document();
        // A fatal failure here makes googletest skip the test body, so no test runs on a screen
        // that was not set up.
        ASSERT_EQ(set_up_screen(), 16);
    }
    // The faults are global and would otherwise reach the next test; TearDown runs even when an
    // assertion ended the body early.
    void TearDown() override { reset_file_faults(); }

    // strcpy checks no length, so a name must fit FileName with its terminator; the longest one
    // passed here has 32 characters.
    static void name(const char* file_name) { std::strcpy(editor.FileName, file_name); }
    static void disturb_screen() { display.pixels[marker_y][marker_x] = 0; }
    // Messages start at row 25, column 46; colour 12 marks refusals and warnings, 10 a finished
    // save.
    static bool message_shown(int colour, const char* message) {
        return text_shows(25, 46, colour, message);
    }
    // A picture and variant that a refused load must leave as they were.
    void prepare_untouched_state() {
        test_picture() = patterned_image();
        // standard_file() is encoded with variant A, so starting from B reveals a refused load
        // that still switched the variant.
        test_image().palette = {&variant_b, {}};
        before = test_picture();
    }
    // Needs prepare_untouched_state() first, which fills the copy compared here. The variant is
    // compared by address, not by its colours.
    void expect_untouched_state() const {
        EXPECT_TRUE(same_image(test_picture(), before));
        EXPECT_EQ(test_image().palette.variant, &variant_b);
    }

    IconImage before{};
};

// --- Loading ---

TEST_F(IconFilesTest, LoadsAFileAndLeavesColor1ForShowIcon) {
    const IconImage picture = patterned_image();
    scratch.write("TEST.ICO", encoded_icon(picture, variant_b));
    // A value set beforehand shows that loading alone does not touch color1; it is show_icon that
    // sets it, to the last colour painted.
    editor.color1 = 3;
    name("TEST.ICO");
    EXPECT_EQ(load_icon(test_document()), 1);
    EXPECT_TRUE(same_image(test_picture(), picture));
    EXPECT_EQ(test_image().palette.variant, &variant_b);
    EXPECT_EQ(editor.color1, 3);
    EXPECT_TRUE(status_border_shown()) << "no message on the status line";
}

TEST_F(IconFilesTest, CompletesANameWithoutExtensionAndKeepsAnyOther) {
    const IconImage picture = patterned_image();
    // Both files hold the same bytes, so the picture cannot tell which one was read; the name left
    // in FileName does.
    scratch.write("TEST.ICO", encoded_icon(picture, variant_a));
    scratch.write("TEST.BMP", encoded_icon(picture, variant_a));
    name("TEST");
    EXPECT_EQ(load_icon(test_document()), 1);
    EXPECT_STREQ(editor.FileName, "TEST.ICO");

    // With TEST.ICO gone, a load that swapped the extension of TEST.BMP would find no file.
    std::remove("TEST.ICO");
    name("TEST.BMP");
    EXPECT_EQ(load_icon(test_document()), 1);
    EXPECT_STREQ(editor.FileName, "TEST.BMP");

    name("SUB.D\\TEST"); // a dot in a directory is no extension
    mkdir("SUB.D", 0755);
    // The file is written with a slash but named with a backslash, so the load must also translate
    // the DOS separator.
    scratch.write("SUB.D/TEST.ICO", encoded_icon(picture, variant_a));
    EXPECT_EQ(load_icon(test_document()), 1);
    EXPECT_STREQ(editor.FileName, "SUB.D\\TEST.ICO");
}

// One file content that load_icon must refuse, with the message it must show; the first field only
// names the case.
struct RefusedFile {
    const char* what;
    std::string bytes;
    const char* message;
};

std::string standard_file() {
    return encoded_icon(patterned_image(), variant_a);
}

// Takes the string by value, so the caller's bytes stay as they were; the offset must lie inside
// it.
std::string with_byte(std::string bytes, std::size_t offset, char value) {
    bytes[offset] = value;
    return bytes;
}

class RefusedLoad : public IconFilesTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedLoad, ShowsTheReasonAndKeepsThePicture) {
    scratch.write("BAD.ICO", GetParam().bytes);
    prepare_untouched_state();
    name("BAD.ICO");
    EXPECT_EQ(load_icon(test_document()), 0);
    EXPECT_TRUE(message_shown(12, GetParam().message));
    expect_untouched_state();
}

// The sizes 0, 765, 767 and 100766 lie around the one accepted size. The last two cases keep all
// 766 bytes and alter one, so the size check passes and the header check has to refuse them.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLoad,
    ::testing::Values(RefusedFile{"empty", "", " not 766 bytes"},
                      RefusedFile{"short", standard_file().substr(0, 765), " not 766 bytes"},
                      RefusedFile{"one more", standard_file() + "x", " not 766 bytes"},
                      RefusedFile{"large", standard_file() + std::string(100000, 'x'),
                                  " not 766 bytes"},
                      RefusedFile{"header", with_byte(standard_file(), 6, 16), " header bad"},
                      RefusedFile{"header end", with_byte(standard_file(), 66, 1), " header bad"}),
    [](const auto& test) {
        std::string n = test.param.what;
        // googletest allows only letters, digits and underscores in case names, so "one more"
        // becomes "one_more".
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(IconFilesTest, UnrecognisedColoursLoadThroughMapAWithAWarning) {
    icon_test::FilePalette odd = icon_test::known_palettes[0].rgb;
    // One changed entry is enough to make the palette match no known variant.
    odd[5] = {0x12, 0x34, 0x56};
    icon_test::FileIndices indices{};
    // The indices run through all 16 values, so the whole map is checked: element 17 holds index 1
    // and must load as variant_a.map[1].
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i % 16);
    const auto bytes = icon_test::compose_icon_file(odd, indices);
    scratch.write("ODD.ICO", std::string(bytes.begin(), bytes.end()));
    // Starting from B proves that the load itself chose variant A as the fallback.
    test_image().palette = {&variant_b, {}};
    name("ODD.ICO");
    // The message is a warning only: the load still succeeds and replaces the picture.
    EXPECT_EQ(load_icon(test_document()), 1);
    EXPECT_TRUE(message_shown(12, " colours ? "));
    EXPECT_EQ(test_image().palette.variant, &variant_a);
    for (std::size_t i = 0; i < indices.size(); ++i)
        ASSERT_EQ(test_picture().pixels[i], variant_a.map[indices[i]]) << i;
}

TEST_F(IconFilesTest, WhatIsNoReadablePlainFileIsNotFoundWithoutWaiting) {
    prepare_untouched_state();
    mkdir("DIR.ICO", 0755);
    // Opening a pipe that has no writer blocks a plain read, so a load that did not check the file
    // type would hang the test here.
    ASSERT_EQ(mkfifo("PIPE.ICO", 0644), 0);
    // This link leads to a device that never reaches an end of file, so reading until the end
    // would not finish.
    ASSERT_EQ(symlink("/dev/zero", "ZERO.ICO"), 0);
    for (const char* file_name : {"MISSING.ICO", "DIR.ICO", "PIPE.ICO", "ZERO.ICO", "A:\\X.ICO"}) {
        // Wipes the message of the previous name, which is the same text and would satisfy the
        // check below.
        clear_screen();
        name(file_name);
        EXPECT_EQ(load_icon(test_document()), 0) << file_name;
        EXPECT_TRUE(message_shown(12, " not found")) << file_name;
    }
    expect_untouched_state();
}

TEST_F(IconFilesTest, AReadErrorIsNotTakenForTheEndOfTheFile) {
    // At 776 bytes this file would be refused for its size if the failing read were taken for
    // ordinary data or an end.
    scratch.write("BIG.ICO", standard_file() + std::string(10, 'x'));
    scratch.write("GOOD.ICO", standard_file());
    prepare_untouched_state();
    file_faults.read_limit = 766; // the 767th byte fails instead of telling the size
    name("BIG.ICO");
    EXPECT_EQ(load_icon(test_document()), 0);
    EXPECT_TRUE(message_shown(12, " not found"));
    // Now the file has the right size, but reading breaks off partway, which must not count as a
    // short file.
    file_faults.read_limit = 300;
    name("GOOD.ICO");
    EXPECT_EQ(load_icon(test_document()), 0);
    EXPECT_TRUE(message_shown(12, " not found"));
    expect_untouched_state();
}

// Both checks must hold at once: the marker is back, so the screen was rebuilt, and the message
// still stands, so it was written afterwards.
TEST_F(IconFilesTest, TheScreenIsRebuiltBeforeTheMessage) {
    disturb_screen();
    name("MISSING.ICO");
    EXPECT_EQ(load_icon(test_document()), 0);
    EXPECT_EQ(display.pixels[marker_y][marker_x], 8);
    EXPECT_TRUE(message_shown(12, " not found"));
}

// A name that ".ICO" would carry past 35 characters is refused, as a
// shortened one could name another file; a name already 35 long is kept.
TEST_F(IconFilesTest, ANameThatCannotBeCompletedIsRefused) {
    // 32 characters and ".ICO" make 36, one more than fits. The file exists under the full name,
    // so the refusal comes from the length and not from a missing file.
    const std::string stem(32, 'N');
    scratch.write(stem + ".ICO", standard_file());
    prepare_untouched_state();
    name(stem.c_str());
    EXPECT_EQ(load_icon(test_document()), 0);
    EXPECT_TRUE(message_shown(12, " name too long"));
    EXPECT_EQ(editor.FileName, stem);
    expect_untouched_state();

    // 31 and 4 make exactly 35, the longest name that can be completed; its terminator then sits
    // at index 35.
    const std::string fits(31, 'F');
    scratch.write(fits + ".ICO", standard_file());
    name(fits.c_str());
    EXPECT_EQ(load_icon(test_document()), 1);
    EXPECT_EQ(editor.FileName, fits + ".ICO");
    EXPECT_EQ(editor.FileName[35], 0);
}

TEST_F(IconFilesTest, ShowIconPaintsEveryCellAndEndsWithTheBottomRightColour) {
    test_picture() = patterned_image();
    // The bottom right cell is painted last, and its colour is what color1 holds afterwards.
    test_picture().pixels[pixel_index(31, 31)] = 13;
    editor.cursor_column = 4;
    editor.cursor_row = 5;
    show_icon(test_picture());
    EXPECT_TRUE(grid_shows_icon());
    EXPECT_EQ(editor.color1, 13);
    EXPECT_TRUE(indicator_shows(1, 13));
    EXPECT_EQ(editor.cursor_column, 4);
    EXPECT_EQ(editor.cursor_row, 5);
}

// --- Saving ---

TEST_F(IconFilesTest, SavesAndReportsIt) {
    test_picture() = patterned_image();
    name("NEW");
    // Set by hand so that the check below sees the save clear it.
    test_image().change = Changed;
    save_icon(test_document());
    EXPECT_STREQ(editor.FileName, "NEW.ICO");
    EXPECT_TRUE(message_shown(10, " file saved"));
    EXPECT_EQ(test_image().change, Unchanged);
    EXPECT_EQ(scratch.read("NEW.ICO"), encoded_icon(patterned_image(), variant_a));
    // The listing must hold the saved file alone, so no temporary file may remain beside it.
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"NEW.ICO"});
}

// Loading a file of any variant and saving it writes variant B again and all
// the others as A; loading the saved file gives the same picture.
TEST_F(IconFilesTest, EveryVariantRoundTrips) {
    for (std::size_t v = 0; v < icon_test::known_palettes.size(); ++v) {
        const auto& palette = icon_test::known_palettes[v];
        SCOPED_TRACE(palette.letter);
        const auto original =
            icon_test::compose_icon_file(palette.rgb, icon_test::all_indices_pattern());
        scratch.write("ROUND.ICO", std::string(original.begin(), original.end()));
        name("ROUND.ICO");
        ASSERT_EQ(load_icon(test_document()), 1);
        const IconImage loaded = test_picture();
        save_icon(test_document());
        EXPECT_TRUE(message_shown(10, " file saved"));
        const std::string saved = scratch.read("ROUND.ICO");
        // Only A and B are ever written. A file of another variant comes back in A's colours, so
        // its bytes are compared with a fresh encoding and not with the original.
        const PaletteVariant& written = palette.letter == 'B' ? variant_b : variant_a;
        EXPECT_EQ(saved, encoded_icon(loaded, written));
        if (palette.letter == 'A' || palette.letter == 'B') {
            EXPECT_EQ(saved, std::string(original.begin(), original.end()));
        }

        // Emptied so that the second load has to bring the picture back from the saved file.
        test_picture() = {};
        ASSERT_EQ(load_icon(test_document()), 1);
        EXPECT_TRUE(same_image(test_picture(), loaded));
        EXPECT_EQ(test_image().palette.variant, &written);
    }
}

TEST_F(IconFilesTest, ASaveOnARebuiltScreenRepaintsWhatTheRebuildLost) {
    test_picture() = patterned_image();
    // Repainting the grid ends on this pixel, so color1 goes from 2 to 11, while color2 keeps its
    // 5 and the cursor returns to the top left cell.
    test_picture().pixels[pixel_index(31, 31)] = 11;
    editor.color1 = 2;
    editor.color2 = 5;
    editor.cursor_column = 9;
    editor.cursor_row = 17;
    name("SAVED.ICO");
    disturb_screen();
    save_icon(test_document());
    EXPECT_EQ(display.pixels[marker_y][marker_x], 8);
    EXPECT_TRUE(grid_shows_icon());
    EXPECT_EQ(editor.color1, 11);
    EXPECT_TRUE(indicator_shows(1, 11));
    EXPECT_TRUE(indicator_shows(2, 5));
    EXPECT_EQ(editor.cursor_column, 0);
    EXPECT_EQ(editor.cursor_row, 0);
    EXPECT_TRUE(text_shows(7, 57, 10, "CURSOR keys will move"));
    EXPECT_TRUE(text_shows(24, 43, 9, "SAVED.ICO"));
    EXPECT_TRUE(message_shown(10, " file saved"));
}

// Counterpart of the test above: the marker is left alone, so nothing is rebuilt and neither
// color1 nor the cursor may move.
TEST_F(IconFilesTest, ASaveOnAnUntouchedScreenLeavesCursorAndColoursAlone) {
    editor.color1 = 2;
    editor.cursor_column = 9;
    name("SAVED.ICO");
    save_icon(test_document());
    EXPECT_EQ(editor.color1, 2);
    EXPECT_EQ(editor.cursor_column, 9);
}

struct SaveFault {
    const char* what;
    FileFaults faults;
};

class FailedSave : public IconFilesTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(FailedSave, LeavesTheOldFileByteForByte) {
    // The tail makes the old file longer than an icon and different from what would be saved, so
    // even a partial overwrite shows.
    const std::string old_bytes = standard_file() + "old tail";
    scratch.write("KEEP.ICO", old_bytes);
    test_picture() = {};
    name("KEEP.ICO");
    // Set only after the old file is in place, and reset before the checks so that they read the
    // directory with no fault in force.
    file_faults = GetParam().faults;
    test_image().change = Changed;
    save_icon(test_document());
    reset_file_faults();
    EXPECT_TRUE(message_shown(12, " ERROR: not saved"));
    EXPECT_EQ(test_image().change, Changed) << "the icon is still unsaved";
    EXPECT_EQ(scratch.read("KEEP.ICO"), old_bytes);
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"KEEP.ICO"});
}

// The faults are filled in by position, one deviation per case, so a new or moved field of
// FileFaults would shift them silently. The limits 500 and 0 stop the write partway and before the
// first byte.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSave,
    ::testing::Values(SaveFault{"short_write", {false, false, -1, 500, false, false, false}},
                      SaveFault{"nothing_written", {false, false, -1, 0, false, false, false}},
                      SaveFault{"open", {false, true, -1, -1, false, false, false}},
                      SaveFault{"flush", {false, false, -1, -1, true, false, false}},
                      SaveFault{"rename", {false, false, -1, -1, false, true, false}}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(IconFilesTest, ASaveThatCannotOpenStillChecksTheScreen) {
    test_picture() = patterned_image();
    // The directory does not exist, so the save fails at opening; the disturbed screen must be
    // repaired all the same.
    name("NODIR\\X.ICO");
    disturb_screen();
    save_icon(test_document());
    EXPECT_TRUE(grid_shows_icon());
    EXPECT_TRUE(message_shown(12, " ERROR: not saved"));
}

TEST_F(IconFilesTest, ASaveUnderANameThatCannotBeCompletedWritesNothing) {
    // 32 characters plus the extension exceed 35, so the save must stop before it touches the
    // disk, leaving the name and the change mark alone.
    const std::string stem(32, 'S');
    name(stem.c_str());
    test_image().change = Changed;
    save_icon(test_document());
    EXPECT_TRUE(message_shown(12, " name too long"));
    EXPECT_EQ(test_image().change, Changed);
    EXPECT_EQ(editor.FileName, stem);
    EXPECT_TRUE(scratch.entries().empty());
}

} // namespace
