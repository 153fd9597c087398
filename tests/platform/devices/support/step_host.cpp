/*
 * Builds input steps and plays them to the program under test whenever it polls its host. The kind
 * of poll decides how many steps leave the front of the queue, and each one acts on the keyboard,
 * the mouse or the test's own check. Throwing RunEnded unwinds the program out of its input loop.
 */
#include "support/step_host.h"

#include <utility>

#include "platform/devices/mouse.h"

using namespace pixolant;

namespace {
constexpr long idle_poll_limit = 100000;
}

KeyCode typed(int character) {
    return {0x10, static_cast<std::uint8_t>(character)};
}
KeyCode function_key(int scan) {
    return {static_cast<std::uint8_t>(scan), 0};
}
KeyCode escape_key() {
    return key_escape;
}
KeyCode backspace_key() {
    return key_backspace;
}
KeyCode space_key() {
    return key_space;
}
KeyCode enter_key() {
    return key_enter;
}

InputStep press(std::uint16_t buttons) {
    InputStep step;
    step.kind = InputStep::Kind::Pointer;
    step.sets_buttons = true;
    step.buttons = buttons;
    return step;
}
InputStep release() {
    return press(0);
}
InputStep move(int x, int y) {
    InputStep step;
    step.kind = InputStep::Kind::Pointer;
    step.moves = true;
    step.x = x;
    step.y = y;
    return step;
}
InputStep press_at(int x, int y, std::uint16_t buttons) {
    InputStep step = move(x, y);
    step.sets_buttons = true;
    step.buttons = buttons;
    return step;
}
InputStep then(std::function<void()> check) {
    InputStep step;
    step.kind = InputStep::Kind::Check;
    step.check = std::move(check);
    return step;
}

void StepHost::add(std::initializer_list<InputStep> more) {
    steps.insert(steps.end(), more.begin(), more.end());
}
void StepHost::add(InputStep step) {
    steps.push_back(std::move(step));
}
void StepHost::add_keys(const std::vector<KeyCode>& keys) {
    steps.insert(steps.end(), keys.begin(), keys.end());
}
void StepHost::type(const std::string& text) {
    for (char character : text) add(typed(character));
}
void StepHost::click(int x, int y) {
    add({press_at(x, y), release()});
}

void StepHost::take_step() {
    // The step leaves the queue before it acts, so a check may add further steps without
    // disturbing the one that is running.
    InputStep step = std::move(steps.front());
    steps.pop_front();
    idle_polls_ = 0;
    switch (step.kind) {
    case InputStep::Kind::Key:
        keyboard_push(step.key);
        break;
    case InputStep::Kind::Pointer:
        if (step.moves) mouse_host_move(step.x, step.y);
        if (step.sets_buttons) mouse_host_buttons(step.buttons);
        break;
    case InputStep::Kind::Check:
        step.check();
        break;
    }
}

void StepHost::poll(InputCall call, bool blocking) {
    if (call == InputCall::ReadPointer) ++pointer_reads;
    // Steps are taken until a key is waiting: with press, a check and a typed key queued, one
    // blocking poll performs all three. If a key already waits, none is taken.
    if (blocking) {
        while (!steps.empty() && keyboard_empty()) take_step();
        if (keyboard_empty()) throw RunEnded();
        return;
    }
    // One step per read lets the program see a press and its release in separate reads.
    if (call == InputCall::ReadPointer && !steps.empty()) {
        take_step();
        return;
    }
    // Polls that are neither blocking nor pointer reads count here even while steps remain; taking
    // a step starts the count again.
    if (++idle_polls_ > idle_poll_limit) throw RunEnded();
}
