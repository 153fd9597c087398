#pragma once
// The operations write `display`, `mouse` and `keyboard`: they draw, hide the pointer
// while they do, and read the keys and buttons that answer.
#include <cstdint>

enum EditResult : std::int8_t { Quit = 1, LoadNew = 2, Save = 3, SaveAs = 4 };

extern const std::uint8_t help_key_codes[12];

// Starts from change_state as the main flow leaves it: Changed when editing
// resumes on an icon that no save has written (a save failed, or a quit
// request was refused), so leaving or flooding it asks first.
// writes: icon_image, editor.color1/color2/cursor_column/cursor_row, change_state,
//         undo_history, mirror_mode, ink_keys, preview_backdrop, main_flow.title, and on
//         Alt+N picture_side, whole_icon_file, parked_images, editor.current_variant,
//         own_colour_order
EditResult edit_mode();
char confirm_lose_changes(); // 'Y' or 'N'
