#pragma once
// The window host: the emulated screen in an SDL2 window, keys and mouse from it.
#include <memory>
#include <string>

#include "platform/devices/host.h"

struct WindowOptions {
    int scale; // 0: the largest whole number that fits the desktop
    bool aspect;
    bool fullscreen;
};

// nullptr, with the reason, when no window can be opened.
std::unique_ptr<Host> make_window_host(const WindowOptions& options, std::string& reason);
