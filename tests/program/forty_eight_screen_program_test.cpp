// A 48 x 48 image drawn through a headless script of the real program: the
// picture's own lines at a pitch of 6 with blocks of 5 x 5, the pixel cursor,
// the mirror lines, an ink's pattern and the preview at actual size over the
// icon box's grey, against a golden screenshot (PIXOLANT_UPDATE_GOLDEN=1
// writes it).
#include <gtest/gtest.h>

#include <string>

#include "support/document_icon_bytes.h"
#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using namespace program_test;

// A 48 x 48 picture in palette A, opaque and unlike itself under any flip or
// turn: blue, a white diagonal from the bottom left, a yellow 6 x 3 bar at
// the top left and a green 2 x 2 square near the bottom right.
icon_test::Bytes plain_forty_eight() {
    constexpr std::size_t side = 48;
    icon_test::Bytes image = icon_test::standard_bitmap_image(static_cast<int>(side), 5);
    const std::size_t pixels = 40 + 64, mask = pixels + side * side / 2;
    for (std::size_t row = 0; row < side; ++row) // bottom row first, two pixels a byte
        for (std::size_t x = 0; x < side; ++x) {
            const bool bar = row >= side - 3 && x < 6;
            const bool square = (row == 3 || row == 4) && (x == 40 || x == 41);
            const unsigned index = x == row ? 15 : bar ? 14 : square ? 10 : 1;
            std::uint8_t& byte = image[pixels + row * side / 2 + x / 2];
            byte = static_cast<std::uint8_t>(x % 2 == 0 ? (byte & 0x0F) | index << 4 : (byte & 0xF0) | index);
        }
    for (std::size_t i = mask; i < image.size(); ++i) image[i] = 0;
    return image;
}

TEST(FortyEightScreenProgram, DrawsBlocksOnItsOwnLinesAsTheGoldenScreenshot) {
    ScratchDirectory folder;
    const icon_test::Bytes file =
        icon_test::multi_icon_file({plain_forty_eight(), icon_test::standard_bitmap_image(32, 3)});
    folder.write("M.ICO", std::string(file.begin(), file.end()));
    const auto run = run_headless(folder.path(), {"--lenient", "--transparency", "--no-mouse", "M.ICO"},
                                  "key ALT+N\n"
                                  "key F8\n"
                                  "key SPACE\n"
                                  "key RIGHT\nkey RIGHT\nkey DOWN\n"
                                  "key ALT+M\n"
                                  "key BKSP\n"
                                  "key ALT+9\n"
                                  "key DOWN\nkey DOWN\nkey DOWN\n"
                                  "key SPACE\n"
                                  "screenshot blocks.png\n"
                                  "key F3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string golden = std::string(PIXOLANT_TEST_DATA) + "/forty_eight_blocks.png";
    const GoldenComparison compared = compare_with_golden(folder.file("blocks.png"), golden);
    if (compared.written) GTEST_SKIP() << "wrote " << golden;
    ASSERT_TRUE(compared.readable) << golden;
    EXPECT_EQ(compared.differing, 0) << "pixels differ from " << golden;
}

} // namespace
