#pragma once
// The host when no window can be opened: nothing to show, and a key read from
// the terminal, so that "hit any key" waits for one.
#include "platform/devices/host.h"

namespace pixolant {

Host& terminal_host();

} // namespace pixolant
