/*
 * Replaces a file on disk in one step or leaves it alone. `write_output_file` judges the target,
 * builds a template beside it, fills and flushes the temporary file, renames it and then syncs the
 * directory. A failed step leaves its reason in `errno`, which becomes the caller's text. The
 * global `output_faults` is read on the way to force failures.
 */
#include "platform/hosts/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/messages/shown_name.h"

OutputFaults output_faults{false, false};

namespace {

// Leaves room for the dot, ".tmp" and the six random characters in a 255-byte name.
constexpr std::size_t kept_name_length = 200;

// The template keeps the target's directory, because `rename` cannot cross file systems:
// "out/a.png" gives "out/.a.png.tmpXXXXXX", and a bare "a.png" gives ".a.png.tmpXXXXXX".
std::string temporary_template(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return directory + "." + name.substr(0, kept_name_length) + ".tmpXXXXXX";
}

bool write_all(int descriptor, const void* data, std::size_t size) {
    if (output_faults.fall_short) {
        errno = ENOSPC;
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t put = write(descriptor, bytes + written, size - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write that returns 0 sets no `errno`, so one is supplied for the message built
            // from it.
            if (put == 0) errno = ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

void sync_directory_of(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

} // namespace

bool write_output_file(const char* path, const void* data, std::size_t size, std::string& why) {
    const std::string target = path;
    mode_t mode = 0;
    struct stat status {};
    if (lstat(path, &status) == 0) {
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
            why = "not a regular file";
            return false;
        }
        if (S_ISREG(status.st_mode)) {
            if (access(path, W_OK) != 0) {
                why = "read-only";
                return false;
            }
            mode = status.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        why = shown_error(errno);
        return false;
    }
    // Still 0 when the target is absent or a symbolic link. The umask can only be read by setting
    // it, so it is set to 0 and put back at once; 022 gives 0666 & ~022 = 0644.
    if (mode == 0) {
        mode = umask(0);
        umask(mode);
        mode = 0666 & ~mode;
    }
    std::string temporary = temporary_template(target);
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        why = shown_error(errno);
        return false;
    }
    // Held while it is written, as a save holds its own, so that a sweep of
    // leftovers tells it from a file that a killed run left.
    static_cast<void>(flock(descriptor, LOCK_EX | LOCK_NB));
    // `mkostemp` creates the file for its owner only, hence the `fchmod`. The flush comes before
    // the rename, so that the target's name does not reach the disk ahead of its bytes.
    bool ok = fchmod(descriptor, mode) == 0 && write_all(descriptor, data, size) &&
              fsync(descriptor) == 0;
    if (ok && output_faults.rename) {
        errno = EIO;
        ok = false;
    }
    if (ok && rename(temporary.c_str(), path) != 0) ok = false;
    // Taken before `close` and `unlink`, which may overwrite `errno`.
    if (!ok) why = shown_error(errno);
    close(descriptor);
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    // The new name is an entry in the directory, which needs its own flush. A failure here is not
    // reported, since the file is already in place.
    sync_directory_of(target);
    return true;
}
