/*
 * Hands out the queued steps through poll: a blocking call applies steps until a key is waiting, a
 * pointer read applies one, and a poll that applies none counts as idle.
 */
#include "support/textmenu_input_host.h"

#include "platform/mouse.h"

namespace {
constexpr long idle_poll_limit = 100000;
}

InputStep key_step(KeyCode key) {
    return {InputStep::Kind::Key, key, 0, 0, 0};
}
InputStep buttons_step(std::uint16_t buttons) {
    return {InputStep::Kind::Buttons, {}, buttons, 0, 0};
}
InputStep move_step(int x, int y) {
    return {InputStep::Kind::Move, {}, 0, x, y};
}

void StepHost::apply_front() {
    const InputStep step = steps.front();
    steps.pop_front();
    // Only an unbroken run of idle polls counts towards the limit.
    idle_polls_ = 0;
    switch (step.kind) {
    case InputStep::Kind::Key:
        keyboard_push(step.key);
        break;
    case InputStep::Kind::Buttons:
        mouse_host_buttons(step.buttons);
        break;
    case InputStep::Kind::Move:
        mouse_host_move(step.x, step.y);
        break;
    }
}

void StepHost::poll(InputCall call, bool blocking) {
    if (call == InputCall::ReadPointer) ++pointer_reads;
    if (blocking) {
        while (!steps.empty() && keyboard_empty()) apply_front();
        if (keyboard_empty()) throw RunEnded();
        return;
    }
    // One step a read keeps a queued press and release apart, so the program sees both states.
    if (call == InputCall::ReadPointer && !steps.empty()) {
        apply_front();
        return;
    }
    if (++idle_polls_ > idle_poll_limit) throw RunEnded();
}
