#pragma once
// A scripted host for the edit mode and the file tests. Steps are keys, mouse
// changes and test actions (checks of the screen at the moment the program
// waits, or things the test does in between). A key is delivered when the
// program waits for one, one step at each pointer read; actions run as they
// are reached. When the steps run out the run ends (RunEnded), also from a
// polling loop that would otherwise wait for ever.
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/host.h"
#include "platform/keyboard.h"

struct EditStep {
    enum class Kind { Key, Buttons, Move, Action } kind;
    KeyCode key;
    std::uint16_t buttons;
    int x, y;
    std::function<void()> action;
};

EditStep typed(char character);  // a character key
EditStep function_key(int scan); // a function or cursor key: character 0
EditStep escape_key();
EditStep backspace_key();
EditStep space_key();
EditStep press(std::uint16_t buttons); // the buttons held from now on (0: all released)
EditStep move(int x, int y);
EditStep then(std::function<void()> action);

// Pixel in the middle of grid cell (column, row) and of palette box k.
int cell_x(int column);
int cell_y(int row);
inline constexpr int palette_x = 340;
int palette_y(int colour);

class ScriptedInput final : public Host {
  public:
    std::deque<EditStep> steps;

    void poll(InputCall call, bool blocking) override;
    void beep() override {}

  private:
    long idle_polls_ = 0;
    void apply_front();
};
