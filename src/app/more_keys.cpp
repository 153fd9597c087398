#include "app/more_keys.h"

#include <cstring>

#include "document/icon_format.h"
#include "screen/help_page.h"

namespace {

bool lenient_in_force() {
    return load_rules.lenient;
}

bool transparency_in_force() {
    return transparency_kept();
}

// A key's line, shown when its option is in force (no test: always).
struct KeyLine {
    bool (*in_force)();
    const char* text;
};

// A key that an option adds gets its line here, after those of the keys
// without options, with the test of its option.
const KeyLine key_lines[] = {
    {nullptr, "Ctrl+Z, Alt+BkSp undo the last step"},
    {nullptr, "Ctrl+Y           redo what was undone"},
    {nullptr, "Alt+F            fill area with color1"},
    {nullptr, "Alt+7 / Alt+8    color1 / color2: cell"},
    {nullptr, "Ctrl+arrows      roll the picture"},
    {nullptr, "Alt+H            flip left-right"},
    {nullptr, "Alt+V            flip top-bottom"},
    {nullptr, "Alt+R            rotate clockwise"},
    {nullptr, "Alt+M            mirror drawing mode"},
    {nullptr, "F11              this page"},
    {transparency_in_force, "Alt+9 / Alt+0    color1 / color2: ink"},
    {transparency_in_force, "Alt+B            preview's backdrop"},
    {lenient_in_force, "Alt+N            next 16-colour image"},
};

struct OptionName {
    bool (*in_force)();
    const char* name;
};

const OptionName options[] = {
    {lenient_in_force, "--lenient"},
    {transparency_in_force, "--transparency"},
};

constexpr int max_lines = help_page_lines;

} // namespace

void show_more_keys() {
    const char* lines[max_lines];
    int count = 0;
    for (const KeyLine& line : key_lines)
        if ((line.in_force == nullptr || line.in_force()) && count < max_lines - 3)
            lines[count++] = line.text;
    // The options in force, on a second line where the first is full.
    char in_force[2][help_page_width + 1] = {"Options in force:", ""};
    int row = 0;
    bool any = false;
    for (const OptionName& option : options) {
        if (!option.in_force()) continue;
        if (std::strlen(in_force[row]) + 1 + std::strlen(option.name) > help_page_width) {
            if (row == 1) break;
            row = 1;
            std::strcpy(in_force[1], "   ");
        }
        std::strcat(in_force[row], " ");
        std::strcat(in_force[row], option.name);
        any = true;
    }
    if (!any) std::strcat(in_force[0], " none");
    lines[count++] = "";
    lines[count++] = in_force[0];
    if (row == 1) lines[count++] = in_force[1];
    show_help_page("KEYS BEYOND THE HELP LIST", lines, count, "Any key or click closes this page.");
}
