#pragma once

namespace pixolant {
// The operations write `display`, `mouse` and `keyboard`: they draw, hide the pointer
// while they do, and read the keys and buttons that answer.
char choose_mode(); // 'B', 'C', 'E' or 'Q'

} // namespace pixolant
