// A black and white 32 x 32 cursor drawn through a headless script of the
// real program under --lenient --transparency: its four states on the grid
// and the hot spot's ring on its block, against a golden screenshot
// (PIXOLANT_UPDATE_GOLDEN=1 writes it). A .CUR name on the command line that
// no file holds yet starts a new cursor under --lenient, and is not found
// without it.
#include <gtest/gtest.h>

#include <string>

#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"


namespace {

using namespace program_test;
using icon_test::Bytes;
using icon_test::put_le;

// An arrow: a black outline round a white body on the screen, an inverse
// tail below it; rows from the top, '.' the screen, '#' black, 'o' white, 'x' inverse.
const char* const arrow[] = {
    "#", "##", "#o#", "#oo#", "#ooo#", "#oooo#", "#ooooo#", "#oooooo#", "#ooooooo#", "#oooo#####",
    "#oo#oo#", "#o# #oo#", "##  #oo#", "#    #oo#", "     #oo#", "      ##", "", "   xxxx", "  xxxxxx", "   xxxx",
};

Bytes arrow_cursor() {
    constexpr std::size_t side = 32, row_bytes = 4, colours = icon_test::black_white_colour_rows,
                          mask = colours + side * row_bytes;
    Bytes image = icon_test::black_white_image(static_cast<int>(side));
    for (std::size_t y = 0; y < side; ++y) {
        const std::string row = y < std::size(arrow) ? arrow[y] : "";
        for (std::size_t x = 0; x < side; ++x) {
            const char c = x < row.size() ? row[x] : '.';
            const bool colour = c == 'o' || c == 'x', masked = c == '.' || c == ' ' || c == 'x';
            const std::size_t at = (side - 1 - y) * row_bytes + x / 8; // bottom row first
            const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
            if (colour) image[colours + at] |= bit;
            if (masked) image[mask + at] |= bit;
        }
    }
    Bytes file = icon_test::multi_icon_file({image});
    put_le(file, 2, 2, 2);
    put_le(file, 6 + 4, 2, 1);
    put_le(file, 6 + 6, 2, 2);
    return file;
}

TEST(CursorScreenProgram, DrawsTheFourStatesAndTheHotSpotAsTheGoldenScreenshot) {
    ScratchDirectory folder;
    const Bytes file = arrow_cursor();
    folder.write("ARROW.CUR", std::string(file.begin(), file.end()));
    const auto run = run_headless(folder.path(), {"--lenient", "--transparency", "--no-mouse", "ARROW.CUR"},
                                  "screenshot cursor.png\nkey F3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("ARROW.CUR"), std::string(file.begin(), file.end()));
    const std::string golden = std::string(PIXOLANT_TEST_DATA) + "/onebit_cursor.png";
    const GoldenComparison compared = compare_with_golden(folder.file("cursor.png"), golden);
    if (compared.written) GTEST_SKIP() << "wrote " << golden;
    ASSERT_TRUE(compared.readable) << golden;
    EXPECT_EQ(compared.differing, 0) << "pixels differ from " << golden;
}

TEST(CursorScreenProgram, ANewCursorNamedOnTheCommandLineIsWrittenByF3) {
    ScratchDirectory folder;
    const auto run = run_headless(folder.path(), {"--lenient", "--no-mouse", "NEW.CUR"}, "key F3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string written = folder.read("NEW.CUR");
    ASSERT_EQ(written.size(), 766u);
    EXPECT_EQ(written.substr(0, 4), std::string("\0\0\2\0", 4)) << "not a cursor's directory";
    EXPECT_EQ(written.substr(10, 4), std::string(4, '\0')) << "hot spot (0, 0)";

    ScratchDirectory strict;
    const auto faithful = run_headless(strict.path(), {"--no-mouse", "NEW.CUR"}, "key F3\n");
    ASSERT_EQ(faithful.status, 0) << faithful.err;
    EXPECT_EQ(strict.read("NEW.CUR"), "") << "without --lenient the name is not found, as ever";
}

} // namespace
