// Buttons that must do nothing: one still held after a thumbnail was chosen,
// and the middle button in the edit mode (it is no button there).
#include <gtest/gtest.h>

#include <vector>

#include "app/mode_loop.h"
#include "app/program_state.h"
#include "document/icon.h"
#include "platform/devices/host.h"
#include "support/icon_scratch.h"
#include "support/scratch_directory.h"
#include "support/step_host.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

constexpr std::uint16_t left = 1, middle = 4;

IconImage dotted_picture() {
    IconImage picture{};
    picture.pixels[pixel_index(5, 5)] = 14;
    return picture;
}

// Runs the program on `input`'s steps until they run out.
void run_steps(StepHost& input) {
    set_host(input);
    EXPECT_THROW(run_main_flow(test_document(), nullptr), RunEnded);
    set_host(null_host());
}

// Steps that keep the buttons as they are over `reads` pointer reads.
void hold(StepHost& input, int reads) {
    for (int i = 0; i < reads; ++i) input.add(then([] {}));
}

TEST(HeldButtons, AButtonHeldAfterChoosingAThumbnailPaintsNothing) {
    ScratchDirectory folder(ScratchUse::AsCurrentDirectory);
    write_icon_file(folder, "DOT.ICO", dotted_picture(), variant_a);
    reset_program_state(true);
    reset_test_document();
    StepHost input;
    input.type("b");
    input.add(enter_key());
    input.add(press_at(60, 50, left)); // the first thumbnail
    hold(input, 20);
    input.add(release());
    hold(input, 5);
    run_steps(input);
    EXPECT_EQ(test_image().change, Unchanged);
    for (int i = 0; i < icon_pixels; ++i)
        ASSERT_EQ(test_picture().pixels[i], dotted_picture().pixels[i]) << "pixel " << i;
}

TEST(HeldButtons, TheMiddleButtonIsNoButtonInTheEditMode) {
    reset_program_state(true);
    reset_test_document();
    StepHost input;
    input.type("c");
    struct Place {
        int x, y;
    };
    // The F7 help row (it would advance color1 at every read), then the grid.
    for (Place place : {Place{360, 259}, Place{100, 100}}) {
        input.add(move(place.x, place.y));
        input.add(press(middle));
        hold(input, 10);
        input.add(release());
    }
    hold(input, 5);
    run_steps(input);
    EXPECT_EQ(editor.color1, 0);
    EXPECT_EQ(test_image().change, Unchanged);
}

} // namespace
