/*
 * Replaces a file in one step: it checks whether the target may be replaced, settles the
 * permission bits, fills and syncs a temporary file, then moves it into place. Once the temporary
 * file exists, a failing step leaves its reason in errno, the later steps are skipped, and one
 * cleanup at the end serves them all.
 */
#include "platform/hosts/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_files/temporary_files.h"
#include "platform/messages/shown_name.h"

namespace pixolant {

OutputFaults output_faults{false, false};

namespace {

bool write_all(int descriptor, const void* data, std::size_t size) {
    if (output_faults.fall_short) {
        errno = ENOSPC;
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t written = 0;
    while (written < size) {
        // One call may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t put = write(descriptor, bytes + written, size - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

// The rename itself is durable only once the directory is synced. Failures are ignored because the
// new file is already in place. The slash is kept so that "/a.png" gives "/" and not an empty
// name.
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
            // As a save refuses it: a file no one may write, even for root.
            if ((status.st_mode & 0222) == 0 || access(path, W_OK) != 0) {
                why = "read-only";
                return false;
            }
            mode = status.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        why = shown_error(errno);
        return false;
    }
    // Only a new file or a link gets here with 0, since a regular file without write bits was
    // refused. The umask can be read only by setting it, so it is put back at once; 022 gives
    // 0644.
    if (mode == 0) {
        mode = umask(0);
        umask(mode);
        mode = 0666 & ~mode;
    }
    // Unnamed until it is complete where the file system allows it, and held
    // while it is written, so that a kill leaves nothing or a leftover that
    // the next write of this target sweeps.
    TemporaryFile temporary;
    if (!make_temporary(target, true, temporary)) {
        why = shown_error(errno);
        return false;
    }
    bool ok = fchmod(temporary.descriptor, mode) == 0 && write_all(temporary.descriptor, data, size) &&
              fsync(temporary.descriptor) == 0;
    if (ok && output_faults.rename) {
        errno = EIO;
        ok = false;
    }
    if (ok && !move_into_place(temporary, target, true)) ok = false;
    // Taken before close and unlink, which may change errno.
    if (!ok) why = shown_error(errno);
    close(temporary.descriptor);
    if (!ok) {
        if (!temporary.path.empty()) unlink(temporary.path.c_str());
        return false;
    }
    sync_directory_of(target);
    remove_leftovers(target);
    return true;
}

} // namespace pixolant
