#pragma once
// The keys beyond the help list: the page that F11 shows over the grid area
// in the start menu and the edit mode, listing each key whose option is in
// force, and the options in force.
// The operations write `display`, `mouse` and `keyboard`: they draw, hide the pointer
// while they do, and read the keys and buttons that answer.

// The screen is as before once a key or a click has closed the page.
void show_more_keys();
