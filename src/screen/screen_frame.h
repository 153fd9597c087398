#pragma once
// The double-line frame that divides the screen into its areas: 25 rows of 79
// code page 437 characters, printed at column 1 in the frame colour.
#include <array>

namespace pixolant {

inline constexpr int screen_frame_rows = 25;
inline constexpr int screen_frame_columns = 79;

using FrameRow = std::array<char, screen_frame_columns + 1>; // zero-terminated

extern const std::array<FrameRow, screen_frame_rows> screen_frame;

} // namespace pixolant
