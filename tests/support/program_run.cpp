/*
 * Runs the program as a child process and turns what it leaves behind into values a test can
 * compare. Output goes to hidden files in the working directory, which are read after the child
 * has ended and then removed; run_headless adds a script file and hands over to run_plain.
 * Screenshots become palette indices, and shows_text checks them against the same text drawn by
 * the program's own display code in this process.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/display.h"
#include "platform/ega_palette.h"
#include "screen/screen_layout.h"
#include "support/document_png.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace program_test {

namespace {

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

ProgramRun run_plain(const std::filesystem::path& directory, const std::vector<std::string>& args,
                     bool no_display) {
    ProgramRun run;
    const auto out_path = directory / ".stdout";
    const auto err_path = directory / ".stderr";
    std::vector<std::string> words = {PIXOLANT_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    // Holds pointers into `words`, which must not change until the child is started.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so the output files are opened before the
    // child changes directory.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (!no_display || (std::strncmp(*e, "DISPLAY=", 8) != 0 &&
                            std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0))
            env.push_back(*e);
    // Only X then: a console or frame-buffer driver must not be found instead.
    std::string x_only = "SDL_VIDEODRIVER=x11";
    if (no_display) env.push_back(x_only.data());
    env.push_back(nullptr);
    pid_t pid;
    // posix_spawn returns an error number; when it fails, status stays -1 and both outputs are
    // empty.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal is reported as a shell does it: signal 11 gives 139.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(out_path);
    run.err = slurp(err_path);
    std::filesystem::remove(out_path);
    std::filesystem::remove(err_path);
    return run;
}

ProgramRun run_headless(const std::filesystem::path& directory, const std::vector<std::string>& args,
                        const std::string& script) {
    // The child looks this path up after changing into `directory`, so a relative directory such
    // as "d" would be searched for as d/d/.script. Pass an absolute one.
    const auto script_path = directory / ".script";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts.
    std::ofstream(script_path, std::ios::binary) << script;
    std::vector<std::string> words = {"--headless", "--script", script_path.string()};
    words.insert(words.end(), args.begin(), args.end());
    ProgramRun run = run_plain(directory, words);
    std::filesystem::remove(script_path);
    return run;
}

std::vector<unsigned char> read_screenshot(const std::filesystem::path& png) {
    auto picture = icon_test::read_png(png.string());
    std::vector<unsigned char> screen;
    if (picture.width != screen_width || picture.height != screen_height) return screen;
    screen.resize(std::size_t(screen_width) * screen_height);
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const auto* p = &picture.rgba[i * 4];
        // 0xFF marks a colour outside the palette, so it can equal none of the 16 indices.
        unsigned char index = 0xFF;
        for (unsigned char c = 0; c < 16; ++c)
            if (ega_palette[c].red == p[0] && ega_palette[c].green == p[1] && ega_palette[c].blue == p[2])
                index = c;
        screen[i] = index;
    }
    return screen;
}

bool shows_text(const std::vector<unsigned char>& screen, int row, int column, int colour,
                const char* text) {
    if (screen.empty()) return false;
    // Draws on the shared display of this process, so whatever a test had there is lost.
    reset_display();
    set_video_mode(graphics_mode);
    print_at(row, column, colour, text);
    // Cells are 8 x 14 pixels and counted from 1: row 2, column 3 begins at y 14, x 16. Background
    // pixels are compared as well.
    const int top = (row - 1) * 14;
    const int left = (column - 1) * 8;
    const int width = int(std::strlen(text)) * 8;
    for (int y = top; y < top + 14; ++y)
        for (int x = left; x < left + width && x < screen_width; ++x)
            if (screen[std::size_t(y) * screen_width + std::size_t(x)] != display.pixels[y][x])
                return false;
    return true;
}

std::string dump_field(const std::filesystem::path& dump, const std::string& name) {
    const std::string text = slurp(dump);
    std::smatch match;
    // Matches a quoted string with its escapes, or else everything up to the next comma or closing
    // brace, so an array [1,2] comes back as "[1". The first match in the text wins, `name` is
    // read as part of the pattern, and a string keeps its quotes.
    std::regex field("\"" + name + "\": (\"(?:[^\"\\\\]|\\\\.)*\"|[^,}]+)");
    return std::regex_search(text, match, field) ? match[1].str() : std::string();
}

} // namespace program_test
