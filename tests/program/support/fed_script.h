#pragma once
// The real binary run headless from a FIFO that the test writes a piece at a
// time, so that the test can look at what the program did, or change files
// under it, between the lines of its script.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace program_test {

class FedScript {
  public:
    // Starts `pixolant --headless --script FIFO ARGS` in `directory`.
    FedScript(const std::filesystem::path& directory, const std::vector<std::string>& args);
    ~FedScript();
    FedScript(const FedScript&) = delete;
    FedScript& operator=(const FedScript&) = delete;

    // False when the program no longer reads (it ended).
    bool send(const std::string& text);
    // Waits up to 20 s for the file to appear.
    bool wait_for(const std::filesystem::path& file) const;
    // Ends the script and waits for the program: its exit status, 128 + N for a signal.
    int finish();
    std::string error_output() const; // what it wrote on stderr

  private:
    std::filesystem::path fifo_, err_;
    pid_t pid_ = -1;
    int writer_ = -1;
    bool ended_early_ = false; // before it opened the FIFO
    int early_status_ = 0;
};

} // namespace program_test
