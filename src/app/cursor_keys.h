#pragma once
// The keys of a cursor: its hot spot, and the picture tried as the pointer.
#include "app/key_effect.h"

namespace pixolant {

// Alt+T: the hot spot at the cursor cell (under the pointer, with a mouse),
// one step of the undo history; on a view the bell. An icon's picture takes
// one too, for a save under a cursor's name.
KeyEffect hot_spot_key(Document& document);
// Alt+P: the picture shown, with its hot spot (0,0 without one), as the
// host's own pointer over the grid until a key or a click, which does nothing
// else; a host without a pointer of its own only says so.
KeyEffect live_pointer_key(Document& document);

} // namespace pixolant
