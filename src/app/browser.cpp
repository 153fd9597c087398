#include "app/browser.h"

#include <algorithm>
#include <cstring>

#include "app/load_save.h"
#include "app/status_texts.h"
#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/dos_files/upper_case.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"

namespace pixolant {

/* The icon browser: the icons of one directory, sixteen to a page on the grid
   area, each read from its file and copied pixel by pixel under its name.
   C pages forward; PgUp and Home (keys no letter shares, after the 0 of a
   function key) page back, which starts the page from its entry of the
   directory listing read when the visit began. The user picks an icon by a click on its thumbnail
   or by typing its name, and the browser hands back its path in FileName.

   Every path is composed straight into FileName by join_path, which refuses a
   path that does not fit rather than cutting it: a pattern or an icon path
   longer than FileName holds is reported as " path too long" and never
   searched for, opened or handed on in a shortened form.

   A file is opened by the pattern's extension, as the user typed it. When that
   holds a wildcard (*.IC?), which opens no file, a file is opened by its own
   extension instead: a thumbnail and a clicked icon by that of the file found
   for the slot, a typed name by that of the first file that it matches. */

Browser browser;

namespace {

enum class Choice { None, Continue, Back, First, Edit, Quit };

constexpr int slots_per_page = 16;
constexpr int slots_per_row = 4;
constexpr int slot_pitch = 70; // pixels from one thumbnail to the next
constexpr int thumbnails_x = 44;
constexpr int thumbnails_y = 36;
constexpr int hit_pitch = 35; // half a slot: a thumbnail cell or the gap after it
constexpr int pointer_x_max = 285;
constexpr int pointer_y_max = 302;
constexpr int continue_x = 74;
constexpr int quit_x = 254;
constexpr EgaColour canvas_colour = 8;
constexpr EgaColour hot_spot_tick_colour = 12;
// The cell-sized square under the Q of "  Quit  ", in the band below the grid,
// that the clean-up after a choice paints black.
constexpr int wiped_column = 25;
constexpr int wiped_row = 32;

const char* const not_found_message = " not found";

void show_error(const char* message) {
    show_status(error_colour, message);
}

// At most 8 characters of `text`, up to `stop` or the end, as a name part.
void copy_name(const char* text, char stop, char (&name)[9]) {
    std::size_t length = 0;
    while (length < sizeof name - 1 && text[length] != '\0' && text[length] != stop) ++length;
    std::memcpy(name, text, length);
    name[length] = '\0';
}

// FileName gets the whole path with zeros behind it, so that nothing of a
// longer text it held before lingers there for the name field to show.
bool compose_file_name(const char* extension) {
    PathParts parts = browser.pattern;
    std::strcpy(parts.extension, extension);
    char path[sizeof editor.FileName] = {};
    if (!join_path(parts, path, sizeof path)) return false;
    std::memcpy(editor.FileName, path, sizeof path);
    return true;
}

bool pattern_has_wildcard() {
    return std::strpbrk(browser.pattern.extension, "*?") != nullptr;
}

// The extension of an 8.3 name, "." when it has none (so that loading adds no ".ICO").
void copy_own_extension(const char* file_name, char (&extension)[5]) {
    const char* dot = std::strchr(file_name, '.');
    if (dot == nullptr) dot = ".";
    std::strncpy(extension, dot, sizeof extension - 1);
    extension[sizeof extension - 1] = '\0';
}

// A last part without a dot names one more directory level. It is taken whole
// from the text, as the split keeps only 8 characters of a name, and a
// directory on this host may have a longer one.
bool append_last_part_to_directory(const char* text, PathParts& parts) {
    const char* last_part = text;
    for (const char* c = text; *c != '\0'; ++c)
        if (*c == '\\' || *c == '/' || (c == text + 1 && *c == ':')) last_part = c + 1;
    std::size_t directory_length = std::strlen(parts.directory);
    std::size_t part_length = std::strlen(last_part);
    if (directory_length + part_length + 2 > sizeof parts.directory) return false;
    std::memcpy(parts.directory + directory_length, last_part, part_length);
    parts.directory[directory_length + part_length] = '\\';
    parts.directory[directory_length + part_length + 1] = '\0';
    parts.name[0] = '\0';
    return true;
}

bool build_search_pattern() {
    PathParts& parts = browser.pattern;
    split_path(editor.FileName, parts);
    if (parts.extension[0] == '\0' && parts.name[0] != '\0' &&
        !append_last_part_to_directory(editor.FileName, parts))
        return false;
    if (parts.name[0] == '\0') std::strcpy(parts.name, "*");
    if (parts.extension[0] == '\0') std::strcpy(parts.extension, ".ICO");
    if (!compose_file_name(parts.extension)) return false;
    show_name(editor.FileName);
    return true;
}

// The grid as the browser's canvas: the shown picture 32 x 32 in its colour,
// whatever the last icon loaded was.
void flood_canvas(Document& document) {
    IconImage& canvas = shown_image(document).picture;
    canvas = IconImage{};
    flood_icon(canvas, canvas_colour, 'B');
}

// A smaller image at actual size in the middle of its slot. A larger one
// (a file whose first 16-colour image of 32 x 32 would have been shown, had
// it one) is sampled down to the slot: each slot pixel the picture's pixel
// under its top left corner, so that a 48 x 48 picture keeps two of every
// three rows and columns, unblended, in its own colours.
struct Thumbnail {
    int shown; // pixels a side
    int left, top;
};

Thumbnail thumbnail_of(const IconImage& picture, int column, int row) {
    const int shown = std::min(picture.side, icon_size);
    const int margin = (icon_size - shown) / 2;
    return {shown, thumbnails_x + slot_pitch * column + margin, thumbnails_y + slot_pitch * row + margin};
}

void copy_thumbnail(const IconImage& picture, int column, int row) {
    const auto [shown, left, top] = thumbnail_of(picture, column, row);
    for (int j = 0; j < shown; ++j)
        for (int i = 0; i < shown; ++i) {
            const int x = i * picture.side / shown, y = j * picture.side / shown;
            set_colour(shown_over(pixel_at(picture, x, y), canvas_colour));
            set_pixel(left + i, top + j);
        }
}

// A cursor's hot spot, marked beside its thumbnail so that no pixel of it is
// hidden: a light red tick above its column and one left of its row, on
// the canvas between the slots.
void mark_thumbnail_hot_spot(const IconImage& picture, int column, int row) {
    if (!picture.hot_spot || !inside_picture(picture, picture.hot_spot->x, picture.hot_spot->y)) return;
    const auto [shown, left, top] = thumbnail_of(picture, column, row);
    const int x = left + picture.hot_spot->x * shown / picture.side;
    const int y = top + picture.hot_spot->y * shown / picture.side;
    set_colour(hot_spot_tick_colour);
    move_to(x, top - 4);
    line_to(x, top - 2);
    move_to(left - 4, y);
    line_to(left - 2, y);
}

// Shows the next entries of the search, up to a page; returns how many.
int draw_page(Document& document) {
    flood_canvas(document);
    for (char(&name)[9] : browser.PageNames) name[0] = '\0';
    int slot = 0;
    while (slot < slots_per_page && !browser.search.ended) {
        int column = slot % slots_per_row;
        int row = slot / slots_per_row;
        copy_name(browser.search.name, '.', browser.pattern.name);
        std::strcpy(browser.PageNames[slot], browser.pattern.name);
        copy_own_extension(browser.search.name, browser.PageExtensions[slot]);
        bool path_fits = compose_file_name(pattern_has_wildcard() ? browser.PageExtensions[slot]
                                                                  : browser.pattern.extension);
        print_at(2 + 5 * row, 4 + 9 * column, 7, browser.pattern.name);
        if (path_fits && load_icon(document) == 1) {
            copy_thumbnail(shown_image(document).picture, column, row);
            mark_thumbnail_hot_spot(shown_image(document).picture, column, row);
        } else {
            browser.PageNames[slot][0] = '\0';
            if (!path_fits) show_error(path_too_long_text);
        }
        browser.search.ended = !find_next(browser.search);
        ++slot;
    }
    return slot;
}

void show_choices(int files_on_page) {
    if (mouse_installed()) {
        print_at(22, 6, 15, "Continue");
        print_at(22, 30, 15, "  Quit  ");
        set_pointer_position(files_on_page == slots_per_page ? continue_x : quit_x, pointer_y_max);
        show_pointer();
    } else {
        print_at(24, 5, 15, "Select C=Continue, E=Edit, or Q=Quit");
    }
}

Choice hit_test(int x, int y) {
    if (x < thumbnails_x || y < thumbnails_y) return Choice::None;
    int cx = (x - thumbnails_x) / hit_pitch;
    int cy = (y - thumbnails_y) / hit_pitch;
    if (cy >= 7) {
        if (cx == 0 || cx == 1) return Choice::Continue;
        if (cx == 5 || cx == 6) return Choice::Quit;
        return Choice::None;
    }
    if (cx % 2 != 0 || cy % 2 != 0 || cx > 6) return Choice::None;
    int slot = slots_per_row * (cy / 2) + cx / 2;
    if (browser.PageNames[slot][0] == '\0') return Choice::None;
    std::strcpy(browser.pattern.name, browser.PageNames[slot]);
    if (pattern_has_wildcard())
        std::strcpy(browser.pattern.extension, browser.PageExtensions[slot]);
    return Choice::Edit;
}

Choice ask_for_name() {
    print_at(24, 5, 15, "Enter icon name to edit, ESC to end ");
    std::memset(editor.FileName, 0, sizeof editor.FileName);
    if (enter_in_name_box(editor.FileName) == 1) return Choice::Quit;
    copy_name(editor.FileName, '\0', browser.pattern.name);
    if (pattern_has_wildcard() && compose_file_name(browser.pattern.extension)) {
        bool found = find_first(editor.FileName, browser.search);
        recover_screen();
        if (found) copy_own_extension(browser.search.name, browser.pattern.extension);
    }
    return Choice::Edit;
}

// A function or cursor key comes as 0 and then its scan code, each taken on its
// own; only PgUp and Home are told from the typed letters of their codes.
Choice choice_from_key() {
    int character = read_key();
    const bool scan_code = browser.after_zero;
    browser.after_zero = character == 0;
    if (scan_code && character == page_up_scan) {
        if (browser.page > 0) return Choice::Back;
        beep();
        return Choice::None;
    }
    if (scan_code && character == home_scan) return Choice::First;
    if (character == escape_character || character == f10_scan) return Choice::Quit;
    switch (upper_case(character)) {
    case 'C':
        return Choice::Continue;
    case 'Q':
        return Choice::Quit;
    case 'E':
        return ask_for_name();
    default:
        return Choice::None;
    }
}

// A pressed button is looked at before a waiting key; only a chosen thumbnail
// waits it out.
Choice wait_for_choice() {
    for (;;) {
        Choice choice = Choice::None;
        if (mouse_installed()) {
            PointerState pointer = read_pointer();
            if (pointer.buttons != 0) {
                choice = hit_test(pointer.x, pointer.y);
                // A button still held would paint the cell under the pointer in the edit mode.
                if (choice == Choice::Edit) wait_for_buttons_up();
            } else if (key_available())
                choice = choice_from_key();
        } else {
            choice = choice_from_key();
        }
        if (choice != Choice::None) return choice;
    }
}

void clear_after_choice() {
    clear_prompt_line();
    draw_status_border();
    if (mouse_installed()) {
        hide_pointer();
        set_colour(0);
        for (int i = 0; i < cell_size; ++i) {
            move_to(cell_left(wiped_column) + i, cell_top(wiped_row));
            line_to(cell_left(wiped_column) + i, cell_top(wiped_row) + cell_size - 1);
        }
    }
}

char open_chosen_icon(Document& document) {
    if (!compose_file_name(browser.pattern.extension)) {
        show_error(path_too_long_text);
        return 'S';
    }
    flood_canvas(document);
    return 'E';
}

} // namespace

char browse_icons(Document& document) {
    bool pattern_fits = build_search_pattern();
    bool found = pattern_fits && find_first(editor.FileName, browser.search);
    recover_screen();
    show_mode_panel('B');
    if (!found) {
        show_error(pattern_fits ? not_found_message : path_too_long_text);
        return 'S';
    }
    browser.search.ended = false;
    browser.page = 0;
    browser.after_zero = false;
    if (mouse_installed()) {
        set_pointer_x_range(thumbnails_x, pointer_x_max);
        set_pointer_y_range(thumbnails_y, pointer_y_max);
    }
    for (;;) {
        show_choices(draw_page(document));
        Choice choice = wait_for_choice();
        clear_after_choice();
        if (choice == Choice::Continue && !browser.search.ended) {
            ++browser.page;
            continue;
        }
        if (choice == Choice::Back || choice == Choice::First) {
            browser.page = choice == Choice::First ? 0 : browser.page - 1;
            find_entry(browser.search, std::size_t(browser.page) * slots_per_page);
            continue;
        }
        // The tops of the first row's labels stand above the grid.
        clear_band_above_grid();
        if (choice == Choice::Edit) return open_chosen_icon(document);
        return 'S';
    }
}

} // namespace pixolant
