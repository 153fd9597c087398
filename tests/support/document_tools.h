#pragma once
// Running command-line tools from tests, in a temporary folder of their own.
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

// A fresh folder that is removed with everything in it when the object goes.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace icon_test
