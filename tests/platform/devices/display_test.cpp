#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/devices/display.h"
#include "platform/devices/font.h"
#include "platform/devices/host.h"

using namespace pixolant;

namespace {

using Point = std::pair<int, int>;

// Display and host are globals that outlive a test, so both are put back before each one. There is
// no TearDown: a test that installs its own host has to restore the null host itself before that
// object goes out of scope.
class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set_host(null_host());
        reset_display();
    }
};

// Points are (x, y) while the raster is indexed [y][x]. The set sorts them, so expected pixels can
// be listed in any order and the drawing order does not matter.
std::set<Point> pixels_of(EgaColour colour) {
    std::set<Point> found;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            if (display.pixels[y][x] == colour) found.insert({x, y});
    return found;
}

// Counts over the whole screen, so a stray pixel far from the shape also breaks the expected
// number. Outlines drawn in the same colour are counted too.
int count_of(EgaColour colour) {
    int count = 0;
    for (const auto& row : display.pixels)
        for (EgaColour pixel : row) count += pixel == colour;
    return count;
}

// Each side starts where the last one ended, and both corners are part of the box: 10 to 100 is 91
// pixels wide with 89 columns inside.
void outline(int left, int top, int right, int bottom) {
    move_to(left, top);
    line_to(right, top);
    line_to(right, bottom);
    line_to(left, bottom);
    line_to(left, top);
}

// Resets the display first, so anything drawn earlier is lost, and one call's pixels cannot leak
// into the next. The pen position is left as the line set it, for the caller to check.
std::set<Point> line_pixels(Point from, Point to) {
    reset_display();
    set_colour(15);
    move_to(from.first, from.second);
    line_to(to.first, to.second);
    return pixels_of(15);
}

// The 8 x 14 pixels of 0-based cell (row, column).
std::vector<EgaColour> cell_pixels(int row, int column) {
    // Goes line by line from the top left, the same order as `painted_glyph`, so the two vectors
    // can be compared directly. The cell must lie in rows 0 to 24 and columns 0 to 79, as nothing
    // here checks the index.
    std::vector<EgaColour> cell;
    for (int line = 0; line < char_cell_height; ++line)
        for (int bit = 0; bit < char_cell_width; ++bit)
            cell.push_back(
                display.pixels[row * char_cell_height + line][column * char_cell_width + bit]);
    return cell;
}

// What a plain write of `ch` in `colour` leaves in a cell.
std::vector<EgaColour> painted_glyph(unsigned char ch, EgaColour colour) {
    // The high bit of a font byte is the leftmost pixel. Clear bits are expected as 0, not as
    // whatever was there before, because a plain write paints its background. `ch` is unsigned so
    // that codes such as 0xDB index the font forwards.
    std::vector<EgaColour> cell;
    for (int line = 0; line < char_cell_height; ++line)
        for (int bit = 0; bit < char_cell_width; ++bit)
            cell.push_back((font_8x14[ch][line] & (0x80 >> bit)) ? colour : EgaColour{0});
    return cell;
}

void fill_cell_with_pattern(int row, int column) {
    for (int line = 0; line < char_cell_height; ++line)
        for (int bit = 0; bit < char_cell_width; ++bit)
            display.pixels[row * char_cell_height + line][column * char_cell_width + bit] =
                static_cast<EgaColour>((line * 3 + bit) % 16);
}

// One expected set serves both directions, since a line must hit the same pixels whichever end it
// starts from.
struct LineCase {
    Point from, to;
    std::set<Point> expected;
};

