#pragma once
// The window title: "Pixolant - NAME.ICO" while an icon with a name is edited,
// with a "*" in front while it holds unsaved changes; "Pixolant" elsewhere.

// Tells the host only when the title differs from the one it shows.
// reads: main_flow.mode, editor.FileName, change_state
// writes: main_flow.title
void show_window_title();
