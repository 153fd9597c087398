// Binary files over the DOS view. Reading refuses anything but a plain file
// and never blocks on a FIFO or device. Writing goes to a temporary file
// beside the target (see temporary_files.h) and replaces the target by rename
// only when every byte is written and flushed, so the target is always either
// the old file or the new one. A fixed table of handles; every operation that
// fails cleans up after itself.
#include "platform/dos_files/dos_view.h"
#include "platform/dos_files/file_faults.h"
#include "platform/dos_files/files.h"
#include "platform/dos_files/host_identity.h"
#include "platform/dos_files/temporary_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pixolant {

FileFaults file_faults{false, false, -1, -1, false, false, false};

void reset_file_faults() {
    file_faults = {false, false, -1, -1, false, false, false};
}

namespace {

constexpr std::size_t handle_count = 4;
constexpr std::size_t read_buffer_size = 1024;

struct OpenFile {
    bool in_use;
    bool writing;
    int descriptor;
    std::string host_path; // as the name resolved, before any link is followed
    // Reading
    std::array<std::uint8_t, read_buffer_size> buffer;
    std::size_t buffered;
    std::size_t position;
    long bytes_read;
    bool read_failed;
    // Writing
    TemporaryFile temporary;
    std::string target_path;
    long bytes_written;
    bool write_fell_short;
};

std::array<OpenFile, handle_count> open_files{};

OpenFile* file_of(FileHandle handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= handle_count) return nullptr;
    OpenFile& file = open_files[static_cast<std::size_t>(handle)];
    return file.in_use ? &file : nullptr;
}

FileHandle free_handle() {
    for (std::size_t i = 0; i < handle_count; ++i)
        if (!open_files[i].in_use) return static_cast<FileHandle>(i);
    return no_file;
}

void release(OpenFile& file) {
    file.in_use = false;
    file.descriptor = -1;
    file.host_path.clear();
    file.temporary = {};
    file.target_path.clear();
}

// Read once: the program never sets its umask, and a batch asks for every file.
mode_t new_file_mode() {
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// What the new file takes over from the one it replaces.
struct TargetKeeps {
    mode_t mode;
    bool replaces;
    uid_t owner;
    gid_t group;
};

enum class AtLink { Follow, Replace };

// Saving follows a symbolic link to the plain file it names, so that it
// replaces that file and keeps the link: the user opened that file (a save
// onto the file loaded follows only the link it was read through). An output
// of the command-line tools replaces the link itself, never its target, which
// may lie anywhere. False when the target exists and is no plain file, or is
// read-only: replacing by rename would otherwise get round the protection the
// user gave it.
bool writable_target(std::string& target, TargetKeeps& keeps, AtLink at_link = AtLink::Follow) {
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) return false;
        keeps = {new_file_mode(), false, 0, 0};
        return true;
    }
    if (S_ISLNK(status.st_mode) && at_link == AtLink::Replace) {
        keeps = {new_file_mode(), false, 0, 0};
        return true;
    }
    if (S_ISLNK(status.st_mode)) {
        char* real = realpath(target.c_str(), nullptr);
        if (real == nullptr) return false;
        target = real;
        std::free(real);
        if (stat(target.c_str(), &status) != 0) return false;
    }
    if (!S_ISREG(status.st_mode)) return false;
    if ((status.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0) return false;
    keeps = {static_cast<mode_t>(status.st_mode & 0777), true, status.st_uid, status.st_gid};
    return true;
}

// The owner is kept where the host allows it (it does for root, and for a
// group of one's own); where it does not, the saving user owns the new file.
bool take_over(int descriptor, const TargetKeeps& keeps) {
    if (keeps.replaces && fchown(descriptor, keeps.owner, keeps.group) != 0 &&
        fchown(descriptor, static_cast<uid_t>(-1), keeps.group) != 0) {
        // Neither could be kept: the new file stays the saving user's.
    }
    return fchmod(descriptor, keeps.mode) == 0;
}

bool remove_temporary(OpenFile& file) {
    if (file.temporary.path.empty())
        return !file_faults.remove; // unnamed: gone with its descriptor
    if (file_faults.remove) return false;
    return unlink(file.temporary.path.c_str()) == 0;
}

bool fill_buffer(OpenFile& file) {
    for (;;) {
        const ssize_t got = read(file.descriptor, file.buffer.data(), file.buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) file.read_failed = true;
        file.buffered = got > 0 ? static_cast<std::size_t>(got) : 0;
        file.position = 0;
        return got > 0;
    }
}

