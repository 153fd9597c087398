/*
 * Holds one process-wide map from a directory's real path to its two-way name tables. A lookup
 * creates empty tables on first use, a fresh listing refills them in place, and clearing the map
 * ends the life of every reference handed out before.
 */
#include "platform/dos_files/kept_names.h"

#include "platform/dos_files/files.h"

#include <climits>
#include <cstdlib>

namespace pixolant {

namespace {

std::unordered_map<std::string, KeptNames> kept_by_directory;

std::string real_directory(const std::string& host_directory) {
    char real[PATH_MAX];
    const char* path = host_directory.empty() ? "." : host_directory.c_str();
    // A directory that cannot be resolved is filed under the path as given.
    return realpath(path, real) != nullptr ? std::string(real) : host_directory;
}

} // namespace

KeptNames& kept_names(const std::string& host_directory) {
    return kept_by_directory[real_directory(host_directory)];
}

void keep_names(KeptNames& kept, const std::vector<std::string>& host_names,
                const std::vector<std::string>& short_names) {
    kept.short_of_host.clear();
    kept.host_of_short.clear();
    for (std::size_t i = 0; i < host_names.size(); ++i) {
        if (short_names[i] == host_names[i]) continue;
        kept.short_of_host.emplace(host_names[i], short_names[i]);
        kept.host_of_short.emplace(short_names[i], host_names[i]);
    }
}

void forget_short_names() {
    kept_by_directory.clear();
}

} // namespace pixolant
