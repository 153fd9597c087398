// Whole files by host path. Opened without blocking and checked to be a plain
// file before anything is read, so a FIFO or device named by mistake is
// refused at once.
#include "platform/dos_files/files.h"
#include "platform/dos_files/host_identity.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pixolant {

namespace {

// The descriptor of a plain file, or -1 with the outcome that says why not.
int open_plain_file(const std::string& host_path, struct stat& status, WholeReadOutcome& outcome) {
    const int descriptor = open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        outcome = errno == ENOENT ? WholeReadOutcome::NotFound
                  : errno == ELOOP ? WholeReadOutcome::LinkLoop
                                   : WholeReadOutcome::Failed;
        return -1;
    }
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        outcome = WholeReadOutcome::NotAFile;
        return -1;
    }
    return descriptor;
}

// With `identity`, also the file read, taken before its first byte (one more
// look at the path, which a batch's plain reads do without).
WholeReadOutcome read_plain_file(const std::string& host_path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                                 HostFileIdentity* identity) {
    bytes.clear();
    struct stat status {};
    WholeReadOutcome outcome = WholeReadOutcome::Read;
    const int descriptor = open_plain_file(host_path, status, outcome);
    if (descriptor < 0) return outcome;
    if (identity != nullptr) {
        struct stat at_path {};
        *identity = identity_of_status(status, lstat(host_path.c_str(), &at_path) == 0 && S_ISLNK(at_path.st_mode));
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

} // namespace

WholeReadOutcome read_whole_file(const std::string& host_path, std::size_t limit,
                                 std::vector<std::uint8_t>& bytes) {
    return read_plain_file(host_path, limit, bytes, nullptr);
}

WholeReadOutcome read_whole_file(const std::string& host_path, std::size_t limit,
                                 std::vector<std::uint8_t>& bytes, HostFileIdentity& identity) {
    identity = {};
    return read_plain_file(host_path, limit, bytes, &identity);
}

WholeReadOutcome read_file_blocks(const std::string& host_path, std::size_t limit,
                                  const std::function<bool(const std::uint8_t*, std::size_t)>& take) {
    struct stat status {};
    WholeReadOutcome outcome = WholeReadOutcome::Read;
    const int descriptor = open_plain_file(host_path, status, outcome);
    if (descriptor < 0) return outcome;
    if (static_cast<std::uint64_t>(status.st_size) > limit) {
        close(descriptor);
        return WholeReadOutcome::TooLarge;
    }
    std::vector<std::uint8_t> block(std::size_t{64} << 10);
    std::size_t got = 0;
    for (;;) {
        const ssize_t part = read(descriptor, block.data(), block.size());
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) outcome = WholeReadOutcome::Failed;
        if (part <= 0) break;
        const auto size = static_cast<std::size_t>(part);
        if (size > limit - got) {
            outcome = WholeReadOutcome::TooLarge;
            break;
        }
        got += size;
        if (!take(block.data(), size)) break;
    }
    close(descriptor);
    return outcome;
}

bool is_host_directory(const std::string& host_path) {
    struct stat status {};
    return stat(host_path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace pixolant
