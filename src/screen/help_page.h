#pragma once

namespace pixolant {
// A page of text over the grid area (rows 2 to 22, columns 2 to 41) until any
// key or click; then the area is given back exactly as it was.
// The operations write `display`, `mouse` and `keyboard`: they draw, hide the pointer
// while they do, and read the keys and buttons that answer.

inline constexpr int help_page_width = 38;    // characters a line, columns 3 to 40
inline constexpr int help_page_lines = 19;    // rows 3 to 21

// `heading` in yellow on row 2, up to help_page_lines lines in light green
// below it, `footer` in white on row 22. Waits with the pointer shown (when
// a mouse is present and it was shown before) and takes the key or the whole
// click that closes the page; a file dropped meanwhile rings the bell.
void show_help_page(const char* heading, const char* const* lines, int count, const char* footer);
// Waits for a key or, with a mouse, a whole click, and takes it.
void wait_for_key_or_click();
// True while the page stands over the grid area.
bool help_page_shown();

} // namespace pixolant
