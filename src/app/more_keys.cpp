/*
 * Builds the page as an array of line pointers, working out the foot first: the options text and
 * the cursor line are composed in local buffers, and the rows they take set how many key lines may
 * stand above them. The finished array goes to show_help_page in one call. The edit mode's key
 * passes its document; a call without one gives a page with no cursor line.
 */
#include "app/more_keys.h"

#include <cstdio>
#include <cstring>

#include "app/key_table.h"
#include "screen/help_page.h"

namespace pixolant {

namespace {

constexpr int max_lines = help_page_lines;

} // namespace

void show_more_keys(const Document* edited) {
    // The options in force, on a second line where the first is full.
    char in_force[2][help_page_width + 1] = {"Options in force:", ""};
    int row = 0;
    bool any = false;
    for (const KeyOption option : key_options) {
        if (!option_in_force(option)) continue;
        const char* name = option_name(option);
        // The 1 is the blank before the name. A line may fill help_page_width exactly, as the
        // buffer has one more place for the end mark. A name that overflows the second row ends
        // the list.
        if (std::strlen(in_force[row]) + 1 + std::strlen(name) > help_page_width) {
            if (row == 1) break;
            row = 1;
            std::strcpy(in_force[1], "   ");
        }
        std::strcat(in_force[row], " ");
        std::strcat(in_force[row], name);
        any = true;
    }
    if (!any) std::strcat(in_force[0], " none");
    // The keys fill the page above the options; the blank line between goes
    // first when they need its row.
    char cursor_line[help_page_width + 1] = "";
    if (edited != nullptr && edited->directory.cursor) {
        const HotSpot spot = shown_image(*edited).picture.hot_spot.value_or(HotSpot{0, 0});
        std::snprintf(cursor_line, sizeof cursor_line, "Editing a cursor: hot spot %u,%u", unsigned{spot.x},
                      unsigned{spot.y});
    }
    // One to three rows: with two option rows and a cursor line, at most max_lines - 3 keys are
    // listed and later ones are left out.
    const int option_rows = row + 1 + (cursor_line[0] != 0);
    const char* lines[max_lines];
    int count = 0;
    for (const TableKey& key : key_table())
        if (key.page_line != nullptr && option_in_force(key.option) && count < max_lines - option_rows)
            lines[count++] = key.page_line;
    if (count + 1 + option_rows <= max_lines) lines[count++] = "";
    if (cursor_line[0] != 0) lines[count++] = cursor_line;
    lines[count++] = in_force[0];
    if (row == 1) lines[count++] = in_force[1];
    show_help_page("KEYS BEYOND THE HELP LIST", lines, count, "Any key or click closes this page.");
}

KeyEffect keys_page_key(Document& document) {
    show_more_keys(&document);
    return {};
}

} // namespace pixolant
