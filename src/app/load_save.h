#pragma once
// Loading and saving the icon named by FileName, with their status messages.

// 1 when a picture was loaded into icon_image, else 0.
// reads: load_rules
// writes: editor.FileName (completed), icon_image, editor.current_variant,
//         own_colour_order, file_buffer, icon_origin
int load_icon();
// Under the name the icon was loaded or last saved under, the very file it came from.
// writes: editor.FileName (completed), file_buffer, icon_origin
void save_icon();

// True when the last save_icon replaced the file with all 766 bytes.
bool last_save_succeeded();
