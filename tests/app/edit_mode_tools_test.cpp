// The edit mode's undo, redo and editing tools, from the keyboard and with a
// mouse: what each key does to the picture and the screen, which actions are
// steps, and what counts as a change.
#include "app/edit_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/edit_tools.h"
#include "document/icon.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/display.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "support/editsave_edit_fixture.h"
#include "support/editsave_icons.h"
#include "support/editsave_screen.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {


// Both parts of the key are given, scan code and character, unlike the keys below that
// function_key makes from a scan code alone.
const KeyCode ctrl_z{44, ctrl_z_character};
const KeyCode ctrl_y{21, ctrl_y_character};

// Wrapped so that the fill fits the table's one-argument signature. The cell and colour repeat
// what the test sets up, cursor at (5, 6) and first colour 12, so a change to either must be made
// in both places.
void fill_at_5_6(IconImage& image) {
    fill_area(image, 5, 6, 12);
}

// Pairs a key with the document function that should give the same picture. The test runs the
// function directly on a copy and compares that with what the key did. Lambdas in the table can't
// capture, since the field is a plain function pointer.
struct ToolKey {
    const char* name;
    int scan;
    void (*tool)(IconImage&);
};

const ToolKey tool_keys[] = {
    {"alt_f", alt_f_scan, fill_at_5_6},
    {"ctrl_left", ctrl_left_scan, [](IconImage& i) { roll_picture(i, -1, 0); }},
    {"ctrl_right", ctrl_right_scan, [](IconImage& i) { roll_picture(i, 1, 0); }},
    {"ctrl_up", ctrl_up_scan, [](IconImage& i) { roll_picture(i, 0, -1); }},
    {"ctrl_down", ctrl_down_scan, [](IconImage& i) { roll_picture(i, 0, 1); }},
    {"alt_h", alt_h_scan, flip_left_right},
    {"alt_v", alt_v_scan, flip_top_bottom},
    {"alt_r", alt_r_scan, rotate_clockwise},
};

// A picture with a region to fill: patterned, with a block of colour 3 about (5, 6).
IconImage tool_picture() {
    // The block covers columns 2 to 8 and rows 4 to 8, so (2, 4) is its top left corner. The tests
    // below look there to see that a fill begun at (5, 6) spread to the block's edge.
    IconImage image = patterned_image();
    for (int row = 4; row < 9; ++row)
        for (int column = 2; column < 9; ++column) image.pixels[pixel_index(column, row)] = 3;
    return image;
}

class ToolKeys : public EditModeTest, public ::testing::WithParamInterface<ToolKey> {};

// One change is taken through undo, redo and undo again, the last by scan code 0x0E in place of
// Ctrl+Z. The expected picture is worked out before the edit mode starts.
TEST_P(ToolKeys, ChangeThePictureAsTheToolAndUndoRedoTakeTurns) {
    const IconImage start = tool_picture();
    IconImage result = start;
    GetParam().tool(result);
    show_picture(start, 12, 9);
    editor.cursor_column = 5;
    editor.cursor_row = 6;
    // The checks queued here run inside edit_mode, between the keys around them. Capturing locals
    // by reference works because edit_mode is called before the test body ends.
    input.add({function_key(GetParam().scan), then([&] {
                   EXPECT_TRUE(same_image(test_picture(), result));
                   EXPECT_TRUE(grid_shows_icon());
                   EXPECT_TRUE(status_border_shown());
               }),
               ctrl_z, then([&] {
                   EXPECT_TRUE(same_image(test_picture(), start));
                   EXPECT_TRUE(grid_shows_icon());
               }),
               ctrl_y, then([&] { EXPECT_TRUE(same_image(test_picture(), result)); }),
               function_key(0x0E), then([&] { EXPECT_TRUE(same_image(test_picture(), start)); }),
               function_key(f10_scan), typed('n'), function_key(f4_scan)});
    // The last undo has brought the starting picture back, yet F10 must still ask: the undone
    // change counts. The 'n' answers the question and editing goes on until F4 ends it with
    // SaveAs; had F10 not asked, the result would be Quit.
    EXPECT_EQ(edit_mode(test_document()), SaveAs) << "the tool made a change, so F10 asked";
    EXPECT_TRUE(cursor_lines_show(5, 6));
}

// GoogleTest builds the test names from this string, so each name in the table must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachKey, ToolKeys, ::testing::ValuesIn(tool_keys),
                         [](const auto& test) { return std::string(test.param.name); });

