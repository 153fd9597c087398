#pragma once
// The program's command line: `pixolant [OPTIONS] [ICON]`, a conversion
// (`pixolant --export-png|--import-png [--output-dir DIR] [--force] FILE...`)
// or `pixolant --check FILE...`; the last two also take their files from a
// list (`--files-from LIST [--null]`).
#include <string>
#include <vector>

#include "platform/devices/display.h"

namespace pixolant {

struct CommandLine {
    bool help;
    bool version;
    bool headless;
    bool no_mouse;
    bool aspect;
    bool fullscreen;
    bool lenient; // load icons under the lenient rules
    bool transparency; // keep, show and paint the icon's mask
    bool check;   // report on `names` and end; no editor, no display
    int scale; // 0: the largest that fits the desktop
    std::string script;     // headless input script, "-" for standard input
    std::string screenshot; // headless: PNG written when the run ends
    AdapterKind adapter;
    bool mode16_works;
    bool has_icon;
    std::string icon; // the first argument that is no option, as typed
    bool export_png;
    bool import_png;
    std::string output_dir;
    bool output_dir_given; // even as an empty name, which is refused
    bool force;
    bool fit;    // --import-png: scale any picture to fit 32 x 32
    bool dither; // --import-png: diffuse the colour error
    bool all_images; // --export-png --lenient: every 4-bit image of each file
    std::vector<int> add_sizes; // --add-sizes: the 16-colour sides listed, ascending, each once
    bool add_sizes_given;
    bool sync_images;
    bool cursor_given; // --import-png --cursor X,Y: cursors of that hot spot
    int cursor_x;
    int cursor_y;
    std::string into; // --import-png: the icon file the PNGs go into
    bool into_given;  // even as an empty name, which is refused
    std::vector<std::string> files; // every argument that is no option: a conversion's inputs
    std::string files_from;         // more inputs, a list of names ("-": standard input)
    bool null_separated;            // the list's names end in NUL, not a new line
};

// False with a one-line message when the command line is wrong.
bool parse_command_line(int argc, char** argv, CommandLine& line, std::string& error);

// What --help prints; its paragraph of keys is drawn from the key table.
std::string usage_text();

} // namespace pixolant
