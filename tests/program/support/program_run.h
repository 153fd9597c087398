#pragma once
// Runs the real program binary headless, as a user's script would, and reads
// back what it left: exit status, standard output, screenshot and state dump.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace program_test {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Where standard input, output and error go (an empty name keeps the test's
// own); with `no_display`, as on a machine without any display for a window.
struct StandardFiles {
    std::string in, out, err;
    bool no_display = false;
};

// Starts `pixolant ARGS` in `directory` without waiting; -1 when it cannot start.
pid_t start_program(const std::filesystem::path& directory, const std::vector<std::string>& args,
                    const StandardFiles& files = {});

// Runs `pixolant --headless --script S ARGS` in `directory`, S holding the script text.
ProgramRun run_headless(const std::filesystem::path& directory,
                        const std::vector<std::string>& args, const std::string& script);
// Runs `pixolant ARGS` in `directory` with nothing on standard input; with
// `no_display`, as on a machine without any display to open a window on.
ProgramRun run_plain(const std::filesystem::path& directory, const std::vector<std::string>& args,
                     bool no_display = false);

// As run_plain, with standard input read from `input_path`.
ProgramRun run_with_input(const std::filesystem::path& directory, const std::vector<std::string>& args,
                          const std::string& input_path);
// Colour indices of a 640 x 350 screenshot, rows top first; empty when unreadable.
std::vector<unsigned char> read_screenshot(const std::filesystem::path& png);

// A screenshot against the committed one at `golden`: the pixels that differ,
// or with PIXOLANT_UPDATE_GOLDEN=1 the screenshot copied over it instead.
struct GoldenComparison {
    bool written = false;  // the golden screenshot was written: nothing compared
    bool readable = false; // both pictures read, of the screen's size
    int differing = 0;
};
GoldenComparison compare_with_golden(const std::filesystem::path& shot, const std::filesystem::path& golden);

// The value of one top-level field of a state dump, as its JSON text.
std::string dump_field(const std::filesystem::path& dump, const std::string& name);

} // namespace program_test
