#pragma once
// Running command-line tools from tests.
#include <filesystem>
#include <string>

namespace icon_test {

bool on_path(const std::string& program);

struct CommandResult {
    int status = -1; // the exit status, -1 when the command could not be run
    std::string output;
};
CommandResult run_command(const std::string& command); // standard output and error together

std::string quoted(const std::filesystem::path& path); // for a POSIX shell

bool imagemagick_present();
// A Python that imports PIL, for a shell command: `python3` from PATH, else the
// system's (a Python of one's own on PATH may lack the distribution's Pillow);
// empty when neither has it.
const std::string& pillow_python();

} // namespace icon_test
