#pragma once
// A host for browser tests: a queue of steps (keys, mouse moves and buttons,
// checks), one carried out per pointer read or blocking key read made while no
// key is waiting. When
// the steps have run out a blocking call ends the run, and so does a long run
// of idle polls, so that a browser that keeps polling fails instead of hanging.
#include <deque>
#include <functional>

#include "platform/host.h"
#include "platform/keyboard.h"

struct BrowserScriptHost final : Host {
    std::deque<std::function<void()>> steps;
    long idle_polls = 0;

    void poll(InputCall call, bool blocking) override;
    void beep() override {}

    void key(char character);         // a typed character with a made-up scan code
    void function_key(int scan_code); // character 0 and the scan code
    void key_code(KeyCode code);
    void type(const char* text);
    void press(int x, int y, int buttons = 1);
    void release();
    void click(int x, int y);
    void check(std::function<void()> step);
};
