/*
 * Looks for command-line programs and runs them through the shell, collecting their output and
 * exit status. The probes for ImageMagick and Pillow run at the first call and keep their answer
 * in a local static, so later calls start no process.
 */
#include "support/document_tools.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace icon_test {

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        // Without a further colon the count is npos and substr takes the whole rest, so the last
        // entry needs no case of its own.
        const std::filesystem::path candidate =
            std::filesystem::path(rest.substr(0, colon)) / program;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return true;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return false;
}

CommandResult run_command(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) {
        result.output += chunk.data();
    }
    const int status = pclose(pipe);
    // A program the shell can't find still counts as an exit, with status 127; -1 remains for a
    // shell ended by a signal.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

bool imagemagick_present() {
    static const bool present = [] {
        const auto version = run_command("convert -version");
        // Another program may be called convert, so the version text is checked besides the
        // status.
        return version.status == 0 && version.output.find("Version: ImageMagick") != std::string::npos;
    }();
    return present;
}

const std::string& pillow_python() {
    static const std::string python = [] {
        for (const char* candidate : {"python3", "/usr/bin/python3"})
            if (run_command(std::string(candidate) + " -c 'import PIL.Image'").status == 0) return std::string(candidate);
        return std::string();
    }();
    return python;
}

} // namespace icon_test
