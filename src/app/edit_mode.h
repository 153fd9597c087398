#pragma once
// The operations write `display`, `mouse` and `keyboard`: they draw, hide the pointer
// while they do, and read the keys and buttons that answer.
#include <cstdint>

#include "document/document.h"

namespace pixolant {

enum EditResult : std::int8_t { Quit = 1, LoadNew = 2, Save = 3, SaveAs = 4 };

extern const std::uint8_t help_key_codes[12];

// Edits `document`, starting from the change states as the main flow leaves
// them: Changed when editing resumes on an icon that no save has written (a
// save failed, or a quit request was refused), so leaving or flooding it asks first.
// writes: editor.color1/color2/cursor_column/cursor_row, mirror_mode, ink_keys,
//         preview_backdrop, main_flow.title
EditResult edit_mode(Document& document);
char confirm_lose_changes(); // 'Y' or 'N'

} // namespace pixolant
