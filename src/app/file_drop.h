#pragma once
// A file dropped on the window while the start menu or the edit mode waited
// for input (FileDropped). An icon file opens as E opens one, by the host path
// as a long command-line name is; a PNG becomes a new icon without a name, as
// --import-png converts it. With unsaved changes " Lose changes?" is asked
// first; N, or a PNG that cannot be imported, goes back to where the drop came.

// writes: main_flow.mode, change_state, and all that opening or importing an icon
//         writes (editor, icon_image, undo_history, file_buffer, icon_origin,
//         own_colour_order)
void take_dropped_file();
