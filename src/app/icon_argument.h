#pragma once
// An icon named by a host path, from the command line or dropped on the window.
#include <string>

namespace pixolant {

// Puts the name into FileName as given, never shortened. A name too long only
// because of its directory is opened from that directory, which becomes the
// current one. Null when it was taken, else the status-line message why not.
// writes: editor.FileName, the current directory
const char* take_icon_argument(const std::string& arg);

} // namespace pixolant
