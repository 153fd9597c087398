// What --transparency shows: the editor screen with screen, inverse and XOR
// pixels on dark and light cells, both indicators holding an ink, over two
// backdrops, against committed pictures; and the browser's thumbnails over its
// canvas. PIXOLANT_UPDATE_GOLDEN=1 writes the pictures instead (look at them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/browser.h"
#include "app/program_state.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "support/browser_icon_dir.h"
#include "support/screen_pixels.h"
#include "support/step_host.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// Left half opaque colour bands (dark and light), right half the same bands
// masked, with a screen block, an inverse block and a row of every XOR value.
IconImage masked_picture() {
    IconImage image{};
    for (int row = 0; row < icon_size; ++row)
        for (int column = 0; column < icon_size; ++column) {
            // Halving the row gives every colour two rows: rows 0 and 1 hold 0, rows 30 and 31
            // hold 15. Columns 16 to 31 carry the same number with mask_bit set, so each colour
            // stands beside its XOR twin.
            const auto band = static_cast<PixelValue>(row / 2);
            image.pixels[pixel_index(column, row)] = column < 16 ? band : static_cast<PixelValue>(mask_bit | band);
        }
    // Both blocks overwrite part of the opaque half, so the inks are seen against solid colours:
    // this one covers bands 2 to 5, the inverse one below it bands 10 to 13.
    for (int row = 4; row < 12; ++row)
        for (int column = 4; column < 12; ++column) image.pixels[pixel_index(column, row)] = screen_ink;
    for (int row = 20; row < 28; ++row)
        for (int column = 4; column < 12; ++column) image.pixels[pixel_index(column, row)] = inverse_ink;
    return image;
}

// Only the exact value "1" switches to writing; unset, empty or "0" still compares.
bool update_golden() {
    const char* update = std::getenv("PIXOLANT_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

// The ASSERT and GTEST_SKIP macros return from this function, not from the test that called it, so
// call it as a test's last step. A run that writes pictures is reported as skipped, not passed.
void compare_with_golden(const std::string& name) {
    const std::string path = std::string(PIXOLANT_TEST_DATA) + "/" + name;
    if (update_golden()) {
        ASSERT_TRUE(screen_test::write_screen_png(path));
        GTEST_SKIP() << "wrote " << path;
    }
    const auto golden = screen_test::read_palette_png(path);
    // The size has to match before the loop, which indexes the golden picture row by row with the
    // screen's own width.
    ASSERT_EQ(golden.width, screen_width) << path;
    ASSERT_EQ(golden.height, screen_height);
    // Mismatches are counted so that a wrong picture gives one failure with a total instead of one
    // for each pixel.
    int differing = 0;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            differing += display.pixels[y][x] != golden.indices[static_cast<std::size_t>(y * screen_width + x)];
    EXPECT_EQ(differing, 0) << "pixels differ from " << path;
}

// The parameter is the backdrop colour, and it also picks the golden file.
class TransparencyScreen : public ::testing::TestWithParam<EgaColour> {
  protected:
    void SetUp() override {
        reset_program_state(false);
        reset_test_document();
        // Transparency without leniency: the second flag keeps masked pixels when a file is
        // decoded.
        load_rules = DecodeRules{false, true};
    }
    void TearDown() override {
        reset_program_state(false);
        reset_test_document();
    }
};

TEST_P(TransparencyScreen, GridPreviewAndIndicatorsMatchTheCommittedPicture) {
    ASSERT_EQ(set_up_screen(), 16);
    show_mode_panel('E');
    // Set before show_icon draws the picture.
    preview_backdrop = GetParam();
    test_picture() = masked_picture();
    show_icon(test_picture());
    editor.color1 = screen_ink;
    editor.color2 = mask_bit | 12;
    draw_colour_indicator(screen_ink, 1);
    draw_colour_indicator(mask_bit | 12, 2);
    draw_cursor_lines(0, 0, 7);
    compare_with_golden("transparency_backdrop_" + std::to_string(GetParam()) + ".png");
}

// Each value needs its own committed picture: 3 is compared with transparency_backdrop_3.png. A
// new backdrop has to be written with the update variable first.
INSTANTIATE_TEST_SUITE_P(Backdrops, TransparencyScreen, ::testing::Values(EgaColour{3}, EgaColour{14}),
                         [](const auto& test) { return "backdrop_" + std::to_string(test.param); });

TEST(TransparencyPatterns, NoSolidColourLooksLikeAnInkOnAnyCell) {
    for (PixelValue value = mask_bit; value <= highest_pixel_value; ++value) {
        // One pixel unlike the cell's top left corner is enough to tell a pattern from a solid
        // colour.
        bool two_colours = false;
        for (int y = 0; y < cell_size; ++y)
            for (int x = 0; x < cell_size; ++x)
                two_colours |= pattern_colour(value, x, y, cell_size, cell_size) !=
                               pattern_colour(value, 0, 0, cell_size, cell_size);
        EXPECT_TRUE(two_colours) << "value " << int(value);
    }
    // The two inks must differ at the very first pixel of the cell, not merely somewhere in it.
    EXPECT_NE(pattern_colour(screen_ink, 0, 0, 8, 8), pattern_colour(inverse_ink, 0, 0, 8, 8));
    for (PixelValue colour = 0; colour < mask_bit; ++colour)
        EXPECT_EQ(pattern_colour(colour, 3, 3, 8, 8), colour) << "opaque cells stay solid";
}

TEST(TransparencyBrowser, ThumbnailsShowMaskedPixelsOverTheDarkGreyCanvas) {
    IconDirectory dir;
    const IconFileBytes file = encode_icon_bytes(masked_picture(), variant_a);
    dir.write("MASKED.ICO", std::string(file.begin(), file.end()));
    reset_program_state(true);
    reset_test_document();
    load_rules = DecodeRules{false, true};
    StepHost script;
    set_host(script);
    ASSERT_EQ(set_up_screen(), 16);
    editor.mouse_present = detect_mouse();
    const std::string directory = dir.path() + "/";
    std::strncpy(editor.FileName, directory.c_str(), sizeof editor.FileName - 1);
    // Stays -1 unless the scripted step runs, so the final check for 0 also proves that the
    // thumbnail was looked at.
    int differing = -1;
    // Runs from inside browse_icons, while the thumbnails are still on the screen; the q queued
    // after it then ends the browser.
    script.add(then([&] {
        differing = 0;
        const IconImage picture = masked_picture();
        // The thumbnail's top left corner is at x 44, y 36, so picture pixel (2, 1) is compared at
        // x 46, y 37. Each expected colour is the pixel laid over colour 8, the canvas.
        for (int j = 0; j < icon_size; ++j)
            for (int i = 0; i < icon_size; ++i)
                differing += display.pixels[36 + j][44 + i] != shown_over(picture.pixels[pixel_index(i, j)], 8);
    }));
    script.add(typed('q'));
    EXPECT_EQ(browse_icons(test_document()), 'S');
    EXPECT_EQ(differing, 0);
    // The script is local to this test, so another host takes its place before it is destroyed.
    set_host(null_host());
    reset_program_state(false);
    reset_test_document();
}

} // namespace
