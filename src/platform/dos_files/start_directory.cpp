// The directory the program was started in. The program may change into the
// directory of a long command-line name; the paths the user gives for output
// (screenshots, dumps, conversions) still mean what they meant at start.
#include "platform/dos_files/files.h"

#include <unistd.h>

#include <climits>

namespace pixolant {

namespace {

std::string start_directory; // empty: not known, and paths are taken as given

} // namespace

void capture_start_directory() {
    char buffer[PATH_MAX];
    start_directory = getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

std::string from_start_directory(const std::string& user_path) {
    if (user_path.empty() || user_path[0] == '/' || start_directory.empty()) return user_path;
    if (start_directory.back() == '/') return start_directory + user_path;
    return start_directory + "/" + user_path;
}

} // namespace pixolant