void sync_directory(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

// The lock on the temporary file is held until its rename is done.
bool finish_writing(OpenFile& file) {
    bool ok = !file.write_fell_short;
    if (ok && (file_faults.flush || fsync(file.descriptor) != 0)) ok = false;
    if (ok && !name_temporary(file.temporary, file.target_path)) ok = false;
    if (ok &&
        (file_faults.rename || rename(file.temporary.path.c_str(), file.target_path.c_str()) != 0))
        ok = false;
    // After a good fsync, closing cannot lose the bytes: its result is not a failure of the save.
    close(file.descriptor);
    if (!ok) {
        remove_temporary(file);
        return false;
    }
    sync_directory(file.target_path);
    remove_leftovers(file.target_path);
    return true;
}

FileHandle open_target(std::string host_path, AtLink at_link = AtLink::Follow) {
    const FileHandle handle = free_handle();
    std::string target = host_path;
    TargetKeeps keeps{};
    if (handle == no_file || !writable_target(target, keeps, at_link)) return no_file;
    TemporaryFile temporary;
    if (!make_temporary(target, !file_faults.no_unnamed_temporary, temporary)) return no_file;
    if (!take_over(temporary.descriptor, keeps)) {
        close(temporary.descriptor);
        if (!temporary.path.empty()) unlink(temporary.path.c_str());
        return no_file;
    }
    OpenFile& file = open_files[static_cast<std::size_t>(handle)];
    file.in_use = true;
    file.writing = true;
    file.descriptor = temporary.descriptor;
    file.host_path = std::move(host_path);
    file.temporary = std::move(temporary);
    file.target_path = std::move(target);
    file.bytes_written = 0;
    file.write_fell_short = false;
    return handle;
}

} // namespace

FileHandle open_for_reading(const char* path) {
    std::string host_path;
    if (file_faults.open_read || !resolve_existing(path, host_path)) return no_file;
    return open_host_for_reading(std::move(host_path));
}

FileHandle open_host_for_reading(std::string host_path) {
    if (file_faults.open_read) return no_file;
    const FileHandle handle = free_handle();
    if (handle == no_file || host_path.empty()) return no_file;
    const int descriptor = open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return no_file;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return no_file;
    }
    OpenFile& file = open_files[static_cast<std::size_t>(handle)];
    file.in_use = true;
    file.writing = false;
    file.descriptor = descriptor;
    file.host_path = std::move(host_path);
    file.buffered = 0;
    file.position = 0;
    file.bytes_read = 0;
    file.read_failed = false;
    return handle;
}

int read_byte(FileHandle handle) {
    OpenFile* file = file_of(handle);
    if (file == nullptr || file->writing || file->read_failed) return -1;
    if (file_faults.read_limit >= 0 && file->bytes_read >= file_faults.read_limit) {
        file->read_failed = true;
        return -1;
    }
    if (file->position == file->buffered && !fill_buffer(*file)) return -1;
    ++file->bytes_read;
    return file->buffer[file->position++];
}