// The longer axis advances one pixel at a time and the other is rounded. From (10,10) to (15,12) y
// grows by 0.4 a step: x = 12 gives 10.8, so 11, and x = 14 gives 11.6, so 12.
TEST_F(DisplayTest, LinesInEveryOctantHitTheNearestPixelsAndBothEnds) {
    const LineCase cases[] = {
        {{10, 10}, {15, 12}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12}}},
        {{10, 10}, {12, 15}, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {12, 14}, {12, 15}}},
        {{10, 10}, {8, 15}, {{8, 14}, {8, 15}, {9, 12}, {9, 13}, {10, 10}, {10, 11}}},
        {{10, 10}, {5, 12}, {{5, 12}, {6, 12}, {7, 11}, {8, 11}, {9, 10}, {10, 10}}},
        {{10, 10}, {5, 8}, {{5, 8}, {6, 8}, {7, 9}, {8, 9}, {9, 10}, {10, 10}}},
        {{10, 10}, {8, 5}, {{8, 5}, {8, 6}, {9, 7}, {9, 8}, {10, 9}, {10, 10}}},
        {{10, 10}, {12, 5}, {{10, 9}, {10, 10}, {11, 7}, {11, 8}, {12, 5}, {12, 6}}},
        {{10, 10}, {15, 8}, {{10, 10}, {11, 10}, {12, 9}, {13, 9}, {14, 8}, {15, 8}}},
        // Exact halves round towards the right-hand end.
        {{10, 10}, {14, 12}, {{10, 10}, {11, 11}, {12, 11}, {13, 12}, {14, 12}}},
        {{10, 10}, {6, 12}, {{6, 12}, {7, 11}, {8, 11}, {9, 10}, {10, 10}}},
        {{3, 7}, {8, 7}, {{3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {8, 7}}},
        {{4, 9}, {4, 5}, {{4, 5}, {4, 6}, {4, 7}, {4, 8}, {4, 9}}},
        {{2, 6}, {6, 2}, {{2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}}},
        {{5, 5}, {5, 5}, {{5, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.first << "," << c.from.second << ") to ("
                                        << c.to.first << "," << c.to.second << ")");
        EXPECT_EQ(line_pixels(c.from, c.to), c.expected);
        // The pen must be checked before the reversed line is drawn, because that call resets the
        // display and leaves the pen at the other end.
        EXPECT_EQ(display.x, c.to.first);
        EXPECT_EQ(display.y, c.to.second);
        // Ties make this the hard half: from (10,10) to (6,12), x = 7 is exactly 11.5 and gives 11
        // both ways, so rounding has to follow the line's geometry and not the direction of
        // drawing.
        EXPECT_EQ(line_pixels(c.to, c.from), c.expected) << "reversed";
    }
}

// The row reaches both side edges, and the column is the last one, drawn upwards from the bottom
// line, so an end left out by one pixel shows up here.
TEST_F(DisplayTest, RulingLinesAreExactAcrossTheWholeScreen) {
    std::set<Point> row, column;
    for (int x = 0; x < screen_width; ++x) row.insert({x, 175});
    for (int y = 0; y < screen_height; ++y) column.insert({639, y});
    EXPECT_EQ(line_pixels({0, 175}, {639, 175}), row);
    EXPECT_EQ(line_pixels({639, 349}, {639, 0}), column);
}

// Clipping must not shift the visible pixels: they have to be those the unclipped line would have
// had, even when its ends are at the limits of int.
TEST_F(DisplayTest, LinesPartlyOffTheScreenDrawOnlyTheirVisiblePart) {
    std::set<Point> row, diagonal, row5;
    for (int x = 0; x < screen_width; ++x) row.insert({x, 100});
    for (int i = 0; i < screen_height; ++i) diagonal.insert({i, i});
    for (int x = 0; x < screen_width; ++x) row5.insert({x, 5});
    EXPECT_EQ(line_pixels({-1000, 100}, {5000, 100}), row);
    EXPECT_EQ(line_pixels({-10, -10}, {700, 700}), diagonal);
    // The ends are 2^32 - 1 apart, more than a 32-bit int holds, so the clipping needs wider
    // arithmetic for the differences and their products.
    EXPECT_EQ(line_pixels({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}), diagonal);
    // The line climbs 10 rows over about 4.3 billion columns, so at x = 0, half way along, it is
    // at y = 5 and stays there for the width of the screen.
    EXPECT_EQ(line_pixels({INT_MIN, 0}, {INT_MAX, 10}), row5);
    // Clipped where the exact value is a half: the same pixels as the whole line.
    EXPECT_EQ(line_pixels({-1, 0}, {3, 2}), (std::set<Point>{{0, 1}, {1, 1}, {2, 2}, {3, 2}}));
    // The steep counterpart: x moves half a pixel per row, so y = 349 is at x = 0.5 and rounds to
    // 1, towards the right-hand end. The start at y = 350 is one row below the screen and is
    // dropped.
    EXPECT_EQ(line_pixels({0, 350}, {2, 346}),
              (std::set<Point>{{1, 349}, {1, 348}, {2, 347}, {2, 346}}));
    // Neither line touches the screen at all: the first stays in rows -5 to -1, the second runs
    // far beyond the right edge.
    EXPECT_TRUE(line_pixels({-50, -5}, {700, -1}).empty());
    EXPECT_TRUE(line_pixels({INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}).empty());
}

// The fill stops at the boundary colour given as the last argument, whatever the current colour
// is, so an inner outline in that colour keeps its inside untouched.
TEST_F(DisplayTest, FloodFillFillsTheRingBetweenNestedOutlines) {
    set_colour(7);
    outline(10, 10, 100, 80);
    outline(40, 30, 60, 50);
    set_colour(4);
    flood_fill(20, 20, 7);

    // The outer box has 99 - 11 + 1 = 89 columns and 79 - 11 + 1 = 69 rows inside. The inner box
    // takes away 21 x 21, its own outline included.
    EXPECT_EQ(count_of(4), 89 * 69 - 21 * 21);
    EXPECT_EQ(display.pixels[40][50], 0) << "inside the inner outline";
    EXPECT_EQ(display.pixels[5][5], 0) << "outside the outer outline";
    EXPECT_EQ(display.pixels[10][10], 7);
    EXPECT_EQ(display.pixels[30][50], 7);

    set_colour(2);
    flood_fill(50, 40, 7);
    // Inside the inner outline are columns 41 to 59 and rows 31 to 49, 19 of each. The ring's
    // count is checked again to show that the second fill did not leak out.
    EXPECT_EQ(count_of(2), 19 * 19);
    EXPECT_EQ(count_of(4), 89 * 69 - 21 * 21);
}

// The diagonal's pixels touch only at their corners. A fill that also stepped diagonally would
// slip between them and colour the other half.
TEST_F(DisplayTest, FloodFillIsFourConnected) {
    set_colour(7);
    outline(0, 0, 20, 20);
    move_to(1, 1);
    line_to(19, 19);
    set_colour(3);
    flood_fill(15, 5, 7);
    // The inside is 19 x 19 = 361 pixels, less 19 on the diagonal; half of the remaining 342 is
    // 171, or 18 * 19 / 2. The seed has x greater than y, so the upper right half is filled.
    EXPECT_EQ(count_of(3), 18 * 19 / 2);
    EXPECT_EQ(display.pixels[15][5], 0);
}

// A pixel already in the fill colour does not prove it was visited, so the fill must neither stop
// at it nor keep returning to it. Colour 9 is neither fill nor boundary and has to be painted
// over.
TEST_F(DisplayTest, FloodFillOverPixelsAlreadyInTheFillColourTerminatesAndFillsAll) {
    set_colour(7);
    outline(100, 100, 200, 150);
    for (int x = 110; x < 190; x += 3) {
        display.pixels[120][x] = 5;
        display.pixels[121][x + 1] = 9;
    }
    set_colour(5);
    flood_fill(150, 130, 7);
    EXPECT_EQ(count_of(5), 99 * 49);
    EXPECT_EQ(count_of(9), 0);
}

// Pixels turn into boundary as they are filled, which must not cut the fill short. Columns 340 to
// 356 and rows 26 to 33 make 17 x 8 with the outline.
TEST_F(DisplayTest, FloodFillWithTheBoundaryColourAsFillColourMakesASolidBox) {
    set_colour(9);
    outline(340, 26, 356, 33);
    flood_fill(341, 27, 9);
    EXPECT_EQ(count_of(9), 17 * 8);
}

// Colour 15 is nowhere on the screen, so only the edges of the raster stop this fill.
TEST_F(DisplayTest, FloodFillOfTheWholeScreenTerminatesAndFillsEveryPixel) {
    set_colour(6);
    flood_fill(320, 175, 15);
    EXPECT_EQ(count_of(6), screen_width * screen_height);
}

TEST_F(DisplayTest, FloodFillThroughAFineCombFillsEveryOpenPixel) {
    // Boundary teeth in every other column, joined along the top row: the fill
    // has to climb each gap separately.
    for (int y = 1; y < screen_height; ++y)
        for (int x = 1; x < screen_width; x += 2) display.pixels[y][x] = 8;
    // Every second row of the gaps starts in another colour, so a run of equal pixels is never
    // longer than one while climbing.
    for (int y = 2; y < screen_height; y += 2)
        for (int x = 0; x < screen_width; x += 2) display.pixels[y][x] = 3;
    set_colour(1);
    flood_fill(0, 349, 8);
    // Open pixels are the 640 of the top row plus 320 gaps of 349 rows. The seed is at the foot of
    // the leftmost gap, so the rest can only be reached over the top row.
    EXPECT_EQ(count_of(1), screen_width + (screen_height - 1) * (screen_width / 2));
    EXPECT_EQ(count_of(8), (screen_height - 1) * (screen_width / 2));
}

// The seeds are on the left side of the box, left of the screen, and one row below it. The
// generation is taken after the outline, so it covers the fills alone.
TEST_F(DisplayTest, FloodFillSeededOnTheBoundaryOrOffTheScreenDoesNothing) {
    set_colour(7);
    outline(10, 10, 20, 20);
    const auto generation = display.generation;
    set_colour(4);
    flood_fill(10, 15, 7);
    flood_fill(-1, 15, 7);
    flood_fill(15, 350, 7);
    EXPECT_EQ(count_of(4), 0);
    EXPECT_EQ(display.generation, generation);
}

// The points just past each edge catch a bound that is off by one, and the int limits catch an
// index computed before the check. The last pixel, (639, 349), must still work.
TEST_F(DisplayTest, PixelsOffTheScreenAreIgnoredAndReadAsZero) {
    clear_screen();
    set_colour(12);
    const auto generation = display.generation;
    const Point outside[] = {{-1, 0}, {640, 0}, {0, -1}, {0, 350}, {INT_MIN, INT_MAX}};
    for (const auto& [x, y] : outside) {
        set_pixel(x, y);
        EXPECT_EQ(get_pixel(x, y), 0);
    }
    EXPECT_EQ(count_of(12), 0);
    EXPECT_EQ(display.generation, generation);

    set_pixel(639, 349);
    EXPECT_EQ(get_pixel(639, 349), 12);
    EXPECT_EQ(count_of(12), 1);
}

TEST_F(DisplayTest, OutputTextPaintsWholeCellsAndAdvances) {
    for (int x = 0; x < 24; ++x)
        for (int y = 14; y < 28; ++y) display.pixels[y][x] = 3;
    set_text_colour(10);
    set_text_position(2, 1);
    output_text("A \xDB");
    EXPECT_EQ(cell_pixels(1, 0), painted_glyph('A', 10));
    EXPECT_EQ(cell_pixels(1, 1), painted_glyph(' ', 10)) << "blanks erase";
    EXPECT_EQ(cell_pixels(1, 2), std::vector<EgaColour>(8 * 14, 10));
    EXPECT_EQ(display.text_row, 2);
    EXPECT_EQ(display.text_column, 4);
}

// Text column 80 is never written: starting at 78, two of the four characters land in cells 77 and
// 78, the rest are dropped, and the column stays at 80.
TEST_F(DisplayTest, OutputTextStopsBeforeColumn80AndBelowRow25) {
    for (int y = 0; y < screen_height; ++y)
        for (int x = 632; x < screen_width; ++x) display.pixels[y][x] = 3;
    set_text_colour(15);
    set_text_position(25, 78);
    output_text("\xDB\xDB\xDB\xDB");
    EXPECT_EQ(cell_pixels(24, 77), std::vector<EgaColour>(8 * 14, 15));
    EXPECT_EQ(cell_pixels(24, 78), std::vector<EgaColour>(8 * 14, 15));
    EXPECT_EQ(cell_pixels(24, 79), std::vector<EgaColour>(8 * 14, 3)) << "column 80";
    EXPECT_EQ(display.text_column, 80);

    const auto generation = display.generation;
    // Each position is off the screen or at the column where output stops, so the text must leave
    // no trace, at the int limits too.
    for (const auto& [row, column] :
         {Point{26, 1}, Point{0, 1}, Point{1, 80}, Point{1, INT_MIN}, Point{INT_MIN, 1}}) {
        set_text_position(row, column);
        output_text("\xDB\xDB");
    }
    EXPECT_EQ(display.generation, generation);
    EXPECT_EQ(count_of(15), 2 * 8 * 14);
}

// Cells count from 0 here, unlike text positions. The length alone ends the string: the array has
// no terminator, a zero byte paints an empty cell, and the cursor stays where it was.
TEST_F(DisplayTest, CellStringsWriteLengthCharactersWithZeroBytesAsEmptyCells) {
    for (int column = 0; column < 4; ++column) fill_cell_with_pattern(23, column);
    set_cursor_cell(3, 7);
    const char text[] = {'F', '\0', '2', 'x'};
    write_cell_string(23, 0, 3, 9, text);
    EXPECT_EQ(cell_pixels(23, 0), painted_glyph('F', 9));
    EXPECT_EQ(cell_pixels(23, 1), std::vector<EgaColour>(8 * 14, 0));
    EXPECT_EQ(cell_pixels(23, 2), painted_glyph('2', 9));
    EXPECT_NE(cell_pixels(23, 3), painted_glyph('x', 9)) << "only `length` characters";
    EXPECT_EQ(display.cursor_row, 3);
    EXPECT_EQ(display.cursor_column, 7);
}

TEST_F(DisplayTest, CellStringsAreClippedToTheRaster) {
    // Columns -2 to 2 leave three visible cells; below, columns 78 to 82 leave two.
    write_cell_string(0, -2, 5, 15, "\xDB\xDB\xDB\xDB\xDB");
    EXPECT_EQ(count_of(15), 3 * 8 * 14);
    write_cell_string(24, 78, 5, 14, "\xDB\xDB\xDB\xDB\xDB");
    EXPECT_EQ(count_of(14), 2 * 8 * 14) << "cell column 79 is the last";
    const auto generation = display.generation;
    write_cell_string(25, 0, 3, 13, "\xDB\xDB\xDB");
    write_cell_string(-1, 0, 3, 13, "\xDB\xDB\xDB");
    write_cell_string(5, 80, 3, 13, "\xDB\xDB\xDB");
    // The literal holds one character for a length of INT_MAX, so the clipping has to find that
    // nothing is visible before it reads the text. The next call checks that a negative length
    // draws nothing.
    write_cell_string(5, INT_MIN, INT_MAX, 13, "\xDB");
    write_cell_string(5, 0, -1, 13, "\xDB");
    EXPECT_EQ(count_of(13), 0);
    EXPECT_EQ(display.generation, generation);
}

TEST_F(DisplayTest, PlainCellCharPaintsLikeOutputText) {
    fill_cell_with_pattern(23, 50);
    set_cursor_cell(23, 50);
    write_cell_char('m', 10);
    EXPECT_EQ(cell_pixels(23, 50), painted_glyph('m', 10));
    EXPECT_EQ(display.cursor_row, 23);
    EXPECT_EQ(display.cursor_column, 50);
}

// Bit 7 of the colour asks for exclusive or, and the low four bits are the value: 0x8F flips with
// 15, so a pixel of 3 becomes 12 and a second write brings back 3.
TEST_F(DisplayTest, ExclusiveOrCellCharTwiceRestoresTheCell) {
    fill_cell_with_pattern(23, 42);
    const auto before = cell_pixels(23, 42);
    set_cursor_cell(23, 42);

    write_cell_char(static_cast<char>(219), 0x8F);
    auto inverted = before;
    for (auto& pixel : inverted) pixel = static_cast<EgaColour>(pixel ^ 15);
    EXPECT_EQ(cell_pixels(23, 42), inverted);
    write_cell_char(static_cast<char>(219), 0x8F);
    EXPECT_EQ(cell_pixels(23, 42), before);

    write_cell_char('A', 0x86);
    auto with_a = before;
    const auto glyph = painted_glyph('A', 6);
    // The glyph holds 6 where it is set and 0 elsewhere, so the pixels around the letter must keep
    // their pattern.
    for (std::size_t i = 0; i < with_a.size(); ++i)
        with_a[i] = static_cast<EgaColour>(with_a[i] ^ glyph[i]);
    EXPECT_EQ(cell_pixels(23, 42), with_a);
    write_cell_char('A', 0x86);
    EXPECT_EQ(cell_pixels(23, 42), before);
}

// The cursor may be set off the raster, and it is the write that must check it, in both the plain
// and the exclusive-or form.
TEST_F(DisplayTest, CellCharOutsideTheRasterIsIgnored) {
    const auto generation = display.generation;
    for (const auto& [row, column] : {Point{25, 0}, Point{0, 80}, Point{-1, 3}, Point{3, -1}}) {
        set_cursor_cell(row, column);
        write_cell_char(static_cast<char>(219), 0x0F);
        write_cell_char(static_cast<char>(219), 0x8F);
    }
    EXPECT_EQ(count_of(15), 0);
    EXPECT_EQ(display.generation, generation);
}

// `mode_after_switch` is the mode reported after asking for graphics; text_mode there means the
// request had no effect.
struct ModeCase {
    AdapterKind adapter;
    bool mode16_works;
    int mode_after_switch;
};

// The adapter and the working mode are separate conditions: the last case has a mode that works
// but the wrong adapter, and still stays in text mode.
TEST_F(DisplayTest, GraphicsModeTakesEffectOnlyOnAWorkingEgaOrVga) {
    const ModeCase cases[] = {
        {AdapterKind::Vga, true, graphics_mode}, {AdapterKind::Ega, true, graphics_mode},
        {AdapterKind::Vga, false, text_mode},    {AdapterKind::Ega, false, text_mode},
        {AdapterKind::Other, true, text_mode},
    };
    for (const auto& c : cases) {
        reset_display(c.adapter, c.mode16_works);
        EXPECT_EQ(get_video_config().mode, text_mode);
        EXPECT_EQ(get_video_config().adapter, c.adapter);
        set_video_mode(graphics_mode);
        EXPECT_EQ(get_video_config().mode, c.mode_after_switch);
    }
}

TEST_F(DisplayTest, SwitchingToGraphicsModeClearsTheScreen) {
    set_colour(4);
    set_pixel(1, 1);
    set_video_mode(graphics_mode);
    EXPECT_EQ(get_pixel(1, 1), 0);
}

// Records what the screen holds at the moment the mode is about to be restored. A blocking poll
// ends the run, as no input will ever come from this host.
class WatchingHost final : public Host {
  public:
    void poll(InputCall, bool blocking) override {
        if (blocking) throw RunEnded();
    }
    void beep() override { ++beeps; }
    void before_mode_restore() override {
        mode_seen = display.mode;
        pixel_seen = get_pixel(3, 3);
    }
    int beeps = 0;
    int mode_seen = -1;
    EgaColour pixel_seen = 0;
};

// The host's hook has to run before the mode changes and the raster is cleared, otherwise it could
// not see the last picture. Afterwards all pixels are 0.
TEST_F(DisplayTest, RestoreVideoModeLetsTheHostSeeTheScreenFirst) {
    WatchingHost watcher;
    set_host(watcher);
    set_video_mode(graphics_mode);
    set_colour(11);
    set_pixel(3, 3);
    restore_video_mode();
    set_host(null_host());

    EXPECT_EQ(watcher.mode_seen, graphics_mode);
    EXPECT_EQ(watcher.pixel_seen, 11);
    EXPECT_EQ(get_video_config().mode, text_mode);
    EXPECT_EQ(count_of(0), screen_width * screen_height);
}

// A beep both raises the display's own counter and reaches the host, so neither may stand in for
// the other.
TEST_F(DisplayTest, BeepIsCountedAndSounded) {
    WatchingHost watcher;
    set_host(watcher);
    beep();
    beep();
    set_host(null_host());
    EXPECT_EQ(display.beeps, 2u);
    EXPECT_EQ(watcher.beeps, 2);
}

// Anything watching the generation to decide whether to redraw would miss a change if one
// operation left it alone. Each operation starts from a reset display, so none gets credit for an
// earlier one.
TEST_F(DisplayTest, EveryDrawingOperationMovesTheGeneration) {
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"clear_screen", [] { clear_screen(); }},
        {"set_pixel", [] { set_pixel(5, 5); }},
        {"line_to", [] { line_to(30, 40); }},
        {"flood_fill", [] { flood_fill(100, 100, 7); }},
        {"output_text", [] { output_text("Hi"); }},
        {"write_cell_string", [] { write_cell_string(2, 2, 2, 7, "Hi"); }},
        {"write_cell_char", [] { write_cell_char('H', 0x87); }},
        {"set_video_mode", [] { set_video_mode(graphics_mode); }},
        {"restore_video_mode", [] { restore_video_mode(); }},
    };
    for (const auto& [name, operation] : operations) {
        reset_display();
        set_colour(2);
        const auto generation = display.generation;
        operation();
        EXPECT_NE(display.generation, generation) << name;
    }
}

} // namespace
