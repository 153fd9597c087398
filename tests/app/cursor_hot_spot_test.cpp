// A cursor's hot spot in the edit mode: Alt+T sets it at the cursor cell, the
// rolls, flips and rotation carry it to where its pixel goes, undo and redo
// take it back and forth with the pixels, a save writes it into the entry
// alone, and the grid marks its block without hiding the pixel's colour. On a
// 1-bit image F7 steps through the four states. An icon saved under a .CUR
// name becomes a cursor; under .ICO it stays an icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/edit_mode.h"
#include "app/mode_loop.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/key_codes.h"
#include "screen/grid.h"
#include "support/cursor_edit_fixture.h"
#include "support/document_icon_bytes.h"
#include "support/multi_icon_bytes.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

using icon_test::Bytes;

constexpr DecodeRules lenient_kept{true, true};
constexpr std::size_t hot_spot_field = 6 + 4;

// The four states stand at the bottom row's first four pixels (black,
// white, screen, inverse); the hot spot is (5, 3).
constexpr int side = 16;
constexpr int bottom = side - 1;

class CursorHotSpotTest : public CursorEditTest {
  protected:
    void SetUp() override {
        CursorEditTest::SetUp();
        load_rules = lenient_kept;
    }
    HotSpot hot_spot() const { return test_picture().hot_spot.value_or(HotSpot{9999, 9999}); }
};

KeyCode alt(std::uint8_t scan) {
    return function_key(scan);
}

struct ToolCase {
    const char* name;
    std::uint8_t scan;
    HotSpot lands; // where the white pixel at (1, 15) goes
};

const ToolCase tool_cases[] = {
    {"RollLeft", ctrl_left_scan, {0, bottom}},       {"RollRight", ctrl_right_scan, {2, bottom}},
    {"RollUp", ctrl_up_scan, {1, bottom - 1}},       {"RollDown", ctrl_down_scan, {1, 0}},
    {"FlipLeftRight", alt_h_scan, {side - 2, bottom}}, {"FlipTopBottom", alt_v_scan, {1, 0}},
    {"Rotate", alt_r_scan, {0, 1}},
};

TEST_F(CursorHotSpotTest, EachToolCarriesTheHotSpotWithItsPixelAndUndoRedoFollow) {
    for (const ToolCase& tool : tool_cases) {
        SCOPED_TRACE(tool.name);
        open(icon_test::four_state_cursor());
        ASSERT_TRUE(test_image().onebit);
        editor.cursor_column = 1;
        editor.cursor_row = bottom;
        IconImage set{}, moved{};
        input.add({alt(alt_t_scan), then([&] { set = test_picture(); }), alt(tool.scan),
                   then([&] { moved = test_picture(); }), typed(ctrl_z_character), then([&] {
                       EXPECT_EQ(test_picture(), set) << "undo left pixels or hot spot";
                   }),
                   typed(ctrl_z_character), then([&] {
                       EXPECT_TRUE((test_picture().hot_spot == HotSpot{5, 3})) << "the file's hot spot is not back";
                   }),
                   typed(ctrl_y_character), typed(ctrl_y_character),
                   then([&] { EXPECT_EQ(test_picture(), moved) << "redo"; }), function_key(f10_scan),
                   typed('y')});
        edit_mode(test_document());
        ASSERT_TRUE(set.hot_spot && moved.hot_spot);
        EXPECT_EQ(set.hot_spot->x, 1);
        EXPECT_EQ(set.hot_spot->y, bottom);
        EXPECT_EQ(moved.hot_spot->x, tool.lands.x);
        EXPECT_EQ(moved.hot_spot->y, tool.lands.y);
        EXPECT_EQ(pixel_at(moved, moved.hot_spot->x, moved.hot_spot->y), 15) << "the hot spot left its pixel";
    }
}

TEST_F(CursorHotSpotTest, ASavedHotSpotChangesTheEntryAlone) {
    const Bytes file = icon_test::four_state_cursor();
    open(file);
    editor.cursor_column = 7;
    editor.cursor_row = 9;
    input.add({alt(alt_t_scan), function_key(f3_scan)});
    EXPECT_EQ(edit_mode(test_document()), Save);
    Bytes expected = file;
    expected[hot_spot_field] = 7;
    expected[hot_spot_field + 2] = 9;
    EXPECT_EQ(saved(), expected);
}

