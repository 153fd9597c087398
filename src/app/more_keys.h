#pragma once
// The keys beyond the help list: the page that F11 shows over the grid area
// in the start menu and the edit mode, listing the line of each key of the
// key table (app/key_table.h) whose option is in force, and the options in
// force.
// The operations write `display`, `mouse` and `keyboard`: they draw, hide the pointer
// while they do, and read the keys and buttons that answer.
#include "app/key_effect.h"

namespace pixolant {

// The screen is as before once a key or a click has closed the page. Of
// an `edited` cursor the page says so, with the hot spot of the image shown.
// reads: load_rules
void show_more_keys(const Document* edited = nullptr);
// F11 in the edit mode.
// reads: load_rules
KeyEffect keys_page_key(Document& document);

} // namespace pixolant
