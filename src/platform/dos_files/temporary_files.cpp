/*
 * Creates a save's temporary file, moves it to its target name and removes files that dead saves
 * left behind. A TemporaryFile carries the state between the steps: while it is unnamed only its
 * descriptor leads to it, and once it has a hidden name its path is set. The caller makes the
 * file, writes through the descriptor and then moves it into place. The descriptor must stay open
 * until then, since an unnamed file is linked through it and the lock that keeps sweeps away lasts
 * only as long as it does.
 */
#include "platform/dos_files/temporary_files.h"
#include "platform/dos_files/files.h"
#include "platform/dos_files/short_names.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pixolant {

namespace {

// Leaves room for the dot, ".tmp" and the six random characters in a 255-byte name.
constexpr std::size_t temporary_name_keep = 200;
constexpr std::size_t random_length = 6;
constexpr std::string_view random_characters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The slash stays on, so a file name can be appended directly: "a/B.ICO" gives "a/". A bare name
// gives an empty string, which those who open the directory turn into ".".
std::string directory_of(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? "" : target.substr(0, slash + 1);
}

// The name before the random part: ".NAME.tmp".
std::string temporary_prefix(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return "." + name.substr(0, temporary_name_keep) + ".tmp";
}

// The length must match exactly: for B.ICO the prefix ".B.ICO.tmp" has 10 characters, so only
// entries of 16 can qualify.
bool is_temporary_of(std::string_view entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + random_length || !entry.starts_with(prefix)) return false;
    for (char c : entry.substr(prefix.size()))
        if (random_characters.find(c) == std::string_view::npos) return false;
    return true;
}

std::string random_part() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, random_characters.size() - 1);
    std::string part(random_length, ' ');
    for (char& c : part) c = random_characters[pick(generator)];
    return part;
}

bool make_named(const std::string& target, TemporaryFile& file) {
    // mkostemp overwrites the six X's in place with letters and digits, so the result has the
    // shape is_temporary_of looks for.
    std::string path = directory_of(target) + temporary_prefix(target) + "XXXXXX";
    const int descriptor = mkostemp(path.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    file = {descriptor, false, std::move(path)};
    return true;
}

// Linking an unnamed file goes through /proc; without it, a named file.
bool make_unnamed(const std::string& target, TemporaryFile& file) {
    static const bool linkable = access("/proc/self/fd", X_OK) == 0;
    if (!linkable) return false;
    const std::string directory = directory_of(target);
    // O_EXCL is left out because with O_TMPFILE it would forbid linking the file to a name later.
    const int descriptor =
        open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    file = {descriptor, true, {}};
    return true;
}

// Removes the entries `wanted` picks that are plain files of the running user
// and that no running save holds (a lock that cannot be had: a save still running).
template <typename Wanted>
void remove_unheld(const std::string& directory, Wanted wanted) {
    ++directory_listings;
    DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) return;
    const int directory_descriptor = dirfd(listing);
    while (const dirent* entry = readdir(listing)) {
        if (!wanted(std::string_view(entry->d_name))) continue;
        // O_NONBLOCK keeps a FIFO with a matching name from stalling the sweep, and O_NOFOLLOW
        // makes a symbolic link fail to open.
        const int descriptor = openat(directory_descriptor, entry->d_name,
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat status {};
        // The lock is tried last, so only plain files of this user are ever locked; closing the
        // descriptor releases it.
        if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
            flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            unlinkat(directory_descriptor, entry->d_name, 0);
        close(descriptor);
    }
    closedir(listing);
}

} // namespace

// A file is locked from the moment it has a name a sweep can find: an unnamed
// one only when it gets its hidden name, which most never do.
bool make_temporary(const std::string& target, bool unnamed_allowed, TemporaryFile& file) {
    if (unnamed_allowed && make_unnamed(target, file)) return true;
    if (!make_named(target, file)) return false;
    static_cast<void>(flock(file.descriptor, LOCK_EX | LOCK_NB));
    return true;
}

bool name_temporary(TemporaryFile& file, const std::string& target) {
    if (!file.unnamed) return true;
    const std::string open_file = "/proc/self/fd/" + std::to_string(file.descriptor);
    const std::string stem = directory_of(target) + temporary_prefix(target);
    // Locked before the link below, so that a sweep cannot meet the name while the file is still
    // unheld.
    static_cast<void>(flock(file.descriptor, LOCK_EX | LOCK_NB));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = stem + random_part();
        if (linkat(AT_FDCWD, open_file.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            file.path = std::move(path);
            file.unnamed = false;
            return true;
        }
        // Only a name already in use is worth another random part; any other error would come back
        // on each attempt.
        if (errno != EEXIST) return false;
    }
    return false;
}

bool move_into_place(TemporaryFile& file, const std::string& target, bool replace) {
    // Linking fails if the target exists, which gives the no-replace rule without a hidden name.
    // The file stays marked unnamed with an empty path even on success.
    if (file.unnamed && !replace) {
        const std::string open_file = "/proc/self/fd/" + std::to_string(file.descriptor);
        return linkat(AT_FDCWD, open_file.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    // If the rename fails, the file keeps its hidden name and file.path says where it is.
    return name_temporary(file, target) &&
           renameat2(AT_FDCWD, file.path.c_str(), AT_FDCWD, target.c_str(), replace ? 0 : RENAME_NOREPLACE) == 0;
}

long directory_listings = 0;

void remove_leftovers(const std::string& target) {
    const std::string prefix = temporary_prefix(target);
    remove_unheld(directory_of(target), [&](std::string_view entry) { return is_temporary_of(entry, prefix); });
}

void sweep_leftovers(const std::string& directory, std::string_view extension) {
    remove_unheld(directory, [&](std::string_view entry) {
        // .NAME.tmpXXXXXX with NAME ending in the extension the batch writes
        constexpr std::string_view tmp = ".tmp";
        // With extension ".ICO" the least length is 1 + 4 + 4 + 6 = 15. ".B.ICO.tmpab12CD" has 16,
        // which leaves a name of 5, "B.ICO". The check also keeps the unsigned subtraction below
        // from wrapping.
        if (entry.size() < 1 + extension.size() + tmp.size() + random_length || entry[0] != '.') return false;
        const std::string_view name = entry.substr(1, entry.size() - 1 - tmp.size() - random_length);
        return name.size() > extension.size() &&
               equal_ignoring_case(name.substr(name.size() - extension.size()), extension) &&
               is_temporary_of(entry, "." + std::string(name) + ".tmp");
    });
}

} // namespace pixolant
