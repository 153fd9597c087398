// The edit mode with a mouse driver: painting, picking colours and choosing
// function keys with the buttons, and keys acting on the cell under the pointer.
#include "app/edit_mode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/icon.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "support/editsave_edit_fixture.h"
#include "support/editsave_icons.h"
#include "support/editsave_screen.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// Adds a mouse to the edit mode fixture. With it the pointer takes the place of the cursor lines,
// and the paint keys act on the cell beneath it.
class EditModeMouseTest : public EditModeTest {
  protected:
    // GoogleTest does not chain SetUp calls, so the base version must be called here before the
    // mouse is added.
    void SetUp() override {
        EditModeTest::SetUp();
        with_mouse();
    }
    // Queues a whole click: move, press, release. Nothing happens until edit_mode reads the steps.
    // The release matters because a held button goes on painting, and a palette pick waits for it.
    // The buttons are bits: 1 left, 2 right, 3 both.
    void click(int x, int y, std::uint16_t buttons = 1) {
        input.add({move(x, y), press(buttons), press(0)});
    }
};

// The pointer starts on the cursor cell, nine units a cell from its lower limits: 29 + 5 * 9 = 74
// and 21 + 7 * 9 = 84. The arrow keys then move neither the cursor nor any lines.
TEST_F(EditModeMouseTest, ConfinesAndShowsThePointerAndHidesItOnLeaving) {
    editor.cursor_column = 5;
    editor.cursor_row = 7;
    input.add({then([] {
                   EXPECT_TRUE(pointer_visible());
                   EXPECT_EQ(mouse.x, 74);
                   EXPECT_EQ(mouse.y, 84);
                   EXPECT_EQ(mouse.x_min, 29);
                   EXPECT_EQ(mouse.x_max, 353);
                   EXPECT_EQ(mouse.y_min, 21);
                   EXPECT_EQ(mouse.y_max, 300);
                   EXPECT_TRUE(no_cursor_lines());
               }),
               function_key(right_scan), function_key(down_scan), then([] {
                   EXPECT_EQ(editor.cursor_column, 5);
                   EXPECT_EQ(editor.cursor_row, 7);
                   EXPECT_TRUE(no_cursor_lines());
               }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    // The exact count is compared, since a second hide would also leave the pointer unseen but
    // would need two shows to undo.
    EXPECT_EQ(mouse.visibility, -1);
}

// A button mask and the colour that must remain in the cell, where 12 is the first drawing colour
// and 9 the second.
struct GridButtons {
    const char* what;
    std::uint16_t buttons;
    int colour;
};

class GridClicks : public EditModeMouseTest, public ::testing::WithParamInterface<GridButtons> {};

// With both buttons down the cell must end in the second colour, 9, so the right button has the
// last word.
TEST_P(GridClicks, PaintTheCellUnderThePointer) {
    show_picture({}, 12, 9);
    click(cell_middle_x(5), cell_middle_y(7), GetParam().buttons);
    // The pointer must be visible again once the cell has been painted, not just when the mode
    // starts.
    input.add({then([] { EXPECT_TRUE(pointer_visible()); }), function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    const auto colour = static_cast<EgaColour>(GetParam().colour);
    EXPECT_EQ(pixel_at(test_picture(), 5, 7), colour);
    EXPECT_EQ(pixels_of_colour(colour), 1);
    EXPECT_TRUE(grid_shows_icon());
    EXPECT_EQ(test_image().change, Changed);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GridClicks,
                         ::testing::Values(GridButtons{"left", 1, 12}, GridButtons{"right", 2, 9},
                                           GridButtons{"both_end_with_color2", 3, 9}),
                         [](const auto& test) { return std::string(test.param.what); });

// The first and last points that belong to the grid must reach the corner cells (0, 0) and (31,
// 31).
TEST_F(EditModeMouseTest, TheGridReachesFromX29To312) {
    show_picture({}, 12, 9);
    click(29, 21);
    click(312, 300);
    input.add({function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), 12);
    EXPECT_EQ(pixel_at(test_picture(), 31, 31), 12);
}

// 313 is the first x right of the grid and 330 the last before the strip at 331. The second click
// is level with a help row, so it also shows that the rows do not reach into the gap.
TEST_F(EditModeMouseTest, TheGapDoesNothing) {
    show_picture(patterned_image(), 12, 9);
    click(313, cell_middle_y(5), 3);
    click(330, 250, 1);
    input.add({then([] { EXPECT_TRUE(same_image(test_picture(), patterned_image())); }),
               function_key(f10_scan)});
    EXPECT_EQ(edit_mode(test_document()), Quit) << "nothing was asked: the icon is unchanged";
}

// One long drag with the left button: three grid cells are painted on the way, the gap at x 320
// paints nothing, and the first palette row touched sets the colour. Row 6, reached with the
// button still down, must not replace 4.
TEST_F(EditModeMouseTest, HoldingTheButtonPaintsAlongTheWayAndPicksFromThePalette) {
    show_picture({}, 12, 9);
    input.add({move(cell_middle_x(29), cell_middle_y(5)), press(1),
               move(cell_middle_x(30), cell_middle_y(5)), move(cell_middle_x(31), cell_middle_y(6)),
               move(320, cell_middle_y(6)), move(palette_x, palette_y(4)),
               move(palette_x, palette_y(6)), press(0), function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    EXPECT_EQ(pixel_at(test_picture(), 29, 5), 12);
    EXPECT_EQ(pixel_at(test_picture(), 30, 5), 12);
    EXPECT_EQ(pixel_at(test_picture(), 31, 6), 12);
    EXPECT_EQ(pixels_of_colour(12), 3);
    EXPECT_EQ(editor.color1, 4) << "the first palette row reached; then it waits for release";
    EXPECT_TRUE(indicator_shows(1, 4));
}

// The sixteen palette rows are nine units high and fill y 26 to 169. The left button sets the
// first colour and the right one the second.
TEST_F(EditModeMouseTest, EveryPaletteRowPicksItsColourByEitherButton) {
    show_picture({}, 0, 0);
    for (int colour = 0; colour < 16; ++colour) {
        click(palette_x, palette_y(colour), 1);
        click(palette_x + 10, palette_y(colour), 2);
        // The colour is captured by value because the step runs in edit_mode, after the loop has
        // ended.
        input.add(then([colour] {
            EXPECT_EQ(editor.color1, colour);
            EXPECT_EQ(editor.color2, colour);
            EXPECT_TRUE(indicator_shows(1, static_cast<EgaColour>(colour)));
            EXPECT_TRUE(indicator_shows(2, static_cast<EgaColour>(colour)));
        }));
    }
    // The top left corner of the palette, then below it the bottom right one, pressed with both
    // buttons so that one click sets both colours.
    click(331, 26, 3);
    input.add(then([] {
        EXPECT_EQ(editor.color1, 0);
        EXPECT_EQ(editor.color2, 0);
    }));
    click(353, 169, 3);
    input.add(then([] {
        EXPECT_EQ(editor.color1, 15);
        EXPECT_EQ(editor.color2, 15);
    }));
    // 34 is the last line of the first row, as (34 - 26) / 9 gives 0. The right button alone must
    // leave the first colour at 15.
    click(340, 34, 2);
    input.add(then([] {
        EXPECT_EQ(editor.color1, 15);
        EXPECT_EQ(editor.color2, 0);
    }));
    input.add(function_key(f10_scan));
    EXPECT_EQ(edit_mode(test_document()), Quit) << "picking a colour is no change";
}

struct HelpRow {
    int y;
    EditResult result;
};

class LeavingHelpRows : public EditModeMouseTest, public ::testing::WithParamInterface<HelpRow> {};

// The file name is set so that the F3 row returns Save; with an empty name it would be SaveAs.
TEST_P(LeavingHelpRows, ActAsTheirKeys) {
    std::strcpy(editor.FileName, "A.ICO");
    click(345, GetParam().y);
    EXPECT_EQ(edit_mode(test_document()), GetParam().result);
    EXPECT_FALSE(pointer_visible());
    EXPECT_TRUE(input.steps.empty());
}

// Each pair holds the first and last y of a row. The rows are 14 units high, so F2 covers 182 to
// 195 and F3 starts at 196. The F10 row from 294 is cut short at 300, the lowest point the pointer
// can reach.
INSTANTIATE_TEST_SUITE_P(Rows, LeavingHelpRows,
                         ::testing::Values(HelpRow{182, LoadNew}, HelpRow{195, LoadNew},
                                           HelpRow{196, Save}, HelpRow{209, Save},
                                           HelpRow{210, SaveAs}, HelpRow{223, SaveAs},
                                           HelpRow{294, Quit}, HelpRow{300, Quit}),
                         [](const auto& test) { return "y" + std::to_string(test.param.y); });

// Clicks the rows that stay in the mode. F7 and F8 first move the colours from 3 and 14 to 4 and
// 15, and F5 and F6 then work on that pair.
TEST_F(EditModeMouseTest, TheOtherHelpRowsActAsTheirKeys) {
    show_picture(patterned_image(), 3, 14);
    // F5 and F6 move pixels between 4 and 15 and touch no others, so the sum of the two counts
    // holds through both steps.
    const int fours_and_fifteens = pixels_of_colour(4) + pixels_of_colour(15);
    click(331, 257); // F7
    click(340, 271); // F8
    input.add({then([] {
        EXPECT_EQ(editor.color1, 4);
        EXPECT_EQ(editor.color2, 15);
    })});
    click(345, 229); // F5: 4 becomes 15
    input.add({then([fours_and_fifteens] {
        EXPECT_EQ(pixels_of_colour(4), 0);
        EXPECT_EQ(pixels_of_colour(15), fours_and_fifteens);
    })});
    click(345, 240); // F6: 15 becomes 4
    input.add({then([fours_and_fifteens] {
        EXPECT_EQ(pixels_of_colour(15), 0);
        EXPECT_EQ(pixels_of_colour(4), fours_and_fifteens);
    })});
    // F5 and F6 have changed the icon, so the flood needs its y. It leaves the icon unchanged
    // again, which is why the F10 that follows has no answer.
    click(345, 285); // F9, on a changed icon
    input.add({typed('y'), then([] { EXPECT_EQ(pixels_of_colour(4), icon_pixels); }),
               function_key(f10_scan)});
    EXPECT_EQ(edit_mode(test_document()), Quit);
}

TEST_F(EditModeMouseTest, TheBandsAboveAndBelowThePaletteDoNothing) {
    show_picture(patterned_image(), 3, 14);
    // 21 and 25 lie above the palette's first line at 26; 170 and 181 lie between its last line,
    // 169, and the first help row at 182.
    for (const int y : {21, 25, 170, 181}) {
        click(340, y, 1);
        click(340, y, 2);
    }
    click(320, 200); // the gap beside the F3 row
    input.add({then([] {
                   EXPECT_EQ(editor.color1, 3);
                   EXPECT_EQ(editor.color2, 14);
                   EXPECT_TRUE(same_image(test_picture(), patterned_image()));
               }),
               function_key(f10_scan)});
    EXPECT_EQ(edit_mode(test_document()), Quit);
}

// Each key is pressed over a different cell of row 12, so a key that acted on the wrong cell would
// show up in the pixel checks.
TEST_F(EditModeMouseTest, KeysActOnTheCellUnderThePointer) {
    show_picture({}, 12, 9);
    input.add({move(cell_middle_x(10), cell_middle_y(12)), space_key(),
               move(cell_middle_x(11), cell_middle_y(12)), backspace_key(),
               move(cell_middle_x(12), cell_middle_y(12)), function_key(insert_scan),
               move(cell_middle_x(13), cell_middle_y(12)), function_key(delete_scan),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    EXPECT_EQ(pixel_at(test_picture(), 10, 12), 12);
    EXPECT_EQ(pixel_at(test_picture(), 11, 12), 9);
    EXPECT_EQ(pixel_at(test_picture(), 12, 12), 12);
    EXPECT_EQ(pixel_at(test_picture(), 13, 12), 9);
    EXPECT_TRUE(grid_shows_icon());
    // The cursor follows the pointer when a key paints, so it ends in the last cell painted.
    EXPECT_EQ(editor.cursor_column, 13);
}

// Over the palette and in the gap there is no cell to paint, so the keys must neither touch the
// picture nor mark it as changed.
TEST_F(EditModeMouseTest, PaintKeysOverTheStripChangeNothing) {
    show_picture(patterned_image(), 12, 9);
    input.add({move(palette_x, palette_y(3)), space_key(), backspace_key(),
               function_key(insert_scan), function_key(delete_scan), move(320, 100), space_key(),
               function_key(delete_scan), then([] {
                   EXPECT_TRUE(same_image(test_picture(), patterned_image()));
                   EXPECT_EQ(test_image().change, Unchanged);
               }),
               escape_key()});
    EXPECT_EQ(edit_mode(test_document()), Quit) << "ESC asked nothing: the icon is unchanged";
}

TEST_F(EditModeMouseTest, OnlyTheFirstPaintWipesTheStatusLineThenEveryKeyCode) {
    const auto leave_message = [] { print_at(25, 46, 10, " file saved"); };
    const auto message_stays = [] { EXPECT_TRUE(text_shows(25, 46, 10, " file saved")); };
    const auto message_wiped = [] { EXPECT_TRUE(status_border_shown()); };
    leave_message();
    // Picking a colour is no change, so the message must outlast this click.
    click(palette_x, palette_y(5));
    input.add({then(message_stays)});
    click(cell_middle_x(1), cell_middle_y(1));
    input.add({then(message_wiped), then(leave_message)});
    // The icon is already changed here, so neither this click nor the space after it, both of them
    // paints, may wipe the message; F1 then does.
    click(cell_middle_x(2), cell_middle_y(1), 2);
    input.add({space_key(), then(message_stays), function_key(f1_scan), then(message_wiped),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

// The quit request leaves edit_mode as an exception, so the pointer must be hidden on that way out
// too, and the change state must be left for the caller to read.
TEST_F(EditModeMouseTest, AQuitRequestLeavesThePointerHiddenAndTellsOfChanges) {
    click(cell_middle_x(3), cell_middle_y(3));
    input.add({then(request_quit)});
    EXPECT_THROW(edit_mode(test_document()), QuitRequested);
    EXPECT_EQ(mouse.visibility, -1);
    EXPECT_EQ(test_image().change, Changed);

    test_image().change = Unchanged; // as a save leaves it
    // The second run enters the mode again after the throw. A count of -1 at its end shows that
    // shows and hides still balance.
    input.add({then(request_quit)});
    EXPECT_THROW(edit_mode(test_document()), QuitRequested);
    EXPECT_EQ(mouse.visibility, -1);
    EXPECT_EQ(test_image().change, Unchanged);
}

} // namespace
