/*
 * Models a mouse driver in one shared state that the host writes and the program polls. Host
 * reports update position, buttons and press counts; read_pointer merges the held buttons with the
 * counted presses and clears the counts. Each position change is clamped to the current ranges,
 * and moves made on the program's side are passed back to the host.
 */
#include "platform/devices/mouse.h"

#include <algorithm>
#include <utility>

#include "platform/devices/display.h"
#include "platform/devices/host.h"

namespace pixolant {

/* The PC mouse driver: the pointer is kept inside its ranges, which never
   leave the screen; a hide counter makes show and hide nest. The physical
   buttons and the presses belong to the host and survive a driver reset. */

MouseDriver mouse;

namespace {

void reset_driver_state() {
    // Starts hidden: a single show_pointer brings it to 0.
    mouse.visibility = -1;
    mouse.x_min = 0;
    mouse.x_max = screen_width - 1;
    mouse.y_min = 0;
    mouse.y_max = screen_height - 1;
    mouse.x = screen_width / 2;
    mouse.y = screen_height / 2;
}

void clamp_into_ranges() {
    mouse.x = std::clamp(mouse.x, mouse.x_min, mouse.x_max);
    mouse.y = std::clamp(mouse.y, mouse.y_min, mouse.y_max);
}

// The limits are references into `mouse`, so the clamp below already uses the new range. Reversed
// limits are accepted: 100 and -20 become 0..100. The host is told only if the pointer had to
// move.
void set_range(int& range_min, int& range_max, int low, int high, int screen_size) {
    if (low > high) std::swap(low, high);
    range_min = std::clamp(low, 0, screen_size - 1);
    range_max = std::clamp(high, 0, screen_size - 1);
    int old_x = mouse.x;
    int old_y = mouse.y;
    clamp_into_ranges();
    if (mouse.x != old_x || mouse.y != old_y) host().pointer_warped(mouse.x, mouse.y);
}

} // namespace

void reset_mouse(bool host_has_mouse) {
    const bool report_unread = mouse.report_unread;
    mouse = {};
    mouse.report_unread = report_unread;
    mouse.host_has_mouse = host_has_mouse;
    reset_driver_state();
}

std::uint8_t detect_mouse() {
    mouse.installed = mouse.host_has_mouse;
    if (!mouse.installed) return 0;
    reset_driver_state();
    return 0xFF;
}

void show_pointer() {
    // Surplus shows are not saved up, so one hide always hides a visible pointer.
    if (mouse.visibility < 0) ++mouse.visibility;
}

void hide_pointer() {
    --mouse.visibility;
}

bool pointer_visible() {
    return mouse.installed && mouse.visibility == 0;
}

PointerState read_pointer() {
    check_host_requests();
    host().poll(InputCall::ReadPointer, false);
    std::uint16_t buttons = mouse.buttons;
    for (int i = 0; i < mouse_button_count; ++i) {
        // A right press and release between two reads leaves `buttons` 0 but a count of 1, so this
        // read gives 0x2 and the next 0.
        if (mouse.presses[i].count != 0) buttons |= std::uint16_t(1u << i);
        mouse.presses[i].count = 0;
    }
    mouse.report_unread = false;
    return {buttons, mouse.x, mouse.y};
}

void wait_for_buttons_up() {
    while ((read_pointer().buttons & left_and_right_buttons) != 0) {
    }
}

void set_pointer_position(int x, int y) {
    mouse.x = x;
    mouse.y = y;
    clamp_into_ranges();
    host().pointer_warped(mouse.x, mouse.y);
}

void set_pointer_x_range(int min, int max) {
    set_range(mouse.x_min, mouse.x_max, min, max, screen_width);
}

void set_pointer_y_range(int min, int max) {
    set_range(mouse.y_min, mouse.y_max, min, max, screen_height);
}

void mouse_host_move(int x, int y) {
    mouse.x = x;
    mouse.y = y;
    clamp_into_ranges();
    mouse.report_unread = true;
}

void mouse_host_buttons(std::uint16_t buttons) {
    for (int i = 0; i < mouse_button_count; ++i) {
        const std::uint16_t bit = std::uint16_t(1u << i);
        // Counts only buttons going down: from 0x1 to 0x3 adds one right press. The old mask is
        // needed here, so it is replaced after the loop.
        if ((buttons & bit) == 0 || (mouse.buttons & bit) != 0) continue;
        ButtonPresses& presses = mouse.presses[i];
        ++presses.count;
        // Takes the last reported position, so a host must report a move before the press made
        // there.
        presses.x = mouse.x;
        presses.y = mouse.y;
    }
    mouse.buttons = buttons;
    mouse.report_unread = true;
}

void mouse_host_drop_unread() {
    // A button still held stays in `buttons` and reads as down.
    for (ButtonPresses& presses : mouse.presses) presses.count = 0;
    mouse.report_unread = false;
}

} // namespace pixolant
