#pragma once
// The window host: the emulated screen in an SDL2 window, keys and mouse from it.
#include <memory>
#include <string>

#include "platform/devices/host.h"

namespace pixolant {

struct WindowOptions {
    int scale; // 0: the largest whole number that fits the desktop
    bool aspect;
    bool fullscreen;
};

// nullptr, with the reason, when no window can be opened.
std::unique_ptr<Host> make_window_host(const WindowOptions& options, std::string& reason);

// make_window_host under a name the program finds in the loaded module
// (window_module.h); the caller owns the host it returns.
extern "C" Host* pixolant_open_window(const WindowOptions* options, std::string* reason);
inline constexpr const char window_entry_name[] = "pixolant_open_window";

} // namespace pixolant
