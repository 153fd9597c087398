#pragma once
// The keys of a cursor's hot spot.
#include "app/key_effect.h"

namespace pixolant {

// Alt+T: the hot spot at the cursor cell (under the pointer, with a mouse),
// one step of the undo history; on a view the bell. An icon's picture takes
// one too, for a save under a cursor's name.
KeyEffect hot_spot_key(Document& document);

} // namespace pixolant