// A ring inside the block, the block's colour at its corners and middle.
TEST_F(CursorHotSpotTest, TheGridMarksTheHotSpotsBlockAndWipesTheOldMark) {
    open(icon_test::four_state_cursor());
    const int pitch = pixel_pitch(side), size = pitch - 1, ring = std::max(1, size / 8);
    const auto block_pixel = [&](int column, int row, int dx, int dy) {
        return get_pixel(cell_left(0) + pitch * column + dx, cell_top(0) + pitch * row + dy);
    };
    // The hot spot (5, 3) is on a black pixel.
    EXPECT_EQ(block_pixel(5, 3, ring, ring), 12);
    EXPECT_EQ(block_pixel(5, 3, 0, 0), 0);
    EXPECT_EQ(block_pixel(5, 3, size / 2, size / 2), 0);
    editor.cursor_column = 1;
    editor.cursor_row = bottom;
    input.add({alt(alt_t_scan), then([&] {
                   EXPECT_EQ(block_pixel(5, 3, ring, ring), 0) << "the old mark stayed";
                   EXPECT_EQ(block_pixel(1, bottom, ring, ring), 12);
                   EXPECT_EQ(block_pixel(1, bottom, 0, 0), 15);
               }),
               function_key(f10_scan), typed('y')});
    edit_mode(test_document());
}

TEST_F(CursorHotSpotTest, TheTitleAndTheKeysPageSayACursorIsEdited) {
    open(icon_test::four_state_cursor());
    input.add({then([&] { EXPECT_EQ(std::string(main_flow.title.name), "M.CUR (cursor, hot spot 5,3)"); }),
               function_key(f11_scan), then([&] {
                   EXPECT_TRUE(text_shows(19, 3, 10, "Editing a cursor: hot spot 5,3"));
               }),
               space_key(), function_key(f10_scan)});
    edit_mode(test_document());
}

// Alt+F with each state over the black area, saved and read again: every
// state survives the 1-bit file, and the pixels outside the area stay.
TEST_F(CursorHotSpotTest, AFillWithEachStateIsSavedAndReadBack) {
    for (const PixelValue state : {PixelValue{15}, screen_ink, inverse_ink, PixelValue{0}}) {
        SCOPED_TRACE(int{state});
        open(icon_test::four_state_cursor());
        editor.color1 = state;
        editor.cursor_column = 8;
        editor.cursor_row = 8;
        IconImage filled{};
        input.add({alt(alt_f_scan), then([&] { filled = test_picture(); }), function_key(f3_scan)});
        EXPECT_EQ(edit_mode(test_document()), Save);
        saved();
        EXPECT_EQ(pixel_at(filled, 8, 8), state);
        EXPECT_EQ(pixel_at(filled, 3, bottom), inverse_ink) << "the fill left its area";
        const std::string written = scratch.read("M.CUR");
        open(Bytes(written.begin(), written.end()));
        EXPECT_EQ(test_picture(), filled) << "the saved cursor reads back otherwise";
    }
}

TEST_F(CursorHotSpotTest, F7StepsThroughTheFourStatesOnAOneBitImage) {
    open(icon_test::four_state_cursor());
    editor.color1 = 0;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i)
        input.add({function_key(f7_scan), then([&] { seen.push_back(editor.color1); })});
    input.add({function_key(f10_scan)});
    edit_mode(test_document());
    EXPECT_EQ(seen, (std::vector<int>{15, screen_ink, inverse_ink, 0}));
}

TEST_F(CursorHotSpotTest, AnIconSavedUnderACursorsNameBecomesOne) {
    const Bytes icon = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb,
                                                   icon_test::all_indices_pattern(), 0);
    open(icon, "ONE.ICO");
    std::strcpy(editor.FileName, "ARROW.CUR");
    Bytes expected = icon;
    expected[2] = 2;
    expected[hot_spot_field] = expected[hot_spot_field + 2] = 0;
    expected[hot_spot_field + 1] = expected[hot_spot_field + 3] = 0;
    EXPECT_EQ(saved("ARROW.CUR"), expected) << "hot spot (0, 0) unless one was set";
    EXPECT_TRUE(test_document().directory.cursor);

    editor.cursor_column = 4;
    editor.cursor_row = 6;
    input.add({alt(alt_t_scan), function_key(f3_scan)});
    EXPECT_EQ(edit_mode(test_document()), Save);
    expected[hot_spot_field] = 4;
    expected[hot_spot_field + 2] = 6;
    EXPECT_EQ(saved("ARROW.CUR"), expected) << "the cursor saved again";

    open(icon, "ONE.ICO");
    std::strcpy(editor.FileName, "TWO.ICO");
    EXPECT_EQ(saved("TWO.ICO"), icon) << "an icon under .ICO stays an icon";
}

} // namespace
