// Whole files by host path. Opened without blocking and checked to be a plain
// file before anything is read, so a FIFO or device named by mistake is
// refused at once.
#include "platform/dos_files/files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WholeReadOutcome read_whole_file(const std::string& host_path, std::size_t limit,
                                 std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const int descriptor = open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) return WholeReadOutcome::NotFound;
        return errno == ELOOP ? WholeReadOutcome::LinkLoop : WholeReadOutcome::Failed;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return WholeReadOutcome::NotAFile;
    }
    // One byte past the limit tells a longer file, whatever the size said; the
    // buffer starts at the size given and grows when the file did.
    const std::size_t ceiling = limit + 1;
    const auto size = static_cast<std::size_t>(status.st_size);
    bytes.resize(size < ceiling ? size + 1 : ceiling);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got == ceiling) break;
            bytes.resize(std::min(ceiling, 2 * got));
        }
        const ssize_t part = read(descriptor, bytes.data() + got, bytes.size() - got);
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) {
            close(descriptor);
            bytes.clear();
            return WholeReadOutcome::Failed;
        }
        if (part == 0) break;
        got += static_cast<std::size_t>(part);
    }
    close(descriptor);
    bytes.resize(got);
    if (got > limit) {
        bytes.clear();
        return WholeReadOutcome::TooLarge;
    }
    return WholeReadOutcome::Read;
}

bool is_host_directory(const std::string& host_path) {
    struct stat status {};
    return stat(host_path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
