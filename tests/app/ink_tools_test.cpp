// With --transparency: the inks Screen and Inverse as color1 and color2, each
// tool with each ink on one small asymmetric picture that holds screen,
// inverse and XOR pixels, undo giving the file's bytes back, and the pick of
// an XOR pixel reproducing it elsewhere. Without the option the ink keys do
// nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/edit_mode.h"
#include "app/ink_keys.h"
#include "document/edit_tools.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/key_codes.h"
#include "screen/grid.h"
#include "support/editsave_edit_fixture.h"
#include "support/editsave_icons.h"
#include "support/editsave_screen.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

const KeyCode ctrl_z{44, ctrl_z_character};
// A masked pixel with colour 4: it shows the backdrop XORed with 4, and is neither the screen nor
// the inverse ink.
constexpr PixelValue xor_red = mask_bit + 4;

// Opaque colours in no symmetry, a block of colour 3 at columns 2..8, rows
// 4..8, a block of the screen ink at columns 20..25, rows 10..14, and one
// inverse and one XOR pixel.
IconImage ink_picture() {
    // The blocks and single pixels do not overlap, so each kind of masked pixel survives next to
    // the opaque pattern.
    IconImage image = patterned_image();
    for (int row = 4; row < 9; ++row)
        for (int column = 2; column < 9; ++column) image.pixels[pixel_index(column, row)] = 3;
    for (int row = 10; row < 15; ++row)
        for (int column = 20; column < 26; ++column) image.pixels[pixel_index(column, row)] = screen_ink;
    image.pixels[pixel_index(30, 1)] = inverse_ink;
    image.pixels[pixel_index(6, 27)] = xor_red;
    return image;
}

// One run of the edit mode: the keys are sent with the cursor at the given cell, and expected
// applies the same change to a plain copy of the picture. The default cell (5, 6) lies inside the
// block of colour 3.
struct InkCase {
    std::string name;
    PixelValue ink;
    std::vector<KeyCode> keys;                // color1 the ink, color2 colour 9
    std::function<void(IconImage&)> expected; // what the keys make of ink_picture()
    int column = 5, row = 6;                  // the cursor
};

KeyCode alt(std::uint8_t scan) {
    return function_key(scan);
}

// Builds ten cases for each of the two inks. Where expected calls the functions of edit_tools
// itself, a case checks that the key reaches the right tool with the right ink, not the tool's own
// algorithm.
std::vector<InkCase> ink_cases() {
    std::vector<InkCase> cases;
    for (const PixelValue ink : {screen_ink, inverse_ink}) {
        const std::string which = ink == screen_ink ? "screen" : "inverse";
        auto named = [&](const char* what) { return which + "_" + what; };
        // The ink is captured by value because the function is stored and runs after the loop has
        // moved on.
        cases.push_back({named("space"), ink, {space_key()},
                         [ink](IconImage& i) { i.pixels[pixel_index(5, 6)] = ink; }});
        // Alt+0 first turns color2 from 9 into the screen ink, so the result is the screen ink in
        // both passes, whatever color1 holds.
        cases.push_back({named("backspace_with_alt_0"), ink, {alt(alt_0_scan), backspace_key()},
                         [](IconImage& i) { i.pixels[pixel_index(5, 6)] = screen_ink; }});
        cases.push_back({named("fill"), ink, {alt(alt_f_scan)}, [ink](IconImage& i) { fill_area(i, 5, 6, ink); }});
        // Cell (22, 12) lies in the block of screen ink, so the inverse pass recolours a masked
        // area, while the screen pass fills it with the ink it already has.
        cases.push_back({named("fill_of_an_ink_area"), ink, {alt(alt_f_scan)},
                         [ink](IconImage& i) { fill_area(i, 22, 12, ink); }, 22, 12});
        // F6 turns color2 into color1 and F5 does the reverse, so this pair covers an ink as the
        // new value and as the value looked for.
        cases.push_back({named("change_all_to_the_ink"), ink, {function_key(f6_scan)},
                         [ink](IconImage& i) {
                             for (PixelValue& p : i.pixels)
                                 if (p == 9) p = ink;
                         }});
        cases.push_back({named("change_all_of_the_ink"), ink, {function_key(f5_scan)},
                         [ink](IconImage& i) {
                             // Only exact matches change: the XOR pixel is masked too but must
                             // keep its value.
                             for (PixelValue& p : i.pixels)
                                 if (p == ink) p = 9;
                         }});
        // Three presses of Alt+M reach the setting that mirrors both ways.
        cases.push_back({named("mirror_paint"), ink,
                         {alt(alt_m_scan), alt(alt_m_scan), alt(alt_m_scan), space_key()},
                         [ink](IconImage& i) {
                             IconCell cells[max_mirrored_cells];
                             // On a side of 32 the cell (5, 6) gives (26, 6), (5, 25) and (26, 25)
                             // as well. The side is read before the case's picture is shown, so it
                             // relies on the fixture's document having the same side.
                             const int n = mirrored_cells(test_picture().side, 5, 6, MirrorBoth, cells);
                             for (int k = 0; k < n; ++k) i.pixels[pixel_index(cells[k].column, cells[k].row)] = ink;
                         }});
        cases.push_back({named("roll"), ink, {alt(ctrl_right_scan)}, [](IconImage& i) { roll_picture(i, 1, 0); }});
        cases.push_back({named("flip"), ink, {alt(alt_v_scan)}, flip_top_bottom});
        cases.push_back({named("rotate"), ink, {alt(alt_r_scan)}, rotate_clockwise});
    }
    return cases;
}

