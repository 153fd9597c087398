// The edit mode driven from the keyboard alone (no mouse driver).
#include "app/edit_mode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/icon.h"
#include "platform/devices/keyboard.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"
#include "support/editsave_edit_fixture.h"
#include "support/editsave_icons.h"
#include "support/editsave_screen.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// The state Quit leaves when it clears the icon: the picture equals a default-built IconImage, the
// first drawing colour is 0 and the cursor is back at (0, 0). The second drawing colour is not
// compared.
bool cleared_to_black() {
    IconImage black{};
    return same_image(test_picture(), black) && editor.color1 == 0 && editor.cursor_column == 0 &&
           editor.cursor_row == 0;
}

// One key and the colour it must leave in the cursor cell. The name becomes the test's suffix, so
// it must be unique and made of letters, digits or underscores, as GoogleTest demands.
struct PaintKey {
    const char* what;
    InputStep key;
    int colour;
};

class PaintKeys : public EditModeTest, public ::testing::WithParamInterface<PaintKey> {};

// With no mouse the paint keys act on the cursor cell, here (3, 4). F4 ends the run because it
// leaves without asking about changes and keeps the picture, so the painted pixel can still be
// looked at.
TEST_P(PaintKeys, PaintTheCursorCell) {
    // 12 is the first drawing colour and 9 the second; space and insert are expected to paint 12,
    // backspace and delete 9.
    show_picture({}, 12, 9);
    editor.cursor_column = 3;
    editor.cursor_row = 4;
    input.add({GetParam().key, function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    const auto colour = static_cast<EgaColour>(GetParam().colour);
    EXPECT_EQ(pixel_at(test_picture(), 3, 4), colour);
    // Together with the pixel check above, a count of one shows that no other cell was painted.
    EXPECT_EQ(pixels_of_colour(colour), 1);
    EXPECT_TRUE(cell_shows(3, 4, colour));
    // Painting redraws the cell but must neither move the cursor nor take its lines away.
    EXPECT_TRUE(cursor_lines_show(3, 4));
    EXPECT_EQ(test_image().change, Changed);
}

INSTANTIATE_TEST_SUITE_P(Keys, PaintKeys,
                         ::testing::Values(PaintKey{"space", space_key(), 12},
                                           PaintKey{"insert", function_key(insert_scan), 12},
                                           PaintKey{"backspace", backspace_key(), 9},
                                           PaintKey{"delete", function_key(delete_scan), 9}),
                         [](const auto& test) { return std::string(test.param.what); });

// The steps given to then run inside edit_mode, between the keys, so they see the screen and the
// editor as the previous key left them.
TEST_F(EditModeTest, ArrowsMoveTheCursorLinesWithinTheGrid) {
    // Up and left are pressed at (0, 0) first, where both must be held at the edge and not wrap to
    // 31.
    input.add({then([] { EXPECT_TRUE(cursor_lines_show(0, 0)); }), function_key(up_scan),
               function_key(left_scan), then([] {
                   EXPECT_EQ(editor.cursor_column, 0);
                   EXPECT_EQ(editor.cursor_row, 0);
                   EXPECT_TRUE(cursor_lines_show(0, 0));
               }),
               function_key(right_scan), function_key(down_scan),
               then([] { EXPECT_TRUE(cursor_lines_show(1, 1)); })});
    // From (1, 1) thirty presses reach 31, and the last two of the 32 must be held there. The
    // single step back afterwards lands on 30, which shows that the surplus presses were not
    // stored up.
    for (int i = 0; i < 32; ++i) {
        input.add(function_key(right_scan));
        input.add(function_key(down_scan));
    }
    input.add({then([] {
                   EXPECT_EQ(editor.cursor_column, 31);
                   EXPECT_EQ(editor.cursor_row, 31);
                   EXPECT_TRUE(cursor_lines_show(31, 31));
               }),
               function_key(left_scan), function_key(up_scan),
               then([] { EXPECT_TRUE(cursor_lines_show(30, 30)); }), function_key(f10_scan)});
    // The script holds no answer after F10. A question here would run out of input and end in
    // RunEnded instead of Quit.
    EXPECT_EQ(edit_mode(test_document()), Quit) << "moving is no change";
}

// F5 turns the first colour's pixels into the second colour, F6 the reverse. With 3 and 14, F5
// makes the threes fourteens; F7 then moves the first colour to 4, and F6 makes those fourteens
// fours.
TEST_F(EditModeTest, ChangeAllReplacesOneDrawingColourByTheOther) {
    show_picture(patterned_image(), 3, 14);
    // The counts are taken before the run because each replacement merges two groups: after F5 the
    // fourteens are the old fourteens plus the old threes, and after F6 the old fours join them.
    const int threes = pixels_of_colour(3);
    const int fourteens = pixels_of_colour(14);
    const int fours = pixels_of_colour(4);
    input.add({function_key(f5_scan), then([&] {
                   EXPECT_EQ(pixels_of_colour(3), 0);
                   EXPECT_EQ(pixels_of_colour(14), threes + fourteens);
                   EXPECT_TRUE(grid_shows_icon());
               }),
               function_key(f7_scan), function_key(f6_scan), then([&] {
                   EXPECT_EQ(editor.color1, 4);
                   EXPECT_EQ(pixels_of_colour(14), 0);
                   EXPECT_EQ(pixels_of_colour(4), fours + threes + fourteens);
                   EXPECT_TRUE(grid_shows_icon());
               }),
               function_key(f10_scan), typed('n'), function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs) << "F10 asked, since F5 and F6 are changes";
}

// The key itself marks the icon as changed, without comparing pixels: replacing 5 by 5 leaves the
// picture equal, yet F10 still asks and needs its N.
TEST_F(EditModeTest, ChangeAllWithEqualColoursChangesNoPixelButCountsAsAChange) {
    show_picture(patterned_image(), 5, 5);
    input.add({function_key(f5_scan), function_key(f10_scan), typed('N'), function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    EXPECT_TRUE(same_image(test_picture(), patterned_image()));
    EXPECT_EQ(test_image().change, Changed);
}

// The colours run from 0 to 15. F7 takes 15 to 0, and F8 takes 14 to 15 and on the second press to
// 0; each step must also repaint its indicator.
TEST_F(EditModeTest, AdvancingAColourWrapsAfterFifteenAndIsNoChange) {
    show_picture({}, 15, 14);
    input.add({function_key(f7_scan), function_key(f8_scan), then([] {
                   EXPECT_EQ(editor.color1, 0);
                   EXPECT_EQ(editor.color2, 15);
                   EXPECT_TRUE(indicator_shows(1, 0));
                   EXPECT_TRUE(indicator_shows(2, 15));
               }),
               function_key(f8_scan), then([] {
                   EXPECT_EQ(editor.color2, 0);
                   EXPECT_TRUE(indicator_shows(2, 0));
               }),
               function_key(f10_scan)});
    EXPECT_EQ(edit_mode(test_document()), Quit);
}

// F9 fills the whole icon with the first drawing colour and sends the cursor from (7, 8) to (0,
// 0), but keeps that colour at 6. It leaves the icon counted as unchanged, so F10 quits without an
// answer.
TEST_F(EditModeTest, FloodOnAnUnchangedIconAsksNothing) {
    show_picture(patterned_image(), 6, 2);
    editor.cursor_column = 7;
    editor.cursor_row = 8;
    input.add({function_key(f9_scan), then([] {
                   EXPECT_EQ(pixels_of_colour(6), icon_pixels);
                   EXPECT_TRUE(grid_shows_icon());
                   EXPECT_EQ(editor.color1, 6);
                   EXPECT_TRUE(cursor_lines_show(0, 0));
               }),
               function_key(f10_scan)});
    EXPECT_EQ(edit_mode(test_document()), Quit);
}

// The space makes the change that F9 then asks about. An x is no answer, and a capital Y counts
// like a small one.
TEST_F(EditModeTest, FloodOnAChangedIconAsks) {
    show_picture(patterned_image(), 6, 2);
    input.add({space_key(), function_key(f9_scan), typed('x'), typed('Y'),
               then([] { EXPECT_EQ(pixels_of_colour(6), icon_pixels); }),
               function_key(f10_scan)}); // no question: the flood made the icon unchanged
    EXPECT_EQ(edit_mode(test_document()), Quit);
    EXPECT_EQ(test_image().change, Unchanged);

    // The second run refuses the flood. N returns to the mode with the picture as it was, so F4 is
    // needed to leave, and just the pixel painted by the space differs from the pattern.
    show_picture(patterned_image(), 6, 2);
    input.add({space_key(), function_key(f9_scan), typed('n'), function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    IconImage painted = patterned_image();
    painted.pixels[pixel_index(0, 0)] = 6;
    EXPECT_TRUE(same_image(test_picture(), painted));
}

// One way out of the mode. The keys include any answer to the question, and a case that answers no
// goes on with F4, since otherwise the mode would still be waiting for input.
struct Leaving {
    const char* what;
    bool change_first;
    const char* file_name;
    std::vector<InputStep> keys;
    EditResult result;
    bool cleared;
};

class LeavingKeys : public EditModeTest, public ::testing::WithParamInterface<Leaving> {};

// Runs one row of the table: an optional change by space, then the row's keys, then the result and
// what became of the picture.
TEST_P(LeavingKeys, GiveTheirResult) {
    const Leaving& c = GetParam();
    show_picture(patterned_image(), 1, 2);
    // The name decides what F3 returns: Save with A.ICO, SaveAs with an empty name.
    std::strcpy(editor.FileName, c.file_name);
    if (c.change_first) input.add(space_key());
    for (const InputStep& step : c.keys) input.add(step);
    EXPECT_EQ(edit_mode(test_document()), c.result);
    // The rows that end in Quit expect a cleared icon. The others, LoadNew included, expect the
    // picture kept, with pixel (0, 0) in colour 1 if the space was pressed first.
    if (c.cleared) {
        EXPECT_TRUE(cleared_to_black());
        EXPECT_TRUE(grid_shows_icon());
    } else {
        IconImage kept = patterned_image();
        if (c.change_first) kept.pixels[pixel_index(0, 0)] = 1;
        EXPECT_TRUE(same_image(test_picture(), kept));
    }
    // A step left over would mean that the mode returned early, for example that F10 quit a
    // changed icon without waiting for the answer.
    EXPECT_TRUE(input.steps.empty()) << "every key was read";
}

// F10, Esc and F2 ask when the icon has changed, while F3 and F4 leave at once in either state.
// Quit clears the picture, but a confirmed F2 returns LoadNew with it still in place.
INSTANTIATE_TEST_SUITE_P(
    Keys, LeavingKeys,
    ::testing::Values(
        Leaving{"f10_unchanged", false, "", {function_key(f10_scan)}, Quit, true},
        Leaving{"esc_unchanged", false, "", {escape_key()}, Quit, true},
        Leaving{"f10_changed_yes", true, "", {function_key(f10_scan), typed('y')}, Quit, true},
        Leaving{"esc_changed_yes", true, "", {escape_key(), typed('Y')}, Quit, true},
        Leaving{"f10_changed_no",
                true,
                "",
                {function_key(f10_scan), typed('n'), function_key(f4_scan)},
                SaveAs,
                false},
        Leaving{"esc_changed_no",
                true,
                "",
                {escape_key(), typed('N'), function_key(f4_scan)},
                SaveAs,
                false},
        Leaving{"f2_unchanged", false, "", {function_key(f2_scan)}, LoadNew, false},
        Leaving{"f2_changed_yes", true, "", {function_key(f2_scan), typed('y')}, LoadNew, false},
        Leaving{"f2_changed_no",
                true,
                "",
                {function_key(f2_scan), typed('n'), function_key(f4_scan)},
                SaveAs,
                false},
        Leaving{"f3_with_name", false, "A.ICO", {function_key(f3_scan)}, Save, false},
        Leaving{"f3_changed_asks_nothing", true, "A.ICO", {function_key(f3_scan)}, Save, false},
        Leaving{"f3_without_name", true, "", {function_key(f3_scan)}, SaveAs, false},
        Leaving{"f4", true, "A.ICO", {function_key(f4_scan)}, SaveAs, false},
        Leaving{"f1_and_others_do_nothing",
                false,
                "",
                {function_key(f1_scan), function_key(home_scan), function_key(page_down_scan),
                 typed('a'), function_key(f4_scan)},
                SaveAs,
                false}),
    [](const auto& test) { return std::string(test.param.what); });

// The last n answers the question by its character. The answer wipes the prompt line and keeps the
// mode running, so F4 has to end it.
TEST_F(EditModeTest, TheQuestionTakesOnlyYOrNAndClearsThePromptLine) {
    input.add({space_key(), function_key(f10_scan),
               then([] { EXPECT_TRUE(text_shows(24, 4, 12, " Lose changes? Y=Yes or N=No ")); }),
               typed('x'), function_key(f1_scan), function_key(us_scan_code('n')), typed('n'),
               then([] { EXPECT_TRUE(text_shows(24, 2, 7, prompt_line_blanks)); }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

// Calls the question directly, without the mode around it. The codes for a and F1 are taken from
// the buffer and passed over, then y is returned as a capital, so callers need to compare with Y
// alone.
TEST_F(EditModeTest, ConfirmReadsEveryCodeAndUpperCasesIt) {
    set_host(null_host());
    for (const KeyCode key :
         {KeyCode{us_scan_code('a'), 'a'}, KeyCode{f1_scan, 0}, KeyCode{us_scan_code('y'), 'y'}})
        keyboard_push(key);
    EXPECT_EQ(confirm_lose_changes(), 'Y');
    EXPECT_TRUE(keyboard_empty());
}

// While the icon is unchanged a message left on the status line (by a save)
// stays; the first change wipes it, and from then on every key code does, but
// not a paint by character.
TEST_F(EditModeTest, TheStatusBorderFollowsTheChangeState) {
    const auto leave_message = [] { print_at(25, 46, 10, " file saved"); };
    const auto message_stays = [] { EXPECT_TRUE(text_shows(25, 46, 10, " file saved")); };
    const auto message_wiped = [] { EXPECT_TRUE(status_border_shown()); };
    // Printed before the mode starts, to stand in for the message a save leaves behind.
    leave_message();
    // The message is printed again after each wipe, so that the next check has something to lose.
    // Backspace paints by character and spares it; F1 and the left arrow wipe it although they
    // paint nothing.
    input.add({function_key(f7_scan), function_key(right_scan), function_key(f1_scan),
               then(message_stays), space_key(), then(message_wiped), then(leave_message),
               backspace_key(), then(message_stays), function_key(f1_scan), then(message_wiped),
               then(leave_message), function_key(left_scan), then(message_wiped),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

// Running out of input throws RunEnded through edit_mode to its caller. The change made by the
// space must outlast the throw, so that the caller can still tell that there is unsaved work.
TEST_F(EditModeTest, TheEndOfInputComesOutOfTheMode) {
    input.add({space_key()});
    EXPECT_THROW(edit_mode(test_document()), RunEnded);
    EXPECT_EQ(test_image().change, Changed);
}

} // namespace
