/*
 * Spawns the program on a named pipe and holds the write end, so that a test can feed the script
 * piecemeal. The constructor starts the program, then opens the pipe; send writes to it, and
 * finish closes it, which ends the script, and collects the exit status. The destructor finishes a
 * child not yet waited for and removes the stderr file, so the error output has to be read before
 * that.
 */
#include "support/fed_script.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/program_run.h"
#include "support/scratch_directory.h"

namespace program_test {

FedScript::FedScript(const std::filesystem::path& directory, const std::vector<std::string>& args)
    : fifo_(directory / ".fifo"), err_(directory / ".stderr") {
    signal(SIGPIPE, SIG_IGN); // a program that stops reading is told by send
    if (mkfifo(fifo_.c_str(), 0600) != 0) return;
    std::vector<std::string> words = {"--headless", "--script", fifo_.string()};
    words.insert(words.end(), args.begin(), args.end());
    pid_ = start_program(directory, words, {"/dev/null", "/dev/null", err_.string()});
    // Until the program opens its end; not at all when it ends first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
        // A non-blocking open for writing fails while nobody reads the FIFO, so the loop can go on
        // checking for an early exit where a blocking open would hang.
        writer_ = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer_ >= 0) {
            // Back to blocking, so that send waits while the pipe is full instead of failing.
            fcntl(writer_, F_SETFL, fcntl(writer_, F_GETFL) & ~O_NONBLOCK);
            return;
        }
        // This reaps the child, so its status is kept for finish, which cannot wait for it again.
        if (waitpid(pid_, &early_status_, WNOHANG) == pid_) {
            ended_early_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FedScript::~FedScript() {
    if (pid_ > 0) finish();
    std::filesystem::remove(fifo_);
    std::filesystem::remove(err_);
}

bool FedScript::send(const std::string& text) {
    std::size_t sent = 0;
    while (writer_ >= 0 && sent < text.size()) {
        const ssize_t put = write(writer_, text.data() + sent, text.size() - sent);
        if (put <= 0) return false;
        sent += static_cast<std::size_t>(put);
    }
    return writer_ >= 0;
}

bool FedScript::wait_for(const std::filesystem::path& file) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int FedScript::finish() {
    if (writer_ >= 0) close(writer_);
    writer_ = -1;
    if (pid_ <= 0) return -1;
    int status = early_status_;
    if (!ended_early_) waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string FedScript::error_output() const {
    return read_host_file(err_.string());
}

} // namespace program_test