class TransparencyEditTest : public EditModeTest {
  protected:
    // The base SetUp runs first, so it cannot undo the rules set here; the second flag turns
    // transparency on.
    void SetUp() override {
        EditModeTest::SetUp();
        load_rules = DecodeRules{false, true};
    }
};

class InkTools : public TransparencyEditTest, public ::testing::WithParamInterface<InkCase> {};

TEST_P(InkTools, PaintTheMaskWithTheColourAndUndoGivesTheBytesBack) {
    const InkCase& ink_case = GetParam();
    const IconImage start = ink_picture();
    // The expected picture is worked out on a copy before the edit mode starts, so the two results
    // arise separately.
    IconImage result = start;
    ink_case.expected(result);
    show_picture(start, ink_case.ink, 9);
    // Encoded once show_picture() has put the picture into the document and before a key is
    // pressed. Comparing these bytes later covers the mask as well as the colours.
    const IconFileBytes start_file = encode_icon(test_image());
    editor.cursor_column = static_cast<std::int16_t>(ink_case.column);
    editor.cursor_row = static_cast<std::int16_t>(ink_case.row);
    std::vector<InputStep> steps(ink_case.keys.begin(), ink_case.keys.end());
    steps.push_back(then([&] {
        EXPECT_EQ(test_picture(), result);
        EXPECT_TRUE(grid_shows_icon());
    }));
    // More undos than a case needs; those that find an empty history must leave the picture as it
    // is.
    for (int i = 0; i < 4; ++i) steps.push_back(ctrl_z);
    steps.push_back(then([&] {
        EXPECT_EQ(encode_icon(test_image()), start_file) << "every step undone";
        EXPECT_TRUE(grid_shows_icon());
    }));
    steps.push_back(function_key(f4_scan));
    for (const InputStep& step : steps) input.add(step);
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

INSTANTIATE_TEST_SUITE_P(EachToolAndInk, InkTools, ::testing::ValuesIn(ink_cases()),
                         [](const auto& test) { return test.param.name; });

// Two presses of Alt+0 take color2 past the screen ink to the inverse. Button 2 then paints with
// it from cell (3, 3) to (4, 3), and since press, move and release form one stroke, a single
// Ctrl+Z must remove both pixels.
TEST_F(TransparencyEditTest, AStrokeOfTheRightButtonPaintsColor2sInkAndUndoTakesItBack) {
    with_mouse();
    show_picture(ink_picture(), 0, 0);
    const IconFileBytes start_file = encode_icon(test_image());
    input.add({alt(alt_0_scan), alt(alt_0_scan), press_at(cell_middle_x(3), cell_middle_y(3), 2),
               move(cell_middle_x(4), cell_middle_y(3)), release(), then([&] {
                   EXPECT_EQ(pixel_at(test_picture(), 3, 3), inverse_ink);
                   EXPECT_EQ(pixel_at(test_picture(), 4, 3), inverse_ink);
                   EXPECT_TRUE(grid_shows_icon());
               }),
               ctrl_z, then([&] { EXPECT_EQ(encode_icon(test_image()), start_file) << "the stroke is one step"; }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

TEST_F(TransparencyEditTest, PickOfAnXorPixelPaintsItExactlyElsewhere) {
    show_picture(ink_picture(), 0, 0);
    // The cell of the XOR pixel in ink_picture().
    editor.cursor_column = 6;
    editor.cursor_row = 27;
    input.add({alt(alt_7_scan), then([] {
                   // The pick must take the whole value with its mask bit; colour 4 alone would
                   // paint an opaque red.
                   EXPECT_EQ(editor.color1, xor_red);
                   EXPECT_TRUE(indicator_shows(1, xor_red));
               }),
               function_key(right_scan), space_key(), then([] {
                   EXPECT_EQ(pixel_at(test_picture(), 7, 27), xor_red);
                   EXPECT_TRUE(cell_shows(7, 27, xor_red));
                   const IconFileBytes file = encode_icon(test_image());
                   // Column 7 is odd, so its colour is the low half of a byte that holds two
                   // pixels. In the mask, with one bit per pixel and the highest first, 7 % 8
                   // selects 0x80 >> 7, the lowest bit.
                   const auto element = static_cast<std::size_t>(pixel_index(7, 27));
                   EXPECT_EQ(file[image_offset + element / 2] & 0x0F, 1) << "red is file index 1";
                   EXPECT_NE(file[mask_offset + element / 8] & (0x80u >> (element % 8)), 0);
               }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

TEST_F(TransparencyEditTest, AltNineAndZeroStepThroughTheInksAndBack) {
    show_picture(ink_picture(), 5, 12);
    input.add({alt(alt_9_scan), then([] { EXPECT_TRUE(indicator_shows(1, screen_ink)); }),
               alt(alt_9_scan), then([] { EXPECT_TRUE(indicator_shows(1, inverse_ink)); }),
               alt(alt_9_scan), then([] {
                   // The third press returns to 5, the colour held before the first one.
                   EXPECT_EQ(editor.color1, 5);
                   EXPECT_TRUE(indicator_shows(1, 5));
               }),
               alt(alt_0_scan), then([] { EXPECT_EQ(editor.color2, screen_ink); }),
               function_key(f8_scan), then([] {
                   // An ordinary colour key does not count on from an ink's value but starts again
                   // at 0.
                   EXPECT_EQ(editor.color2, 0) << "F8 on an ink goes to colour 0";
                   EXPECT_TRUE(indicator_shows(2, 0));
               }),
               alt(alt_0_scan), alt(alt_0_scan), alt(alt_0_scan),
               then([] { EXPECT_EQ(editor.color2, 0) << "back to the colour before the first Alt+0"; }),
               alt(alt_9_scan), alt(alt_9_scan), function_key(f7_scan), then([] {
                   // Two presses led to the inverse ink, and F7 leaves it for colour 0 just as F8
                   // does for color2.
                   EXPECT_EQ(editor.color1, 0);
                   EXPECT_TRUE(indicator_shows(1, 0)) << "solid, though the inverse checker held black";
               }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    EXPECT_EQ(test_image().change, Unchanged) << "choosing an ink changes no pixel";
}

TEST_F(TransparencyEditTest, FloodWithAnInkMakesEveryPixelMaskedAndTheGridShowsIt) {
    show_picture(ink_picture(), 0, 0);
    input.add({alt(alt_9_scan), alt(alt_9_scan), function_key(f9_scan), then([] {
                   // A fatal assertion leaves only this lambda at the first wrong pixel; the
                   // queued steps still run on.
                   for (const PixelValue pixel : test_picture().pixels) ASSERT_EQ(pixel, inverse_ink);
                   EXPECT_TRUE(grid_shows_icon());
                   // The flood repaints the grid, so the cursor at the top left must be drawn
                   // again over it.
                   EXPECT_TRUE(cursor_lines_show(0, 0));
               }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

TEST_F(TransparencyEditTest, AltBStepsTheBackdropThatMaskedPixelsShowInThePreview) {
    show_picture(ink_picture(), 0, 0);
    ASSERT_EQ(preview_backdrop, 3);
    // The preview starts at x 384, y 130 and shows one screen pixel per picture pixel, so this is
    // cell (20, 10) of the screen block.
    ASSERT_EQ(display.pixels[130 + 10][384 + 20], 3) << "a screen pixel shows the backdrop";
    input.add({alt(alt_b_scan), then([] {
                   EXPECT_EQ(preview_backdrop, 4);
                   EXPECT_EQ(display.pixels[130 + 10][384 + 20], 4);
                   // The masked colours are XORed with the new backdrop: 4 ^ 15 gives 11 for the
                   // inverse pixel, and 4 ^ 4 gives 0 for the red one.
                   EXPECT_EQ(display.pixels[130 + 1][384 + 30], 4 ^ 15) << "inverse";
                   EXPECT_EQ(display.pixels[130 + 27][384 + 6], 4 ^ 4) << "XOR with red";
                   EXPECT_TRUE(grid_shows_icon());
               }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

// Uses the plain fixture, which does not turn the option on. The screen is copied in the first
// step, after edit_mode() has drawn, and must match to the last byte after the three ink keys.
TEST_F(EditModeTest, WithoutTheOptionTheInkKeysDoNothing) {
    show_picture(patterned_image(), 5, 12);
    std::vector<std::uint8_t> screen_before;
    input.add({then([&] { screen_before.assign(&display.pixels[0][0], &display.pixels[0][0] + sizeof display.pixels); }),
               alt(alt_9_scan), alt(alt_0_scan), alt(alt_b_scan), then([&] {
                   EXPECT_EQ(editor.color1, 5);
                   EXPECT_EQ(editor.color2, 12);
                   EXPECT_EQ(preview_backdrop, 3);
                   EXPECT_EQ(std::memcmp(screen_before.data(), display.pixels, sizeof display.pixels), 0);
               }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

TEST(NextInk, GoesScreenInverseAndBackToTheColourBefore) {
    // next_ink() stores the colour it leaves in this variable. It starts at 0 so that the check
    // for xor_red proves it was written.
    PixelValue before = 0;
    EXPECT_EQ(next_ink(xor_red, before), screen_ink);
    EXPECT_EQ(before, xor_red);
    // Stepping on from an ink must not overwrite the stored colour, or the third step could not
    // return to it.
    EXPECT_EQ(next_ink(screen_ink, before), inverse_ink);
    EXPECT_EQ(next_ink(inverse_ink, before), xor_red);
}

} // namespace
