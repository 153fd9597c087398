#include "support/browser_script_host.h"

#include <utility>

#include "platform/mouse.h"

namespace {
constexpr long idle_poll_limit = 100000;
}

// Steps are taken only where the program reads the mouse or waits, so that a
// press is seen by the read_pointer that follows it and not lost to a key test.
void BrowserScriptHost::poll(InputCall call, bool blocking) {
    if (!keyboard_empty()) return;
    if (!steps.empty()) {
        if (call != InputCall::ReadPointer && !blocking) return;
        std::function<void()> step = std::move(steps.front());
        steps.pop_front();
        idle_polls = 0;
        step();
        return;
    }
    if (blocking || ++idle_polls > idle_poll_limit) throw RunEnded();
}

void BrowserScriptHost::key_code(KeyCode code) {
    steps.push_back([code] { keyboard_push(code); });
}

void BrowserScriptHost::key(char character) {
    key_code({0x20, static_cast<std::uint8_t>(character)});
}

void BrowserScriptHost::function_key(int scan_code) {
    key_code({static_cast<std::uint8_t>(scan_code), 0});
}

void BrowserScriptHost::type(const char* text) {
    for (; *text != '\0'; ++text) key(*text);
}

void BrowserScriptHost::press(int x, int y, int buttons) {
    steps.push_back([x, y, buttons] {
        mouse_host_move(x, y);
        mouse_host_buttons(static_cast<std::uint16_t>(buttons));
    });
}

void BrowserScriptHost::release() {
    steps.push_back([] { mouse_host_buttons(0); });
}

void BrowserScriptHost::click(int x, int y) {
    press(x, y);
    release();
}

void BrowserScriptHost::check(std::function<void()> step) {
    steps.push_back(std::move(step));
}
