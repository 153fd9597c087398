// A 16 x 16 image drawn through a headless script of the real program, as a
// user's automation runs it: the blocks of 2 x 2 cells, the pixel cursor, the
// mirror lines, an ink's pattern and the preview at actual size in the middle
// of its area, against a golden screenshot (PIXOLANT_UPDATE_GOLDEN=1 writes it).
#include <gtest/gtest.h>

#include <string>

#include "support/document_icon_bytes.h"
#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using namespace program_test;

// A 16 x 16 picture in palette A, opaque: blue, a white diagonal from the
// bottom left, a yellow 3 x 2 bar at the top left.
icon_test::Bytes plain_sixteen() {
    icon_test::Bytes image = icon_test::standard_bitmap_image(16, 5);
    const std::size_t pixels = 40 + 64, mask = pixels + 128;
    for (std::size_t row = 0; row < 16; ++row) // bottom row first, two pixels a byte
        for (std::size_t x = 0; x < 16; ++x) {
            const unsigned index = x == row ? 15 : row >= 14 && x < 3 ? 14 : 1;
            std::uint8_t& byte = image[pixels + row * 8 + x / 2];
            byte = static_cast<std::uint8_t>(x % 2 == 0 ? (byte & 0x0F) | index << 4 : (byte & 0xF0) | index);
        }
    for (std::size_t i = mask; i < mask + 64; ++i) image[i] = 0;
    return image;
}

TEST(SixteenScreenProgram, DrawsBlocksOfTwoByTwoCellsAsTheGoldenScreenshot) {
    ScratchDirectory folder;
    const icon_test::Bytes file =
        icon_test::multi_icon_file({icon_test::standard_bitmap_image(32, 3), plain_sixteen()});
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
    const std::string golden = std::string(PIXOLANT_TEST_DATA) + "/sixteen_blocks.png";
    const GoldenComparison compared = compare_with_golden(folder.file("blocks.png"), golden);
    if (compared.written) GTEST_SKIP() << "wrote " << golden;
    ASSERT_TRUE(compared.readable) << golden;
    EXPECT_EQ(compared.differing, 0) << "pixels differ from " << golden;
}

} // namespace
