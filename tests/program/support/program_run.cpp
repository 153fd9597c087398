/*
 * Spawns the real binary in a given directory with its standard files redirected, waits for it,
 * and hands back its exit status and what it wrote. The waiting runs meet in run_fed, which calls
 * start_program; run_headless puts a script file in place first. Screenshots are read back as
 * palette indices, which compare_with_golden compares pixel by pixel. A run keeps its output under
 * fixed names in its directory, so runs at the same time need a directory each.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <regex>

#include "platform/devices/display.h"
#include "platform/devices/ega_palette.h"
#include "support/document_png.h"
#include "support/scratch_directory.h"

using namespace pixolant;

extern char** environ;

namespace program_test {

pid_t start_program(const std::filesystem::path& directory, const std::vector<std::string>& args,
                    const StandardFiles& files) {
    std::vector<std::string> words = {PIXOLANT_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    // argv points into the strings of `words`, so that vector must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!files.in.empty())
        posix_spawn_file_actions_addopen(&actions, 0, files.in.c_str(), O_RDONLY, 0);
    for (const auto& [fd, path] : {std::pair{1, &files.out}, std::pair{2, &files.err}})
        if (!path->empty())
            posix_spawn_file_actions_addopen(&actions, fd, path->c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order added: the files above open from the test's own directory, and
    // only then does the child move to `directory`.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<char*> env;
    // The '=' is part of the lengths 8 and 16, so a variable whose name merely begins with DISPLAY
    // is kept.
    for (char** e = environ; *e; ++e)
        if (!files.no_display || (std::strncmp(*e, "DISPLAY=", 8) != 0 &&
                                  std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0))
            env.push_back(*e);
    // Only X then: a console or frame-buffer driver must not be found instead.
    std::string x_only = "SDL_VIDEODRIVER=x11";
    if (files.no_display) env.push_back(x_only.data());
    env.push_back(nullptr);
    pid_t pid;
    // posix_spawn reports failure by returning an error number, so `pid` is used only after a 0.
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? pid : -1;
}

namespace {

ProgramRun run_fed(const std::filesystem::path& directory, const std::vector<std::string>& args,
                   const std::string& input, bool no_display) {
    ProgramRun run;
    // The output goes to files rather than pipes, so waiting first and reading afterwards cannot
    // block on a full pipe.
    const auto out_path = directory / ".stdout";
    const auto err_path = directory / ".stderr";
    const pid_t pid = start_program(directory, args, {input, out_path.string(), err_path.string(), no_display});
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Killed by signal 11 gives 139; a run that never started keeps -1, which no ended program
        // can give.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    run.out = read_host_file(out_path);
    run.err = read_host_file(err_path);
    std::filesystem::remove(out_path);
    std::filesystem::remove(err_path);
    return run;
}

} // namespace

ProgramRun run_plain(const std::filesystem::path& directory, const std::vector<std::string>& args,
                     bool no_display) {
    return run_fed(directory, args, "/dev/null", no_display);
}

ProgramRun run_with_input(const std::filesystem::path& directory, const std::vector<std::string>& args,
                          const std::string& input_path) {
    return run_fed(directory, args, input_path, false);
}

ProgramRun run_headless(const std::filesystem::path& directory,
                        const std::vector<std::string>& args, const std::string& script) {
    const auto script_path = directory / ".script";
    write_host_file(script_path, script);
    std::vector<std::string> words = {"--headless", "--script", script_path.string()};
    words.insert(words.end(), args.begin(), args.end());
    ProgramRun run = run_plain(directory, words);
    std::filesystem::remove(script_path);
    return run;
}

GoldenComparison compare_with_golden(const std::filesystem::path& shot, const std::filesystem::path& golden) {
    GoldenComparison result;
    const char* update = std::getenv("PIXOLANT_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
        result.written = true;
        return result;
    }
    const auto shown = read_screenshot(shot);
    const auto expected = read_screenshot(golden);
    // `differing` stays 0 when a picture is unreadable or the sizes differ, so callers must look
    // at `readable` first.
    result.readable = !shown.empty() && shown.size() == expected.size();
    for (std::size_t i = 0; result.readable && i < shown.size(); ++i) result.differing += shown[i] != expected[i];
    return result;
}

std::vector<unsigned char> read_screenshot(const std::filesystem::path& png) {
    auto picture = icon_test::read_png(png.string());
    std::vector<unsigned char> screen;
    if (picture.width != screen_width || picture.height != screen_height) return screen;
    screen.resize(std::size_t(screen_width) * screen_height);
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const auto* p = &picture.rgba[i * 4];
        unsigned char index = 0xFF;
        // Only red, green and blue are compared, not alpha; 0xFF stays for a colour outside the
        // 16.
        for (unsigned char c = 0; c < 16; ++c)
            if (ega_palette[c].red == p[0] && ega_palette[c].green == p[1] &&
                ega_palette[c].blue == p[2])
                index = c;
        screen[i] = index;
    }
    return screen;
}

std::string dump_field(const std::filesystem::path& dump, const std::string& name) {
    const std::string text = read_host_file(dump);
    std::smatch match;
    // `name` enters the pattern unescaped. The first match in the text counts, and a bare value
    // ends at the first comma or closing brace: "mode": 69, gives 69. A string keeps its quotes; a
    // missing field gives empty text.
    std::regex field("\"" + name + "\": (\"(?:[^\"\\\\]|\\\\.)*\"|[^,}]+)");
    return std::regex_search(text, match, field) ? match[1].str() : std::string();
}

} // namespace program_test
