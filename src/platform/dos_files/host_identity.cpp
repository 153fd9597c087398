// Which file stands at a path: a save compares it with the file it read there,
// so that a file put in its place, changed, or a link planted is noticed
// before anything is replaced.
#include "platform/dos_files/host_identity.h"

namespace pixolant {

HostFileIdentity identity_of_status(const struct stat& status, bool through_link) {
    HostFileIdentity identity;
    identity.present = true;
    identity.through_link = through_link;
    identity.plain = S_ISREG(status.st_mode);
    if (!identity.plain) return identity;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.inode = static_cast<std::uint64_t>(status.st_ino);
    identity.size = static_cast<std::uint64_t>(status.st_size);
    identity.modified_seconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    identity.modified_nanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    return identity;
}

HostFileIdentity identity_at(const std::string& host_path) {
    struct stat status {};
    if (host_path.empty() || lstat(host_path.c_str(), &status) != 0) return {};
    if (!S_ISLNK(status.st_mode)) return identity_of_status(status, false);
    HostFileIdentity dangling;
    dangling.present = true;
    dangling.through_link = true;
    if (stat(host_path.c_str(), &status) != 0) return dangling;
    return identity_of_status(status, true);
}

} // namespace pixolant
