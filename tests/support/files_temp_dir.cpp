/*
 * Creates and deletes scratch directories, and reads, writes and lists files through the host
 * system's own calls. Whoever calls make_temp_dir owns the result and hands it to remove_tree.
 * Failing to create or write throws, while the queries give an empty or zero result.
 */
#include "support/files_temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

std::string make_temp_dir() {
    const char* base = std::getenv("TMPDIR");
    std::string path =
        std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/pixolant-files-XXXXXX";
    if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return path;
}

void remove_tree(const std::string& path) {
    // FTW_DEPTH visits the contents before their directory, which must be empty to be removed.
    // FTW_PHYS reports symbolic links themselves and does not walk into their targets.
    nftw(
        path.c_str(),
        [](const char* entry, const struct stat*, int, struct FTW*) {
            chmod(entry, 0700);
            return remove(entry);
        },
        16, FTW_DEPTH | FTW_PHYS);
}

void write_host_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string read_host_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> host_entries(const std::string& directory) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(directory.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    // readdir promises no order, so sorting lets a test compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

unsigned host_mode(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return 0;
    // The mask drops the file type and keeps the set-ID and sticky bits: 0100644 becomes 0644.
    return status.st_mode & 07777;
}

std::string to_backslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
