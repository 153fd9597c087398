#include "app/more_keys.h"

#include <cstring>

#include "document/icon_format.h"
#include "screen/help_page.h"

namespace {

bool lenient_in_force() {
    return load_rules.lenient;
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
};

struct OptionName {
    bool (*in_force)();
    const char* name;
};

const OptionName options[] = {
    {lenient_in_force, "--lenient"},
};

constexpr int max_lines = help_page_lines;

} // namespace

void show_more_keys() {
    const char* lines[max_lines];
    int count = 0;
    for (const KeyLine& line : key_lines)
        if ((line.in_force == nullptr || line.in_force()) && count < max_lines - 2)
            lines[count++] = line.text;
    char in_force[help_page_width + 1] = "Options in force:";
    bool any = false;
    for (const OptionName& option : options) {
        if (!option.in_force()) continue;
        if (std::strlen(in_force) + 1 + std::strlen(option.name) > help_page_width) break;
        std::strcat(in_force, " ");
        std::strcat(in_force, option.name);
        any = true;
    }
    if (!any) std::strcat(in_force, " none");
    lines[count++] = "";
    lines[count++] = in_force;
    show_help_page("KEYS BEYOND THE HELP LIST", lines, count, "Any key or click closes this page.");
}
