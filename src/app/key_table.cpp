/*
 * Ties each key's arrival and code to the option it needs, its handler and its words for the F11
 * page and --help, all in one constant table. key_in_force searches the table for a key that was
 * read, asks option_in_force about the row found and returns that row, whose handler is left to
 * the caller to run. key_table hands out all rows, those whose option is off included, so whoever
 * draws a text from them has to look at the option and at null words. The only state read is that
 * behind the options; nothing here writes any.
 */
#include "app/key_table.h"

#include "app/cursor_keys.h"
#include "app/image_keys.h"
#include "app/ink_keys.h"
#include "app/making_keys.h"
#include "app/more_keys.h"
#include "app/tool_keys.h"
#include "document/icon_format.h"
#include "platform/devices/key_codes.h"

namespace pixolant {

namespace {

// Short names for the rows below, kept to this file by the unnamed namespace.
constexpr KeyArrival character = KeyArrival::Character;
constexpr KeyArrival code = KeyArrival::Code;
constexpr KeyOption none = KeyOption::None;
constexpr KeyOption lenient = KeyOption::Lenient;
constexpr KeyOption transparency = KeyOption::Transparency;

// The --help words of F11 are the paragraph's opening; those of the inks
// and the backdrop are in the lines of --transparency.
const TableKey keys[] = {
    {character, ctrl_z_character, none, undo_key, "Ctrl+Z, Alt+BkSp undo the last step", "Ctrl+Z or Alt+Bksp undo"},
    {code, alt_backspace_scan, none, undo_key, nullptr, nullptr},
    {character, ctrl_y_character, none, redo_key, "Ctrl+Y           redo what was undone", "Ctrl+Y redo"},
    {code, alt_f_scan, none, fill_key, "Alt+F            fill area with color1", "Alt+F fill"},
    {code, alt_7_scan, none, pick_color1_key, "Alt+7 / Alt+8    color1 / color2: cell",
     "Alt+7/Alt+8 color1/color2 from the cell"},
    {code, alt_8_scan, none, pick_color2_key, nullptr, nullptr},
    {code, ctrl_left_scan, none, roll_left_key, "Ctrl+arrows      roll the picture", "Ctrl+arrows roll"},
    {code, ctrl_right_scan, none, roll_right_key, nullptr, nullptr},
    {code, ctrl_up_scan, none, roll_up_key, nullptr, nullptr},
    {code, ctrl_down_scan, none, roll_down_key, nullptr, nullptr},
    {code, alt_h_scan, none, flip_left_right_key, "Alt+H            flip left-right", "Alt+H/Alt+V flip"},
    {code, alt_v_scan, none, flip_top_bottom_key, "Alt+V            flip top-bottom", nullptr},
    {code, alt_r_scan, none, rotate_clockwise_key, "Alt+R            rotate clockwise", "Alt+R rotate"},
    {code, alt_m_scan, none, mirror_mode_key, "Alt+M            mirror drawing mode", "Alt+M mirror drawing"},
    {code, f11_scan, none, keys_page_key, "F11              this page", nullptr},
    {code, alt_9_scan, transparency, ink_color1_key, "Alt+9 / Alt+0    color1 / color2: ink", nullptr},
    {code, alt_0_scan, transparency, ink_color2_key, nullptr, nullptr},
    {code, alt_b_scan, transparency, backdrop_key, "Alt+B            preview's backdrop", nullptr},
    {code, alt_n_scan, lenient, next_image_key, "Alt+N            next image or view",
     "Alt+N the next image of a file of several"},
    {code, alt_a_scan, lenient, add_image_key, "Alt+A/S/D        add size/sync/remove",
     "Alt+A add a 16-colour image of a size the file lacks, made from the one shown"},
    {code, alt_s_scan, lenient, sync_images_key, nullptr,
     "Alt+S write its 8-bit, 32-bit and PNG images of that size anew from the one shown"},
    {code, alt_d_scan, lenient, remove_image_key, nullptr,
     "Alt+D remove the image shown"},
    {code, alt_t_scan, lenient, hot_spot_key, "Alt+T            hot spot: cell",
     "Alt+T the cursor's hot spot at the cell"},
    {code, alt_p_scan, lenient, live_pointer_key, "Alt+P            try it as the pointer",
     "Alt+P the picture as the window's mouse pointer over the grid until a key or click"},
};

} // namespace

// The table lasts as long as the program, so the span, and a row returned by key_in_force, can be
// kept.
std::span<const TableKey> key_table() {
    return keys;
}

// Asked anew on every call and stored nowhere, so the answer follows the rules as they stand at
// that moment.
bool option_in_force(KeyOption option) {
    switch (option) {
    case KeyOption::None:
        return true;
    case KeyOption::Lenient:
        return load_rules.lenient;
    case KeyOption::Transparency:
        return transparency_kept();
    }
    // Reached only by a value outside the enumerators; a key with such an option stays off.
    return false;
}

// KeyOption::None gives an empty text, not null, so the result can be printed without a test.
const char* option_name(KeyOption option) {
    switch (option) {
    case KeyOption::None:
        return "";
    case KeyOption::Lenient:
        return "--lenient";
    case KeyOption::Transparency:
        return "--transparency";
    }
    return "";
}

// Arrival and code must both match, since a character and a key code may share a number. The first
// matching row decides: with its option off the result is null at once, the same as for an unknown
// key, and a later row for the same key would not be reached. Alt+N without --lenient thus finds
// its row and still gives null. `key_code` is compared as an int, so a value outside 0 to 255
// matches no row.
const TableKey* key_in_force(KeyArrival arrival, int key_code) {
    for (const TableKey& key : keys)
        if (key.arrival == arrival && key.code == key_code) return option_in_force(key.option) ? &key : nullptr;
    return nullptr;
}

} // namespace pixolant
