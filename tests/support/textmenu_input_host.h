#pragma once
// A test host that feeds keys and mouse changes one step at a time, at the
// moments a real user could act: a key when the program waits for one, a mouse
// change at each pointer read. When the steps run out the run ends (RunEnded),
// also from a busy loop that would otherwise wait for ever.
#include <cstdint>
#include <deque>

#include "platform/host.h"
#include "platform/keyboard.h"

struct InputStep {
    enum class Kind { Key, Buttons, Move } kind;
    KeyCode key;
    std::uint16_t buttons;
    int x, y;
};

InputStep key_step(KeyCode key);
InputStep buttons_step(std::uint16_t buttons);
InputStep move_step(int x, int y);

class StepHost final : public Host {
  public:
    std::deque<InputStep> steps;
    int pointer_reads = 0;

    void poll(InputCall call, bool blocking) override;
    void beep() override {}

  private:
    long idle_polls_ = 0;
    void apply_front();
};
