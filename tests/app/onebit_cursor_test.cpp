// A cursor's black and white 1-bit image under --lenient --transparency is
// edited in its four states: F3 unchanged gives the file back byte for byte, a
// pixel painted with a state changes its two bits alone, and any other colour
// sounds the bell and changes nothing. Without --transparency the masked
// states could not be chosen, so the image stays a view.
#include <gtest/gtest.h>


#include "app/edit_mode.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/key_codes.h"
#include "support/cursor_edit_fixture.h"
#include "support/multi_icon_bytes.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

using icon_test::Bytes;

constexpr DecodeRules lenient_kept{true, true};
// The top row of the 16 x 16 image is its last in the file.
constexpr std::size_t top_colour_row = 6 + 16 + 48 + 15 * 4;
constexpr std::size_t top_mask_row = top_colour_row + 16 * 4;

using OnebitCursorTest = CursorEditTest;

TEST_F(OnebitCursorTest, WithoutTransparencyItStaysAView) {
    load_rules = lenient_rules;
    open(icon_test::four_state_cursor());
    EXPECT_TRUE(test_image().view);
    EXPECT_FALSE(test_image().onebit);
}

TEST_F(OnebitCursorTest, AnUnchangedSaveGivesTheFileBack) {
    load_rules = lenient_kept;
    const Bytes file = icon_test::four_state_cursor();
    open(file);
    EXPECT_FALSE(test_image().view);
    EXPECT_TRUE(test_image().onebit);
    EXPECT_EQ(test_picture().side, 16);
    input.add(function_key(f3_scan));
    EXPECT_EQ(edit_mode(test_document()), Save);
    EXPECT_EQ(saved(), file);
}

// Each state painted at the top-left pixel sets exactly its XOR and AND bits;
// colour 12 there, with Space or F5, rings the bell and leaves the picture.
TEST_F(OnebitCursorTest, APaintedStateChangesItsBitsAndAnotherColourRingsTheBell) {
    load_rules = lenient_kept;
    const Bytes file = icon_test::four_state_cursor();
    const struct {
        PixelValue value;
        std::uint8_t colour, mask;
    } cases[] = {{15, 0x80, 0x00}, {screen_ink, 0x00, 0x80}, {inverse_ink, 0x80, 0x80}, {0, 0x00, 0x00}};
    open(file);
    for (const auto& c : cases) {
        editor.color1 = c.value;
        input.add({space_key(), then([&] {
                       EXPECT_EQ(display.beeps, 0u) << int{c.value};
                       Bytes expected = file;
                       expected[top_colour_row] = c.colour;
                       expected[top_mask_row] = c.mask;
                       EXPECT_EQ(saved(), expected) << int{c.value};
                   }),
                   function_key(f10_scan), typed('y')});
        edit_mode(test_document());
        open(file);
    }
    const IconImage before = test_picture();
    editor.color1 = 12;
    editor.color2 = 12;
    input.add({space_key(), function_key(f5_scan), then([&] {
                   EXPECT_EQ(display.beeps, 2u);
                   EXPECT_EQ(test_picture(), before);
               }),
               function_key(f3_scan)});
    EXPECT_EQ(edit_mode(test_document()), Save);
    EXPECT_EQ(saved(), file);
}

} // namespace
