/*
 * Makes uniquely named directories for tests and clears them away again, with small helpers to
 * read, write and list files on the host. The constructor creates the directory and may enter it;
 * the destructor goes back first and then deletes the tree. The member functions prefix the
 * directory's path and pass the work to the free functions. Failures while cleaning up go into
 * ignored error codes, while a failed creation or write throws.
 */
#include "support/scratch_directory.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Directories first made open to their owner, so that nothing a test locked
// stays behind.
void remove_everything(const fs::path& path) {
    std::error_code ignored;
    // The status of the link itself is asked for, so a link to a directory is removed and its
    // target left alone.
    if (fs::is_directory(fs::symlink_status(path, ignored))) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        // The names are collected first, so that deleting does not disturb a listing in progress.
        std::vector<fs::path> inside;
        for (const auto& entry : fs::directory_iterator(path, ignored))
            inside.push_back(entry.path());
        for (const fs::path& entry : inside) remove_everything(entry);
    }
    fs::remove(path, ignored);
}

} // namespace

std::string default_scratch_base() {
    const char* base = std::getenv("TMPDIR");
    return base != nullptr && *base != 0 ? base : "/tmp";
}

ScratchDirectory::ScratchDirectory(ScratchUse use, const std::string& base) {
    // mkdtemp replaces the six X in place, so the string holds the real name afterwards.
    std::string pattern = base + "/pxXXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (use == ScratchUse::AsCurrentDirectory) {
        // A non-empty previous_ also tells the destructor that there is a directory to go back to.
        // Nested objects must therefore end in reverse order.
        previous_ = fs::current_path().string();
        fs::current_path(path_);
    }
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    if (!previous_.empty()) fs::current_path(previous_, ignored);
    remove_everything(path_);
}

void ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
    write_host_file(file(name), bytes);
}

std::string ScratchDirectory::read(const std::string& name) const {
    return read_host_file(file(name));
}

std::vector<std::string> ScratchDirectory::entries() const {
    return host_entries(path_);
}

std::string ScratchDirectory::make_subdirectory(const std::string& name) const {
    const std::string sub = file(name);
    fs::create_directory(sub);
    return sub;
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
    std::error_code ignored;
    // A directory that cannot be opened gives an empty list.
    for (const auto& entry : fs::directory_iterator(directory, ignored))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting makes comparisons repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

unsigned host_mode(const std::string& path) {
    struct stat status {};
    // Follows links. The 0 for a failure looks the same as a file with no permissions at all.
    if (stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

std::string to_backslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
