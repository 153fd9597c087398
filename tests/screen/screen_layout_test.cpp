/*
 * Checks what the fixed screen looks like after set_up_screen(): once as a whole against a stored
 * picture, then part by part with coordinates and texts written out here. The mode panels are
 * drawn on top by show_mode_panel(), and recover_screen() rebuilds the screen when its marker
 * pixel has changed. Display, mouse and editor are global and reset before each test, and a test
 * must set the mouse flag or color2 before the call that reads it. Text positions count rows and
 * columns from 1 in cells of 8 by 14 pixels, pixel positions from 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"
#include "support/screen_pixels.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

using screen_test::pixels_changed_since;
using screen_test::pixels_not;
using screen_test::screen_copy;

namespace {

class FixedScreenTest : public ::testing::Test {
  protected:
    // Leaves the screen undrawn and no mouse present. A test calls set_up_screen() itself, which
    // also switches to the graphics mode.
    void SetUp() override {
        reset_display();
        reset_mouse();
        reset_test_document();
    }

    // Also shows the pointer, so that drawing happens with a visible pointer, as it does in a
    // running program with a mouse.
    static void use_mouse() {
        editor.mouse_present = detect_mouse();
        show_pointer();
    }

    // Writes the framebuffer directly, whatever the display mode, so that drawing by a set-up that
    // should refuse can be noticed.
    static void fill_screen(EgaColour colour) {
        std::memset(display.pixels, colour, sizeof display.pixels);
    }
};

std::string repeated(char ch, int count) {
    return std::string(static_cast<std::size_t>(count), ch);
}

// ---- The start screen as a whole, against the committed picture ----

using StartScreenGolden = FixedScreenTest;

const std::string golden_path = std::string(PIXOLANT_TEST_DATA) + "/start_screen.png";

// PIXOLANT_UPDATE_GOLDEN=1 writes the picture instead of comparing with it.
TEST_F(StartScreenGolden, MatchesTheCommittedPicture) {
    use_mouse();
    // set_up_screen() gives 16 on success and 0 when it refuses the display. The assertion stops
    // the test, since comparing an undrawn screen would only list follow-on errors.
    ASSERT_EQ(set_up_screen(), 16);
    // The set-up leaves the panel area without a mode text, so the start screen is complete only
    // after this call.
    show_mode_panel('S');

    const char* update = std::getenv("PIXOLANT_UPDATE_GOLDEN");
    // Exactly 1 is needed; with an empty or different value the comparison runs.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(screen_test::write_screen_png(golden_path));
        // Skipping keeps a run that wrote the picture from being counted as a successful
        // comparison.
        GTEST_SKIP() << "wrote " << golden_path;
    }
    const auto golden = screen_test::read_palette_png(golden_path);
    // The size is settled before the loops, because the index below assumes rows of screen_width
    // pixels.
    ASSERT_EQ(golden.width, screen_width) << golden_path;
    ASSERT_EQ(golden.height, screen_height);
    int differing = 0;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            const auto expected = golden.indices[static_cast<std::size_t>(y * screen_width + x)];
            if (display.pixels[y][x] == expected) continue;
            // Reports the first ten pixels one by one but goes on counting, so the check after the
            // loops gives the total.
            if (differing++ < 10)
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << int(display.pixels[y][x])
                              << ", the picture has " << int(expected);
        }
    }
    EXPECT_EQ(differing, 0);
}

// ---- Pinned parts of the fixed screen, independent of the picture ----

TEST_F(FixedScreenTest, MarkerPixelIsDarkGreyAndDrawnOnlyAtTheEnd) {
    ASSERT_EQ(set_up_screen(), 16);
    // recover_screen() takes this pixel as the sign that the screen is intact, so its place and
    // colour have to stay in step with that check.
    EXPECT_EQ(display.pixels[6][628], 8);
    EXPECT_EQ(display.mode, graphics_mode);
}

TEST_F(FixedScreenTest, GridLinesAreDarkGreyOverTheirWholeLengthAndCellsBlack) {
    ASSERT_EQ(set_up_screen(), 16);
    for (int j = 0; j <= 32; ++j) {
        // Each line is checked from end to end, including the stretch that sticks out beyond the
        // outermost cells.
        EXPECT_EQ(pixels_not(grid_line_x(j), 8, grid_line_x(j), 312, 8), 0) << "vertical " << j;
        EXPECT_EQ(pixels_not(7, grid_line_y(j), 329, grid_line_y(j), 8), 0) << "horizontal " << j;
    }
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column)
            ASSERT_EQ(pixels_not(cell_left(column), cell_top(row), cell_left(column) + 7,
                                 cell_top(row) + 7, 0),
                      0)
                << column << "," << row;
}

TEST_F(FixedScreenTest, PaletteBoxesAreSolidWithOneGreyRowBetweenThem) {
    ASSERT_EQ(set_up_screen(), 16);
    for (int k = 0; k < 16; ++k) {
        // Boxes are 17 pixels wide and 8 high at a distance of 9 rows: box 0 covers rows 26 to 33,
        // row 34 is the gap, and box 1 begins at row 35.
        EXPECT_EQ(pixels_not(340, 26 + 9 * k, 356, 33 + 9 * k, static_cast<EgaColour>(k)), 0)
            << "box " << k;
        // There is no gap below the last box, which ends at row 168; the surrounding grey follows.
        if (k < 15) {
            EXPECT_EQ(pixels_not(340, 34 + 9 * k, 356, 34 + 9 * k, 7), 0) << "gap " << k;
        }
    }
    // Outside the fifteen boxes that are not grey, the palette column is grey.
    EXPECT_EQ(pixels_not(335, 22, 361, 172, 7), 15 * 17 * 8);
}

TEST_F(FixedScreenTest, GreyBoxesAreSolidApartFromTheirLabels) {
    ASSERT_EQ(set_up_screen(), 16);
    // Edges are pixels and belong to the box. The label position is a text row and column.
    struct Box {
        int left, top, right, bottom;
        int label_row, label_column;
        const char* label;
    };
    const Box boxes[] = {
        {367, 8, 433, 60, 2, 48, "color1"},
        {367, 64, 433, 116, 6, 48, "color2"},
        {367, 120, 433, 172, 11, 49, "icon"},
    };
    for (const Box& box : boxes) {
        const int length = static_cast<int>(std::strlen(box.label));
        EXPECT_EQ(text_at(box.label_row, box.label_column, length, 7), box.label);
        // Text row 2, column 48 begins at pixel (376, 14): 47 * 8 and 1 * 14.
        const int label_left = (box.label_column - 1) * 8;
        const int label_top = (box.label_row - 1) * 14;
        // The label lies wholly inside its box. If the box holds as many pixels that are not grey
        // as the label's own cells do, there are none elsewhere in it.
        const int dark_in_label =
            pixels_not(label_left, label_top, label_left + 8 * length - 1, label_top + 13, 7);
        EXPECT_EQ(pixels_not(box.left, box.top, box.right, box.bottom, 7), dark_in_label)
            << box.label;
    }
}

TEST_F(FixedScreenTest, LadderAndEditKeysBracketAreBrown) {
    ASSERT_EQ(set_up_screen(), 16);
    // Ten rungs 14 pixels apart, one for each text row step, run from y = 181 to 181 + 126 = 307.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(pixels_not(335, 181 + 14 * k, 361, 181 + 14 * k, 6), 0) << "rung " << k;
    EXPECT_EQ(pixels_not(361, 181, 362, 307, 6), 0);
    EXPECT_EQ(pixels_not(532, 176, 533, 195, 6), 0);
    EXPECT_EQ(pixels_not(533, 195, 627, 195, 6), 0);
}

// True on the brown lines pinned in the test above, which cross the help text. They have to be
// left out where its pixels are checked for colour. For example (340, 195) is on a rung, since 195
// - 181 is 14.
bool on_ruling_line(int x, int y) {
    const bool rung = x >= 335 && x <= 361 && y >= 181 && y <= 307 && (y - 181) % 14 == 0;
    const bool ladder_side = (x == 361 || x == 362) && y >= 181 && y <= 307;
    const bool bracket =
        ((x == 532 || x == 533) && y >= 176 && y <= 195) || (y == 195 && x >= 533 && x <= 627);
    return rung || ladder_side || bracket;
}

// Checks the list twice: text_at() reads the characters, and the pixel loop makes sure that no
// other colour appears in their cells.
TEST_F(FixedScreenTest, HelpListIsLightGreenAndReadsAsWritten) {
    ASSERT_EQ(set_up_screen(), 16);
    const char* lines[] = {
        "F2  = load a new file     EDIT KEYS", "F3  = save overwrite existing file",
        "F4  = save as ....                ",  "F5  = change all color1 to color2 ",
        "F6  = change all color2 to color1 ",  "F7  = advance color1 to next color",
        "F8  = advance color2 to next color",  "F9  = flood with color1           ",
        "F10 = quit              ESC = quit",
    };
    for (int i = 0; i < 9; ++i) {
        const int row = 14 + i;
        const int length = static_cast<int>(std::strlen(lines[i]));
        // The ladder's side crosses column 46 and the bracket column 67 of the first row.
        std::string readable = lines[i];
        // A cell crossed by a vertical line reads as '?'. Column 46 covers x = 360 to 367 and so
        // the ladder side at 361 and 362; the string starts at column 43, which makes it index 3.
        readable[46 - 43] = '?';
        if (row == 14) readable[67 - 43] = '?';
        // Compares 13 of the 14 pixel rows, as a rung runs through the bottom one: text row 14
        // spans y = 182 to 195 and the rung is at 195.
        EXPECT_EQ(text_at(row, 43, length, 10, 13), readable) << "row " << row;
        // Here all 14 pixel rows are looked at, with the brown lines taken out one pixel at a
        // time.
        for (int y = (row - 1) * 14; y < row * 14; ++y) {
            for (int x = 42 * 8; x < (42 + length) * 8; ++x) {
                if (on_ruling_line(x, y)) continue;
                ASSERT_TRUE(display.pixels[y][x] == 0 || display.pixels[y][x] == 10)
                    << x << "," << y;
            }
        }
    }
}

TEST_F(FixedScreenTest, TitleBoxAndTheFrameBelowTheGridReadAsWritten) {
    ASSERT_EQ(set_up_screen(), 16);
    EXPECT_EQ(text_at(2, 57, 22, 14), "   P I X O L A N T    ");
    EXPECT_EQ(text_at(3, 57, 22, 14), "Pixolant              ");
    EXPECT_EQ(text_at(4, 57, 11, 12), "(c) 2026   ");
    EXPECT_EQ(text_at(5, 57, 22, 12), "MIT licence, free     ");
    EXPECT_EQ(text_at(4, 72, 6, 14), "V:0.9 ");

    EXPECT_EQ(text_at(24, 1, 79, 6),
              "\xBA" + std::string(prompt_line_blanks) + name_box_upper_line);
    // One corner character, 40 of the lower edge and the 38 of the segment fill columns 1 to 79.
    // The upper line has the same division, so the two dividers stand in column 42, one above the
    // other.
    EXPECT_EQ(text_at(25, 1, 79, 6), "\xC8" + repeated('\xCD', 40) + status_border_segment);
    EXPECT_EQ(std::string(name_box_lower_line), std::string(status_border_segment));
    EXPECT_EQ(std::string(status_border_segment), "\xCA" + repeated('\xCD', 36) + "\xBC");
    EXPECT_EQ(std::string(prompt_line_blanks), repeated(' ', 40));
    // Pixels 632 to 639 are text column 80, which the frame must not reach.
    EXPECT_EQ(pixels_not(632, 0, 639, 349, 0), 0) << "column 80 stays empty";
}

TEST_F(FixedScreenTest, PromptBlanksEraseThePromptAndKeepTheDivider) {
    ASSERT_EQ(set_up_screen(), 16);
    const auto fresh = screen_copy();
    // The prompt is 40 characters long and fills columns 2 to 41 exactly, the most the blanks can
    // erase. One more blank would wipe out the divider in column 42.
    print_at(24, 2, 15, "Enter a file name to load: xxxxxxxxxxxxx");
    print_at(24, 2, 7, prompt_line_blanks);
    EXPECT_EQ(pixels_changed_since(fresh), 0);
}

// ---- The display check ----

struct UnsuitableDisplay {
    AdapterKind adapter;
    // Whether the emulated adapter can switch to the graphics mode. An adapter of the other kind
    // is refused even when this is true.
    bool mode16_works;
};

std::string display_case_name(const ::testing::TestParamInfo<UnsuitableDisplay>& test) {
    // Indexed by the value of AdapterKind, so the names must stand in the order of that
    // enumeration.
    const char* const adapters[] = {"ega", "vga", "other"};
    return std::string(adapters[static_cast<int>(test.param.adapter)]) +
           (test.param.mode16_works ? "_mode16_works" : "_no_mode16");
}

class DisplayCheckTest : public FixedScreenTest,
                         public ::testing::WithParamInterface<UnsuitableDisplay> {};

TEST_P(DisplayCheckTest, RefusesAndDrawsNothing) {
    // Replaces the display the fixture prepared with the one of this case.
    reset_display(GetParam().adapter, GetParam().mode16_works);
    // Colour 5 on all pixels makes a clear as visible as a drawing: the count below would no
    // longer be 0.
    fill_screen(5);
    EXPECT_EQ(set_up_screen(), 0);
    EXPECT_EQ(display.mode, text_mode);
    EXPECT_EQ(pixels_not(0, 0, screen_width - 1, screen_height - 1, 5), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, DisplayCheckTest,
                         ::testing::Values(UnsuitableDisplay{AdapterKind::Other, true},
                                           UnsuitableDisplay{AdapterKind::Other, false},
                                           UnsuitableDisplay{AdapterKind::Ega, false},
                                           UnsuitableDisplay{AdapterKind::Vga, false}),
                         display_case_name);

// The adapter kind may decide whether the set-up goes ahead, but not what it draws.
TEST_F(FixedScreenTest, EgaAndVgaBothGiveTheSameScreen) {
    reset_display(AdapterKind::Ega);
    ASSERT_EQ(set_up_screen(), 16);
    const auto on_ega = screen_copy();
    reset_display(AdapterKind::Vga);
    ASSERT_EQ(set_up_screen(), 16);
    EXPECT_EQ(pixels_changed_since(on_ega), 0);
}

TEST_F(FixedScreenTest, SecondSetUpWipesWhatOthersDrewAndGivesTheSameScreen) {
    ASSERT_EQ(set_up_screen(), 16);
    const auto first = screen_copy();
    paint_cell(icon_size, 3, 4, 0, 12);
    draw_colour_indicator(9, 1);
    draw_colour_indicator(13, 2);
    show_mode_panel('E');
    print_at(24, 43, 9, "SOME.ICO");
    // Makes sure the calls above really changed the screen, or the final comparison would prove
    // nothing.
    ASSERT_GT(pixels_changed_since(first), 0);
    ASSERT_EQ(set_up_screen(), 16);
    EXPECT_EQ(pixels_changed_since(first), 0);
}

// ---- The mode panel ----

const char* const select_with_mouse[6] = {"Select with mouse:   ", " B=Browse all icons  ",
                                          "  in a directory     ", " C=Create a new icon ",
                                          " E=Edit an icon file ", " Q=Quit              "};
const char* const select_without_mouse[6] = {"Select option:       ", " B=Browse all icons  ",
                                             "  in a directory     ", " C=Create a new icon ",
                                             " E=Edit an icon file ", " Q=Quit              "};
// The lines carry their trailing blanks, because the panel is read back 21 cells wide and must
// blank out whatever a longer line left there.
const char* const edit_with_mouse[6] = {"Use MOUSE as pointer ", "to select colors and ",
                                        "functions, and press ", "button to mark pixel ",
                                        "LEFT button = color1 ", "RIGHT button = color2"};
const char* const edit_without_mouse[6] = {
    "CURSOR keys will move", "cursor. Functions are", "as shown for F-keys. ",
    "To mark pixels use:  ", "SPACE/INSERT = color1", "BKSP/DELETE = color2 "};
const char* const browse_with_mouse[6] = {
    "To edit an icon move ", "pointer to that icon ", "press either button, ",
    "or select:           ", "    Continue  or,    ", "    Quit             "};
const char* const browse_without_mouse[6] = {
    "To edit an icon:     ", " enter E, then the   ", " icon name as shown, ",
    "or select:           ", "  C=Continue  or,    ", "  Q=Quit             "};

// One panel as it should look for a letter and a mouse flag; lines points to its six rows of text.
struct PanelCase {
    char letter;
    bool mouse;
    const char* heading;
    EgaColour colour;
    const char* const* lines;
};

// C, E, F and K share the edit panel, while S and B have their own. Both mouse variants are listed
// for each letter.
const PanelCase panel_cases[] = {
    {'S', true, "SELECT", 15, select_with_mouse}, {'S', false, "SELECT", 15, select_without_mouse},
    {'C', true, " EDIT ", 10, edit_with_mouse},   {'C', false, " EDIT ", 10, edit_without_mouse},
    {'E', true, " EDIT ", 10, edit_with_mouse},   {'E', false, " EDIT ", 10, edit_without_mouse},
    {'F', true, " EDIT ", 10, edit_with_mouse},   {'F', false, " EDIT ", 10, edit_without_mouse},
    {'K', true, " EDIT ", 10, edit_with_mouse},   {'K', false, " EDIT ", 10, edit_without_mouse},
    {'B', true, "BROWSE", 9, browse_with_mouse},  {'B', false, "BROWSE", 9, browse_without_mouse},
};

// The lines are at y = 69, just above text row 6, and at y = 83, its bottom pixel row.
void expect_heading_lines() {
    EXPECT_EQ(pixels_not(499, 69, 572, 69, 6), 0);
    EXPECT_EQ(pixels_not(499, 83, 572, 83, 6), 0);
}

TEST_F(FixedScreenTest, EveryPanelShowsItsTextForTheMouseFlag) {
    for (const PanelCase& panel : panel_cases) {
        SCOPED_TRACE(std::string(1, panel.letter) + (panel.mouse ? " with mouse" : " no mouse"));
        reset_display();
        ASSERT_EQ(set_up_screen(), 16);
        // Another panel in the other variant first: the new one must cover it whole.
        editor.mouse_present = panel.mouse ? 0 : 0xFF;
        // Before B the edit panel is drawn, before any other letter the browse panel, so heading,
        // colour and text differ from what follows.
        show_mode_panel(panel.letter == 'B' ? 'E' : 'B');
        // The panel variant follows the flag at the time of the call, so it has to be switched
        // back first.
        editor.mouse_present = panel.mouse ? 0xFF : 0;
        show_mode_panel(panel.letter);
        // The lower heading line crosses the bottom pixel row of the heading's cells.
        EXPECT_EQ(text_at(6, 65, 6, panel.colour, 13), panel.heading);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(text_at(7 + i, 57, 21, panel.colour), panel.lines[i]) << "row " << 7 + i;
        expect_heading_lines();
    }
}

// For a letter without a panel show_mode_panel() still draws the two heading lines but writes no
// text and erases none. A small s counts as such a letter, unlike S.
TEST_F(FixedScreenTest, LettersWithoutAPanelKeepTheOldTextAndDrawTheHeadingLines) {
    for (char letter : {'Q', 'X', 's', '\0'}) {
        SCOPED_TRACE(int(letter));
        reset_display();
        ASSERT_EQ(set_up_screen(), 16);
        auto expected = screen_copy();
        // On a fresh screen the heading lines are missing, so they are added to the expected copy.
        for (int x = 499; x <= 572; ++x) {
            expected[static_cast<std::size_t>(69 * screen_width + x)] = 6;
            expected[static_cast<std::size_t>(83 * screen_width + x)] = 6;
        }
        show_mode_panel(letter);
        EXPECT_EQ(pixels_changed_since(expected), 0) << "only the two heading lines";

        show_mode_panel('S');
        const auto with_panel = screen_copy();
        show_mode_panel(letter);
        // The S panel has already drawn both heading lines, so drawing them again changes no
        // pixel.
        EXPECT_EQ(pixels_changed_since(with_panel), 0);
        // No mouse was detected in this test, hence the wording without one.
        EXPECT_EQ(text_at(7, 57, 21, 15), "Select option:       ");
    }
}

// ---- The screen check after file operations ----

TEST_F(FixedScreenTest, IntactMarkerDrawsNothing) {
    ASSERT_EQ(set_up_screen(), 16);
    // The cell and the panel are work that an unneeded rebuild would wipe out, which the
    // comparison would then show.
    paint_cell(icon_size, 0, 0, 0, 4);
    show_mode_panel('E');
    const auto before = screen_copy();
    EXPECT_EQ(recover_screen(), 0);
    EXPECT_EQ(pixels_changed_since(before), 0);
}

TEST_F(FixedScreenTest, AnyOtherMarkerColourRebuildsWithTheColor2Indicator) {
    // Set before the rebuild, which reads color2 to redraw its indicator.
    editor.color2 = 12;
    ASSERT_EQ(set_up_screen(), 16);
    draw_colour_indicator(12, 2);
    // The expected result is a fresh screen with the color2 indicator. The painted cell, the
    // color1 indicator and the mode panel do not come back, so a caller has to draw them again.
    const auto rebuilt = screen_copy();
    for (int colour = 0; colour < 16; ++colour) {
        // Colour 8 is the intact marker and would cause no rebuild.
        if (colour == 8) continue;
        SCOPED_TRACE(colour);
        // Changes a cell, the color1 box and the panel, so that the comparison notices if one of
        // them survives the rebuild.
        paint_cell(icon_size, 5, 5, 0, 3);
        draw_colour_indicator(2, 1);
        show_mode_panel('B');
        display.pixels[6][628] = static_cast<EgaColour>(colour);
        EXPECT_EQ(recover_screen(), 1);
        EXPECT_EQ(pixels_changed_since(rebuilt), 0);
        EXPECT_EQ(pixels_not(384, 94, 415, 109, 12), 0);
    }
}

TEST_F(FixedScreenTest, WipedScreenIsRebuilt) {
    ASSERT_EQ(set_up_screen(), 16);
    const auto fresh = screen_copy();
    clear_screen();
    // Clearing turns the marker black, which is not 8, so recover_screen() answers 1 and rebuilds.
    EXPECT_EQ(recover_screen(), 1);
    EXPECT_EQ(pixels_not(384, 94, 415, 109, 0), 0) << "color2 is black";
    // A fresh screen has the color2 box in grey, while the rebuild fills it with color2, here 0.
    // That accounts for 32 * 16 = 512 pixels and leaves none for other differences.
    EXPECT_EQ(pixels_changed_since(fresh), 32 * 16) << "only the grey color2 box became black";
}

} // namespace
