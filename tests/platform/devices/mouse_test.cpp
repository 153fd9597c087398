/*
 * Checks the mouse driver state from both sides: the host reports moves and buttons, and the
 * program sets ranges, shows the pointer and reads it. Both sides meet in the global `mouse`,
 * which holds the position within its ranges and the presses not yet read. The recording host
 * notes the polls a read makes and the positions the driver sends back.
 */
#include "platform/devices/mouse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/hosts_recording_host.h"

using namespace pixolant;

namespace {

// `reset_mouse(true)` starts with a mouse present. As the recorder is a fixture member, the host
// is put back before it goes away.
class MouseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_mouse(true);
        clear_quit_request();
        set_host(recorder);
    }
    void TearDown() override { set_host(null_host()); }
    RecordingHost recorder;
};

// The pointer returns to the middle of the 640 x 350 screen with full ranges, but a button held
// down remains held. The single poll comes from `read_pointer`, so detection itself does not poll.
TEST_F(MouseTest, DetectResetsTheDriverButKeepsTheHostButtons) {
    mouse_host_buttons(2);
    set_pointer_x_range(10, 20);
    show_pointer();
    ASSERT_EQ(detect_mouse(), 0xFF);
    EXPECT_FALSE(pointer_visible());
    PointerState state = read_pointer();
    EXPECT_EQ(state.x, 320);
    EXPECT_EQ(state.y, 175);
    EXPECT_EQ(state.buttons, 2);
    EXPECT_EQ(mouse.x_min, 0);
    EXPECT_EQ(mouse.x_max, 639);
    EXPECT_EQ(mouse.y_max, 349);
    ASSERT_EQ(recorder.polls.size(), 1u);
    EXPECT_EQ(recorder.polls[0].call, InputCall::ReadPointer);
    EXPECT_FALSE(recorder.polls[0].blocking);
}

TEST_F(MouseTest, NoMouseAnswersZero) {
    reset_mouse(false);
    EXPECT_EQ(detect_mouse(), 0);
    show_pointer();
    EXPECT_FALSE(pointer_visible());
}

// Hides add up but shows do not: a show on a visible pointer is not saved up, so one hide is
// enough afterwards, while two hides need two shows.
TEST_F(MouseTest, ShowAndHideNest) {
    detect_mouse();
    show_pointer();
    EXPECT_TRUE(pointer_visible());
    show_pointer(); // on a visible pointer: nothing
    hide_pointer();
    EXPECT_FALSE(pointer_visible());
    show_pointer();
    EXPECT_TRUE(pointer_visible());
    hide_pointer();
    hide_pointer();
    show_pointer();
    EXPECT_FALSE(pointer_visible());
    show_pointer();
    EXPECT_TRUE(pointer_visible());
}

// Positions set by the program and moves from the host are clamped alike, each axis on its own: 10
// becomes 80, and a host move to 1000 becomes 321.
TEST_F(MouseTest, PositionsAreClampedIntoTheRanges) {
    detect_mouse();
    set_pointer_x_range(80, 321);
    set_pointer_y_range(324, 332);
    set_pointer_position(10, 400);
    EXPECT_EQ(mouse.x, 80);
    EXPECT_EQ(mouse.y, 332);
    mouse_host_move(1000, -5);
    PointerState state = read_pointer();
    EXPECT_EQ(state.x, 321);
    EXPECT_EQ(state.y, 324);
    mouse_host_move(100, 330);
    EXPECT_EQ(read_pointer().x, 100);
}