std::uint64_t size_of_file(FileHandle handle) {
    const OpenFile* file = file_of(handle);
    struct stat status {};
    if (file == nullptr || file->writing || fstat(file->descriptor, &status) != 0) return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

FileHandle open_for_writing(const char* path) {
    if (file_faults.open_write) return no_file;
    std::string target;
    if (!resolve_target(path, target)) return no_file;
    return open_target(std::move(target));
}

FileHandle open_host_for_writing(const std::string& host_path, const HostFileIdentity& as_read) {
    if (file_faults.open_write || host_path.empty()) return no_file;
    const HostFileIdentity now = identity_at(host_path);
    const bool same_link = as_read.through_link && now.through_link && now.plain && as_read.plain &&
                           now.device == as_read.device && now.inode == as_read.inode;
    return open_target(host_path, same_link ? AtLink::Follow : AtLink::Replace);
}

HostFileIdentity identity_of(FileHandle handle) {
    const OpenFile* file = file_of(handle);
    struct stat status {};
    if (file == nullptr || fstat(file->descriptor, &status) != 0) return {};
    // A write that followed a link resolved its target to another path.
    if (file->writing) return identity_of_status(status, file->target_path != file->host_path);
    struct stat at_path {};
    return identity_of_status(status, lstat(file->host_path.c_str(), &at_path) == 0 && S_ISLNK(at_path.st_mode));
}

const std::string& host_path_of(FileHandle handle) {
    static const std::string none;
    const OpenFile* file = file_of(handle);
    return file == nullptr ? none : file->host_path;
}

std::size_t write_block(FileHandle handle, const std::uint8_t* data, std::size_t count) {
    OpenFile* file = file_of(handle);
    if (file == nullptr || !file->writing) return 0;
    std::size_t allowed = count;
    if (file_faults.write_limit >= 0) {
        const long room = file_faults.write_limit - file->bytes_written;
        allowed = room <= 0 ? 0 : std::min(count, static_cast<std::size_t>(room));
    }
    std::size_t written = 0;
    while (written < allowed) {
        const ssize_t put = write(file->descriptor, data + written, allowed - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        written += static_cast<std::size_t>(put);
    }
    file->bytes_written += static_cast<long>(written);
    if (written < count) file->write_fell_short = true;
    return written;
}

bool close_file(FileHandle handle) {
    OpenFile* file = file_of(handle);
    if (file == nullptr) return false;
    bool ok;
    if (file->writing) {
        ok = finish_writing(*file);
    } else {
        ok = close(file->descriptor) == 0 && !file->read_failed;
    }
    release(*file);
    return ok;
}

bool discard_file(FileHandle handle) {
    OpenFile* file = file_of(handle);
    if (file == nullptr || !file->writing) return false;
    close(file->descriptor);
    const bool removed = remove_temporary(*file);
    release(*file);
    return removed;
}

// Staged files reuse the checks and the temporary files of saving; only the
// flush moves: one syncfs for each directory of the group, before any rename.
namespace {

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

bool write_all(int descriptor, const std::uint8_t* data, std::size_t count) {
    if (file_faults.write_limit >= 0 && count > static_cast<std::size_t>(file_faults.write_limit))
        return false;
    std::size_t written = 0;
    while (written < count) {
        const ssize_t put = write(descriptor, data + written, count - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        written += static_cast<std::size_t>(put);
    }
    return true;
}

// Runs `step` on each distinct directory of the group, with a descriptor of it.
template <typename Step>
void each_directory(const std::vector<StagedFile>& files, Step step) {
    std::vector<std::string> seen;
    for (const StagedFile& file : files) {
        const std::string directory = directory_of(file.target_path);
        if (std::find(seen.begin(), seen.end(), directory) != seen.end()) continue;
        seen.push_back(directory);
        const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        step(directory, descriptor);
        if (descriptor >= 0) close(descriptor);
    }
}

} // namespace

StageOutcome stage_file(const std::string& host_path, const std::uint8_t* data, std::size_t count,
                        bool replace, StagedFile& staged) {
    std::string target = host_path;
    struct stat status {};
    const bool found = lstat(target.c_str(), &status) == 0;
    const bool absent = !found && errno == ENOENT;
    if (found && !replace) return StageOutcome::Exists;
    if (file_faults.open_write) return StageOutcome::Failed;
    // A target that is not there needs no second look (the usual case of a batch).
    TargetKeeps keeps{new_file_mode(), false, 0, 0};
    if (!absent && !writable_target(target, keeps, AtLink::Replace)) return StageOutcome::Failed;
    // Held open until its commit; locked once it has a name, so that no sweep
    // takes it for a leftover.
    TemporaryFile temporary;
    if (!make_temporary(target, !file_faults.no_unnamed_temporary, temporary)) return StageOutcome::Failed;
    if (!take_over(temporary.descriptor, keeps) || !write_all(temporary.descriptor, data, count)) {
        close(temporary.descriptor);
        if (!temporary.path.empty()) unlink(temporary.path.c_str());
        return StageOutcome::Failed;
    }
    staged = {temporary.descriptor, std::move(temporary.path), std::move(target), replace};
    return StageOutcome::Staged;
}

void commit_staged_files(const std::vector<StagedFile>& files, std::vector<bool>& committed) {
    committed.assign(files.size(), false);
    std::vector<std::string> flushed;
    each_directory(files, [&](const std::string& directory, int descriptor) {
        if (descriptor >= 0 && !file_faults.flush && syncfs(descriptor) == 0) flushed.push_back(directory);
    });
    for (std::size_t i = 0; i < files.size(); ++i) {
        const StagedFile& file = files[i];
        const bool durable = std::find(flushed.begin(), flushed.end(), directory_of(file.target_path)) !=
                             flushed.end();
        TemporaryFile temporary{file.descriptor, file.temporary_path.empty(), file.temporary_path};
        committed[i] = durable && !file_faults.rename && move_into_place(temporary, file.target_path, file.replace);
        if (!committed[i] && !temporary.path.empty()) unlink(temporary.path.c_str());
        close(file.descriptor); // the lock goes with it, once the name is in place
    }
    each_directory(files, [](const std::string&, int descriptor) {
        if (descriptor >= 0) fsync(descriptor);
    });
}

std::size_t staging_room() {
    static const std::size_t room = [] {
        constexpr rlim_t wanted = 4096;
        constexpr rlim_t reserve = 64; // for the program's other descriptors
        rlimit limit{};
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::size_t{1};
        if (limit.rlim_cur < wanted && limit.rlim_max > limit.rlim_cur) {
            rlimit raised = limit;
            raised.rlim_cur = std::min(limit.rlim_max, wanted);
            if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
        }
        const rlim_t open = limit.rlim_cur > 2 * reserve ? limit.rlim_cur - reserve : limit.rlim_cur / 2;
        return static_cast<std::size_t>(std::max<rlim_t>(1, open));
    }();
    return room;
}

} // namespace pixolant
