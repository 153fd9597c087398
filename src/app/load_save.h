#pragma once
// Loading and saving the icon named by FileName, with their status messages.
// The operations write `display` and `mouse`: they draw, and hide the pointer while
// they do; those that look into a directory write `directory_listings`.

// 1 when a picture was loaded into icon_image, else 0.
// reads: load_rules
// writes: editor.FileName (completed), icon_image, editor.current_variant, whole_icon_file,
//         own_colour_order, file_buffer, icon_origin, picture_side, parked_images
int load_icon();
// As load_icon, FileName taken as exactly the host path it holds: no DOS
// rules, no ".ICO" added (a dropped file).
// reads: load_rules
// writes: icon_image, editor.current_variant, whole_icon_file, own_colour_order,
//         file_buffer, icon_origin, picture_side, parked_images
int load_dropped_icon();
// After a rebuilt screen the picture is repainted (color1 and the cursor as
// show_icon and the main flow leave them); a save that replaced the file makes
// the icon Unchanged. Under the name the icon was loaded or last saved under,
// the very file it came from is written.
// writes: editor.FileName (completed), editor.color1/cursor_*, file_buffer or
//         whole_icon_file.bytes, change_state, parked_images, icon_origin
void save_icon();
