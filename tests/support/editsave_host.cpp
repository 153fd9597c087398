/*
 * Plays a script of input steps to the program through the host's poll callback. The builder
 * functions make step records, a test queues them, and poll takes them from the front and turns
 * them into key pushes, mouse changes or calls of test code.
 */
#include "support/editsave_host.h"

#include <utility>

#include "platform/mouse.h"

namespace {
constexpr long idle_poll_limit = 100000;

EditStep key_of(std::uint8_t scan, std::uint8_t character) {
    return {EditStep::Kind::Key, {scan, character}, 0, 0, 0, {}};
}
} // namespace

EditStep typed(char character) {
    return key_of(0x10, static_cast<std::uint8_t>(character));
}
EditStep function_key(int scan) {
    return key_of(static_cast<std::uint8_t>(scan), 0);
}
EditStep escape_key() {
    return key_of(0x01, 27);
}
EditStep backspace_key() {
    return key_of(0x0E, 8);
}
EditStep space_key() {
    return key_of(0x39, 32);
}
EditStep press(std::uint16_t buttons) {
    return {EditStep::Kind::Buttons, {}, buttons, 0, 0, {}};
}
EditStep move(int x, int y) {
    return {EditStep::Kind::Move, {}, 0, x, y, {}};
}
EditStep then(std::function<void()> action) {
    return {EditStep::Kind::Action, {}, 0, 0, 0, std::move(action)};
}

// Cells lie 9 pixels apart: column 0 gives 29, column 2 gives 47.
int cell_x(int column) {
    return 29 + 9 * column;
}
int cell_y(int row) {
    return 21 + 9 * row;
}
int palette_y(int colour) {
    return 29 + 9 * colour;
}

void ScriptedInput::apply_front() {
    // The step leaves the queue before it runs, so an action may add steps or cause another poll
    // without meeting itself again.
    EditStep step = std::move(steps.front());
    steps.pop_front();
    idle_polls_ = 0;
    switch (step.kind) {
    case EditStep::Kind::Key:
        keyboard_push(step.key);
        break;
    case EditStep::Kind::Buttons:
        mouse_host_buttons(step.buttons);
        break;
    case EditStep::Kind::Move:
        mouse_host_move(step.x, step.y);
        break;
    case EditStep::Kind::Action:
        step.action();
        break;
    }
}

void ScriptedInput::poll(InputCall call, bool blocking) {
    // Steps run until one leaves a key waiting, so mouse changes and actions queued before that
    // key take effect first. A key already waiting leaves the queue untouched.
    if (blocking) {
        while (!steps.empty() && keyboard_empty()) apply_front();
        if (keyboard_empty()) throw RunEnded();
        return;
    }
    if (call == InputCall::ReadPointer && !steps.empty()) {
        apply_front();
        return;
    }
    if (++idle_polls_ > idle_poll_limit) throw RunEnded();
}
