// Alt+P under --lenient: the picture shown handed to the host as its own
// pointer, the drawn arrow hidden until a key or a click ends it, and that key
// or click doing nothing else; a host without a pointer of its own only says so.
#include <gtest/gtest.h>

#include <vector>

#include "app/image_keys.h"
#include "app/status_texts.h"
#include "document/icon.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "support/editsave_edit_fixture.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

constexpr int status_row = 25, status_column = 46;

// A host with a pointer of its own: input from the steps, the picture kept.
class PointerHost final : public Host {
  public:
    explicit PointerHost(StepHost& input) : input_(input) {}
    void poll(InputCall call, bool blocking) override { input_.poll(call, blocking); }
    void beep() override {}
    bool show_picture_pointer(const PointerPicture& picture) override {
        shown = picture;
        pixels.assign(picture.pixels, picture.pixels + picture.side * picture.side);
        showing = true;
        return true;
    }
    void end_picture_pointer() override { showing = false; }

    PointerPicture shown{};
    std::vector<std::uint8_t> pixels;
    bool showing = false;

  private:
    StepHost& input_;
};

class LivePointerTest : public EditModeTest {
  protected:
    void SetUp() override {
        EditModeTest::SetUp();
        load_rules = lenient_rules;
    }
    static bool status_says(const char* text) {
        return text_shows(status_row, status_column, image_message_colour, text);
    }
    static IconImage marked_picture() {
        IconImage picture{};
        mark_pixel(picture, 0, 0, 12);
        mark_pixel(picture, 1, 0, screen_ink);
        mark_pixel(picture, 2, 0, inverse_ink);
        mark_pixel(picture, 31, 30, 14);
        picture.hot_spot = HotSpot{5, 3};
        return picture;
    }
    PointerHost host_{input};
};

TEST_F(LivePointerTest, TheHostShowsThePictureUntilAClickThatPaintsNothing) {
    with_mouse();
    set_host(host_);
    const IconImage picture = marked_picture();
    show_picture(picture, 12, 9);
    input.add({function_key(alt_p_scan), then([&] {
                   EXPECT_TRUE(host_.showing);
                   EXPECT_FALSE(pointer_visible()) << "the drawn arrow stands beside the live one";
                   EXPECT_TRUE(status_says(live_pointer_text));
               }),
               move(cell_middle_x(8), cell_middle_y(8)), press(left_button), press(0), then([&] {
                   EXPECT_FALSE(host_.showing);
                   EXPECT_TRUE(pointer_visible());
                   EXPECT_TRUE(status_says(live_pointer_ended_text));
               }),
               function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    EXPECT_EQ(host_.shown.side, 32);
    EXPECT_EQ(host_.shown.hot_x, 5);
    EXPECT_EQ(host_.shown.hot_y, 3);
    EXPECT_EQ(host_.shown.left, grid_line_x(0));
    EXPECT_EQ(host_.shown.top, grid_line_y(0));
    EXPECT_EQ(host_.shown.right, grid_line_x(32));
    EXPECT_EQ(host_.shown.bottom, grid_line_y(32));
    ASSERT_EQ(host_.pixels.size(), 32u * 32u);
    // Top row first, as the pointer stands.
    EXPECT_EQ(host_.pixels[0], 12);
    EXPECT_EQ(host_.pixels[1], screen_ink);
    EXPECT_EQ(host_.pixels[2], inverse_ink);
    EXPECT_EQ(host_.pixels[30 * 32 + 31], 14);
    EXPECT_TRUE(test_picture() == picture) << "the click that ended it painted";
    EXPECT_EQ(test_image().change, Unchanged);
}

// The key that ends it is eaten, F4 included; a picture without a hot spot
// points with its top left pixel; a 16 x 16 one goes at its own side.
TEST_F(LivePointerTest, AKeyEndsItAndDoesNothingElse) {
    set_host(host_);
    IconImage small(16);
    mark_pixel(small, 15, 0, 9);
    show_picture(small, 12, 9);
    input.add({function_key(alt_p_scan), function_key(f4_scan), then([&] {
                   EXPECT_FALSE(host_.showing);
                   EXPECT_TRUE(status_says(live_pointer_ended_text));
               }),
               function_key(f10_scan)});
    EXPECT_EQ(edit_mode(test_document()), Quit) << "the F4 that ended the pointer still saved";
    EXPECT_EQ(host_.shown.side, 16);
    EXPECT_EQ(host_.shown.hot_x, 0);
    EXPECT_EQ(host_.shown.hot_y, 0);
    ASSERT_EQ(host_.pixels.size(), 16u * 16u);
    EXPECT_EQ(host_.pixels[15], 9);
}

// The end of the input while it waits still gives the pointer back.
TEST_F(LivePointerTest, TheEndOfInputEndsItToo) {
    with_mouse();
    set_host(host_);
    input.add(function_key(alt_p_scan));
    EXPECT_THROW(edit_mode(test_document()), RunEnded);
    EXPECT_FALSE(host_.showing);
    EXPECT_EQ(mouse.visibility, -1) << "hidden once, as on every way out";
}

TEST_F(LivePointerTest, AHostWithoutAPointerOnlySaysSoAndTheNextKeyActs) {
    show_picture({}, 12, 9);
    input.add({function_key(alt_p_scan), then([] { EXPECT_TRUE(status_says(no_live_pointer_text)); }),
               space_key(), function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), 12) << "the key after it did not paint";
}

TEST_F(LivePointerTest, WithoutLenientTheKeyDoesNothing) {
    load_rules = strict_rules;
    set_host(host_);
    input.add({function_key(alt_p_scan), function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
    EXPECT_FALSE(host_.showing);
    EXPECT_TRUE(host_.pixels.empty());
}

} // namespace
