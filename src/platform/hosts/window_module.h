#pragma once
// The window host as the program reaches it: SDL and the display, sound and
// desktop libraries behind it are loaded (dlopen) only when a window is asked
// for, so the command-line tools and headless runs start as light as the
// tools beside them. The module sits beside the program in the build tree and
// in lib/pixolant/ of the prefix once installed.
#include <memory>
#include <string>

#include "platform/devices/host.h"
#include "platform/hosts/window_host.h"

namespace pixolant {

// nullptr, with the reason, when the module cannot be loaded or opens no
// window. The module stays loaded to the end of the run.
std::unique_ptr<Host> load_window_host(const WindowOptions& options, std::string& reason);

} // namespace pixolant