// The stain is put on the display alone and the picture knows nothing of it, so redrawing that
// cell would wipe it out. It must outlast a fill that does repaint (2, 4).
TEST_F(EditModeTest, ToolsRedrawOnlyTheCellsThatChanged) {
    show_picture(tool_picture(), 12, 9);
    editor.cursor_column = 5;
    editor.cursor_row = 6;
    // A stain on a cell the fill does not reach.
    display.pixels[cell_middle_y(20)][cell_middle_x(20)] = 15;
    input.add({function_key(alt_f_scan), then([] {
                   EXPECT_EQ(display.pixels[cell_middle_y(20)][cell_middle_x(20)], 15);
                   EXPECT_TRUE(cell_shows(2, 4, 12));
               }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

// Seven steps are made: space, backspace, insert, flip, F5, F6 and the confirmed F9. With the
// starting picture that gives eight pictures, 0 to 7. The right arrow adds no step, so seven undos
// lead from picture 7 back to picture 0.
TEST_F(EditModeTest, EveryKindOfStepIsUndoneInTurn) {
    show_picture(patterned_image(), 6, 2);
    std::vector<IconImage> pictures{test_picture()};
    auto keep = [&] { return then([&] { pictures.push_back(test_picture()); }); };
    input.add({space_key(), keep(), function_key(right_scan), backspace_key(), keep(),
               function_key(insert_scan), keep(), function_key(alt_v_scan), keep(), function_key(f5_scan),
               keep(), function_key(f6_scan), keep(), function_key(f9_scan), typed('y'), keep()});
    for (int i = 6; i >= 0; --i) {
        // The index is captured by value because this loop has finished before any check runs. The
        // pictures are captured by reference because at this point only the first has been stored.
        input.add({ctrl_z, then([&, i] {
                       EXPECT_TRUE(same_image(test_picture(), pictures[std::size_t(i)])) << i;
                       EXPECT_TRUE(grid_shows_icon()) << i;
                   })});
    }
    // Seven undos must pass without a beep; the eighth finds no step, beeps once and leaves the
    // picture alone.
    input.add({then([] { EXPECT_EQ(display.beeps, 0u); }), ctrl_z, then([&] {
                   EXPECT_EQ(display.beeps, 1u) << "nothing left to undo";
                   EXPECT_TRUE(same_image(test_picture(), pictures[0]));
               }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

TEST_F(EditModeTest, WithNothingToUndoOrRedoOnlyTheBellSounds) {
    show_picture(patterned_image(), 6, 2);
    input.add({ctrl_z, ctrl_y, function_key(0x0E), function_key(f10_scan)});
    EXPECT_EQ(edit_mode(test_document()), Quit) << "no question: nothing changed";
    EXPECT_EQ(display.beeps, 3u);
}

// The step is made in one call of edit_mode and undone in the next, so the history has to outlast
// the return for Save.
TEST_F(EditModeTest, AnUndoAfterASaveIsAChange) {
    show_picture({}, 6, 2);
    editor.FileName[0] = 'A';
    input.add({space_key(), function_key(f3_scan)});
    EXPECT_EQ(edit_mode(test_document()), Save);
    // Editing resumes unchanged; the undo makes it changed, so F10 asks.
    input.add({ctrl_z, then([] {
                   EXPECT_EQ(pixel_at(test_picture(), 0, 0), 0);
                   EXPECT_TRUE(status_border_shown());
               }),
               function_key(f10_scan), typed('n'), function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

// F10 has no answer queued after it, so Quit comes back only if picking left the picture
// unchanged. The arrow between the picks makes the second colour come from (8, 3).
TEST_F(EditModeTest, PickingAColourFromTheCursorCellIsNoChange) {
    show_picture(patterned_image(), 0, 0);
    editor.cursor_column = 7;
    editor.cursor_row = 3;
    const EgaColour picked = pixel_at(test_picture(), 7, 3);
    input.add({function_key(alt_7_scan), function_key(right_scan), function_key(alt_8_scan), then([&] {
                   EXPECT_EQ(editor.color1, picked);
                   EXPECT_EQ(editor.color2, pixel_at(test_picture(), 8, 3));
                   EXPECT_TRUE(indicator_shows(1, picked));
                   EXPECT_TRUE(indicator_shows(2, pixel_at(test_picture(), 8, 3)));
               }),
               function_key(f10_scan)});
    EXPECT_EQ(edit_mode(test_document()), Quit);
}

// Alt+M goes round four states: off, left-right, top-bottom, both. The image of column c is 31 -
// c, and rows work likewise, so the cursor cell (3, 4) has images at (28, 4), (3, 27) and (28,
// 27).
TEST_F(EditModeTest, MirrorDrawingPaintsTheImagesAndShowsItsCentreLines) {
    show_picture({}, 12, 9);
    editor.cursor_column = 3;
    editor.cursor_row = 4;
    auto lines_are = [](EgaColour vertical, EgaColour horizontal) {
        return then([=] {
            EXPECT_EQ(vertical_line_colour(16), vertical);
            EXPECT_EQ(horizontal_line_colour(16), horizontal);
            EXPECT_EQ(vertical_line_colour(editor.cursor_column), 7) << "the cursor lines stay";
            EXPECT_EQ(horizontal_line_colour(editor.cursor_row + 1), 7);
        });
    };
    input.add({lines_are(8, 8),
               function_key(alt_m_scan),
               lines_are(11, 8),
               space_key(),
               then([] {
                   EXPECT_EQ(pixels_of_colour(12), 2);
                   EXPECT_TRUE(cell_shows(28, 4, 12));
               }),
               function_key(alt_m_scan),
               lines_are(8, 11),
               backspace_key(),
               then([] {
                   // Only the top-bottom image is painted now, so (28, 4) keeps the 12 from the
                   // step before.
                   EXPECT_TRUE(cell_shows(3, 27, 9));
                   EXPECT_EQ(pixel_at(test_picture(), 3, 4), 9);
                   EXPECT_EQ(pixel_at(test_picture(), 28, 4), 12);
               }),
               function_key(alt_m_scan),
               lines_are(11, 11),
               function_key(insert_scan),
               then([] {
                   // All four cells are 12 here. Undoing the step puts 9 back at (3, 4) and (3,
                   // 27), which leaves (28, 4) as the only 12.
                   EXPECT_EQ(pixels_of_colour(12), 4);
                   EXPECT_TRUE(grid_shows_icon());
               }),
               ctrl_z,
               then([] { EXPECT_EQ(pixels_of_colour(12), 1) << "one step, four cells"; }),
               function_key(right_scan),
               lines_are(11, 11),
               function_key(f9_scan),
               typed('y'),
               lines_are(11, 11),
               function_key(alt_m_scan),
               then([] { EXPECT_TRUE(cursor_lines_show(0, 0)); }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

TEST_F(EditModeTest, TheMirrorLinesLieOverTheCursorLines) {
    show_picture({}, 12, 9);
    editor.cursor_column = 15;
    editor.cursor_row = 15;
    input.add({function_key(alt_m_scan), function_key(alt_m_scan), function_key(alt_m_scan),
               then([] { EXPECT_EQ(vertical_line_colour(16), 11); }), function_key(right_scan), then([] {
                   EXPECT_EQ(vertical_line_colour(16), 11);
                   EXPECT_EQ(vertical_line_colour(17), 7);
               }),
               function_key(alt_m_scan), then([] { EXPECT_TRUE(cursor_lines_show(16, 15)); }),
               function_key(f10_scan)});
    EXPECT_EQ(edit_mode(test_document()), Quit);
}

class EditModeToolsMouseTest : public EditModeTest {
  protected:
    void SetUp() override {
        // GoogleTest calls only this override, so the base set-up has to be called by hand.
        EditModeTest::SetUp();
        with_mouse();
    }
};

// The stroke crosses (2, 2), (3, 2) and (4, 3), and their images are (29, 2), (28, 2) and (27, 3):
// six cells, all taken back by one undo.
TEST_F(EditModeToolsMouseTest, AStrokeIsOneStepWithItsMirrorImages) {
    show_picture({}, 12, 9);
    input.add(
        {function_key(alt_m_scan), then([] { EXPECT_EQ(vertical_line_colour(16), 11); }),
         press_at(cell_middle_x(2), cell_middle_y(2)), move(cell_middle_x(3), cell_middle_y(2)),
         move(cell_middle_x(4), cell_middle_y(3)), release(), then([] {
             EXPECT_EQ(pixels_of_colour(12), 6);
             EXPECT_TRUE(cell_shows(27, 3, 12));
         }),
         press_at(cell_middle_x(9), cell_middle_y(9), 2), release(), ctrl_z,
         then([] { EXPECT_EQ(pixels_of_colour(9), 0) << "the second stroke"; }), ctrl_z, then([] {
             EXPECT_EQ(pixels_of_colour(0), icon_pixels) << "the first stroke";
             EXPECT_TRUE(grid_shows_icon());
         }),
         function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    EXPECT_EQ(mouse.visibility, -1);
}

TEST_F(EditModeToolsMouseTest, CellKeysOutsideTheGridChangeNothing) {
    show_picture(tool_picture(), 12, 9);
    input.add({move(palette_x, palette_y(4)), function_key(alt_f_scan), function_key(alt_7_scan),
               function_key(f10_scan)});
    // The quit blanks the picture, so the sign that the fill did nothing is Quit itself, returned
    // with no answer queued.
    EXPECT_EQ(edit_mode(test_document()), Quit) << "no change, no question";
    EXPECT_TRUE(same_image(test_picture(), IconImage{})) << "cleared by the quit";
    EXPECT_EQ(editor.color1, 0);
    show_picture(tool_picture(), 12, 9);
    // The same keys now act on the cell under the pointer. The fill comes first, so Alt+8 picks
    // its 12, not the block's 3.
    input.add({move(cell_middle_x(5), cell_middle_y(6)), function_key(alt_f_scan),
               function_key(alt_8_scan), then([] {
                   EXPECT_TRUE(cell_shows(2, 4, 12));
                   EXPECT_EQ(editor.color2, 12);
               }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

} // namespace
