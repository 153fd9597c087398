#pragma once
// Runs the real program binary headless, as a user's script would, and reads
// back what it left: exit status, standard output, screenshot and state dump.
#include <filesystem>
#include <string>
#include <vector>

namespace program_test {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `pixolant --headless --script S ARGS` in `directory`, S holding the script text.
ProgramRun run_headless(const std::filesystem::path& directory, const std::vector<std::string>& args,
                        const std::string& script);
// Runs `pixolant ARGS` in `directory` with nothing on standard input; with
// `no_display`, as on a machine without any display to open a window on.
ProgramRun run_plain(const std::filesystem::path& directory, const std::vector<std::string>& args,
                     bool no_display = false);

// Colour indices of a 640 x 350 screenshot, rows top first; empty when unreadable.
std::vector<unsigned char> read_screenshot(const std::filesystem::path& png);

// True when the screenshot shows `text` at text row/column (1-based) in that
// colour, cell for cell as the program's own text output draws it.
bool shows_text(const std::vector<unsigned char>& screen, int row, int column, int colour,
                const char* text);

// The value of one top-level field of a state dump, as its JSON text.
std::string dump_field(const std::filesystem::path& dump, const std::string& name);

} // namespace program_test
