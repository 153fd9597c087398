/*
 * Prepares the edit mode for a test and puts back the shared state afterwards. SetUp resets
 * program and document before it draws the screen and the panel; with_mouse and show_picture then
 * add to that, before the test runs the mode.
 */
#include "support/editsave_edit_fixture.h"

#include <algorithm>

#include "app/load_save.h"
#include "app/program_state.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/dos_files/files.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "support/test_document.h"

using namespace pixolant;

void EditModeTest::SetUp() {
    reset_program_state(false);
    reset_test_document();
    set_host(input);
    ASSERT_EQ(set_up_screen(), 16);
    show_mode_panel('E');
}

void EditModeTest::TearDown() {
    set_host(null_host());
    // load_rules outlives the fixture, so a test that turned on keep_mask would otherwise change
    // the next one.
    load_rules = strict_rules;
    clear_quit_request();
}

void EditModeTest::with_mouse() {
    reset_mouse(true);
    editor.mouse_present = detect_mouse();
    ASSERT_EQ(editor.mouse_present, 0xFF);
}

// Editor colours and their indicators are set together, so the panel agrees with what the tools
// paint.
void EditModeTest::show_picture(const IconImage& picture, int color1, int color2) {
    test_picture() = picture;
    show_icon(test_picture());
    editor.color1 = static_cast<std::int16_t>(color1);
    editor.color2 = static_cast<std::int16_t>(color2);
    draw_colour_indicator(static_cast<PixelValue>(color1), 1);
    draw_colour_indicator(static_cast<PixelValue>(color2), 2);
}

int EditModeTest::pixels_of_colour(EgaColour colour) {
    return static_cast<int>(
        std::count(test_picture().pixels.begin(), test_picture().pixels.end(), colour));
}
