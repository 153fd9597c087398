// Which file a save would replace, asked before the save, so that the user can
// be told when a new name leads to a file they did not open.
#include <sys/stat.h>

#include "platform/dos_files/dos_view.h"
#include "platform/dos_files/files.h"

namespace pixolant {

bool file_a_save_replaces(const char* path, std::string& host_path) {
    std::string target;
    if (!resolve_target(path, target)) return false;
    struct stat status {};
    if (stat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    host_path = target;
    return true;
}

bool same_host_file(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace pixolant
