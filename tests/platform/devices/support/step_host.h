#pragma once
// A test host that feeds keys, mouse changes and checks one step at a time, at
// the moments a real user could act: a key when the program waits for one, a
// mouse change at each pointer read, even while a key waits. A check runs when
// it is reached, to look at the screen while the program waits or to do
// something in between. When the steps run out the run ends (RunEnded), also
// from a busy loop that would otherwise wait for ever.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/devices/host.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"

using namespace pixolant;

struct InputStep {
    enum class Kind { Key, Pointer, Check };
    Kind kind = Kind::Key;
    KeyCode key{};
    bool moves = false; // the pointer goes to (x, y)
    int x = 0, y = 0;
    bool sets_buttons = false; // the buttons held from now on
    std::uint16_t buttons = 0;
    std::function<void()> check;

    InputStep() = default;
    InputStep(KeyCode code) : key(code) {} // a key code is the step that types it
};

KeyCode typed(int character);   // a character, with any scan code but ESC's and Backspace's
KeyCode function_key(int scan); // a function or cursor key: character 0
KeyCode escape_key();
KeyCode backspace_key();
KeyCode space_key();
KeyCode enter_key();

InputStep press(std::uint16_t buttons); // the buttons held from now on (0: all released)
InputStep release();
InputStep move(int x, int y);
InputStep press_at(int x, int y, std::uint16_t buttons = 1); // moves and presses at once
InputStep then(std::function<void()> check);

class StepHost final : public Host {
  public:
    std::deque<InputStep> steps;
    int pointer_reads = 0;

    void add(std::initializer_list<InputStep> more);
    void add(InputStep step);
    void add_keys(const std::vector<KeyCode>& keys);
    void type(const std::string& text);
    void click(int x, int y); // press_at, then release

    void poll(InputCall call, bool blocking) override;
    void beep() override {}

  private:
    long idle_polls_ = 0;
    void take_step();
};