TEST_F(MouseTest, ReversedRangeIsSwappedAndThePointerMovedIntoIt) {
    detect_mouse();
    recorder.warps.clear();
    set_pointer_x_range(200, 100);
    EXPECT_EQ(mouse.x_min, 100);
    EXPECT_EQ(mouse.x_max, 200);
    EXPECT_EQ(mouse.x, 200);
    set_pointer_y_range(300, 340);
    EXPECT_EQ(mouse.y, 300);
    // The warps are x, y pairs. The x range pulls the pointer from 320 to 200 with y still 175,
    // then the y range pulls 175 up to 300.
    EXPECT_EQ(recorder.warps, (std::vector<int>{200, 175, 200, 300}));
    // A range off the screen is held to the screen.
    set_pointer_x_range(-50, 5000);
    EXPECT_EQ(mouse.x_min, 0);
    EXPECT_EQ(mouse.x_max, 639);
}

// The host is given the clamped position, 639 and not 700, so that its own pointer agrees with the
// driver's.
TEST_F(MouseTest, SetPositionTellsTheHost) {
    detect_mouse();
    set_pointer_position(700, 12);
    EXPECT_EQ(recorder.warps, (std::vector<int>{639, 12}));
}

TEST_F(MouseTest, ButtonsAreAMask) {
    detect_mouse();
    mouse_host_buttons(1 | 4);
    EXPECT_EQ(read_pointer().buttons, 5);
    mouse_host_buttons(0);
    EXPECT_EQ(read_pointer().buttons, 0);
}

// What the host reports between two reads, and what the next two reads give.
TEST_F(MouseTest, APressReadsAsDownOnceEvenWhenReleasedBeforeTheRead) {
    // `first` and `second` are the masks given by two reads in a row, which shows whether a press
    // is remembered once and then forgotten.
    struct Case {
        const char* what;
        std::vector<std::uint16_t> reports; // button masks, in order
        bool dropped;                       // the host went on without a read
        std::uint16_t first, second;
    };
    // A read gives the buttons held now together with those pressed since the last read. For {2,
    // 3, 2} that is 2 with a remembered 1, so 3, and then only 2. Dropping forgets the remembered
    // presses but not a button still held, hence 4 twice.
    const Case cases[] = {
        {"a quick click", {1, 0}, false, 1, 0},
        {"two quick clicks", {1, 0, 1, 0}, false, 1, 0},
        {"a press held", {2}, false, 2, 2},
        {"a quick left click while the right is held", {2, 3, 2}, false, 3, 2},
        {"a quick click dropped by the host", {1, 0}, true, 0, 0},
        {"a press held, dropped by the host", {4}, true, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Detection keeps the host's buttons, so without this reset a button left held by one case
        // would show up in the next.
        reset_mouse(true);
        detect_mouse();
        for (std::uint16_t buttons : c.reports) mouse_host_buttons(buttons);
        if (c.dropped) mouse_host_drop_unread();
        EXPECT_EQ(read_pointer().buttons, c.first);
        EXPECT_EQ(read_pointer().buttons, c.second);
    }
}

// Each press raises the count of its own button, but only the place of the latest is kept: (30,
// 40) here, not (10, 20). A read clears the counts and the unread mark.
TEST_F(MouseTest, KeepsCountAndPlaceOfThePressesUntilARead) {
    detect_mouse();
    mouse_host_move(10, 20);
    mouse_host_buttons(1);
    mouse_host_buttons(0);
    mouse_host_move(30, 40);
    mouse_host_buttons(1);
    EXPECT_TRUE(mouse.report_unread);
    EXPECT_EQ(mouse.presses[0].count, 2);
    EXPECT_EQ(mouse.presses[0].x, 30);
    EXPECT_EQ(mouse.presses[0].y, 40);
    EXPECT_EQ(mouse.presses[1].count, 0);
    const PointerState state = read_pointer();
    EXPECT_EQ(state.x, 30); // where the pointer is, not where it was pressed
    EXPECT_EQ(mouse.presses[0].count, 0);
    EXPECT_FALSE(mouse.report_unread);
}

// The quit is thrown before the host is polled, so no poll is recorded.
TEST_F(MouseTest, ReadPointerSeesAQuitRequest) {
    request_quit();
    EXPECT_THROW(read_pointer(), QuitRequested);
    EXPECT_TRUE(recorder.polls.empty());
}

} // namespace
