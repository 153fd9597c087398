/*
 * Translates DOS-style paths into host paths one component at a time, and lists host directories
 * together with their 8.3 names. Both resolvers split the path and walk it from the root or the
 * current directory, handing each part to find_entry. That lookup tries the name as typed, then
 * the names kept from earlier listings, and lists the directory only when both miss. Each
 * successful listing goes through the kept names of its directory, so later lookups there can be
 * answered without another.
 */
#include "platform/dos_files/dos_view.h"

#include "platform/dos_files/files.h"
#include "platform/dos_files/kept_names.h"
#include "platform/dos_files/short_names.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace pixolant {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}
bool has_drive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':';
}
bool is_hidden(std::string_view name) {
    return !name.empty() && name[0] == '.';
}

// The views point into `path`, so the caller's text must outlive the result.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end, so that the last part is closed as if a separator followed. For
    // `A\\B` (two separators), i=1 yields A, i=2 yields nothing because start is also 2, and i=4
    // yields B.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !is_separator(path[i])) continue;
        if (i > start) parts.push_back(path.substr(start, i - start));
        start = i + 1;
    }
    return parts;
}

std::string child(const std::string& directory, std::string_view name) {
    // An empty directory means the current one; adding a slash here would turn a relative name
    // into one under the root.
    if (directory.empty()) return std::string(name);
    if (directory.back() == '/') return directory + std::string(name);
    return directory + "/" + std::string(name);
}

bool exists(const std::string& host_path) {
    struct stat status {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return lstat(host_path.c_str(), &status) == 0;
}

bool read_visible_names(const std::string& host_directory, std::vector<std::string>& names) {
    ++directory_listings;
    DIR* directory = opendir(host_directory.empty() ? "." : host_directory.c_str());
    if (directory == nullptr) return false;
    while (const dirent* entry = readdir(directory))
        if (!is_hidden(entry->d_name)) names.emplace_back(entry->d_name);
    closedir(directory);
    // readdir promises no order; sorting makes the first match without regard to case the same on
    // every run.
    std::sort(names.begin(), names.end());
    return true;
}

// The DOS form of a typed part, as an 8.3 name compares: upper case, a
// trailing dot dropped (DOS reads FOO. as FOO).
std::string typed_short_name(std::string_view typed) {
    while (!typed.empty() && typed.back() == '.') typed.remove_suffix(1);
    return upper_ascii(typed);
}

// The file a kept 8.3 name stands for, while it exists. A file that has come
// to bear that very name takes it over, as a new listing would give it.
bool kept_entry(const std::string& directory, const std::string& wanted, std::string& host_name) {
    if (!is_valid_short_name(wanted)) return false;
    const KeptNames& kept = kept_names(directory);
    const auto found = kept.host_of_short.find(wanted);
    // A kept name whose file has gone counts as a miss, which sends find_entry on to a fresh
    // listing.
    if (found == kept.host_of_short.end() || !exists(child(directory, found->second))) return false;
    host_name = exists(child(directory, wanted)) ? wanted : found->second;
    return true;
}

// The host name of the entry of `directory` that the typed part stands for.
bool find_entry(const std::string& directory, std::string_view typed, std::string& host_name) {
    if (typed == "." || typed == ".." || exists(child(directory, typed))) {
        host_name = typed;
        return true;
    }
    const std::string wanted = typed_short_name(typed);
    if (kept_entry(directory, wanted, host_name)) return true;
    std::vector<DosEntry> entries;
    if (!read_dos_directory(directory, entries)) return false;
    // Two full passes: a match by case anywhere in the listing wins over an 8.3 match that sorts
    // earlier. This pass compares the part as typed, trailing dots included.
    for (const DosEntry& entry : entries)
        if (equal_ignoring_case(entry.host_name, typed)) {
            host_name = entry.host_name;
            return true;
        }
    for (const DosEntry& entry : entries)
        if (entry.short_name == wanted) {
            host_name = entry.host_name;
            return true;
        }
    return false;
}

bool resolve_parts(std::string_view dos_path, const std::vector<std::string_view>& parts,
                   std::size_t count, std::string& host_path) {
    std::string resolved = (!dos_path.empty() && is_separator(dos_path[0])) ? "/" : "";
    for (std::size_t i = 0; i < count; ++i) {
        std::string name;
        if (!find_entry(resolved, parts[i], name)) return false;
        resolved = child(resolved, name);
    }
    // Written only once every part is found, so a failure leaves the caller's string untouched.
    host_path = resolved;
    return true;
}

} // namespace

bool read_dos_directory(const std::string& host_directory, std::vector<DosEntry>& entries) {
    std::vector<std::string> names;
    if (!read_visible_names(host_directory, names)) return false;
    KeptNames& kept = kept_names(host_directory);
    std::vector<std::string> short_names = assign_short_names(names, kept.short_of_host);
    // Must come before the loop below, which moves the strings out of both vectors.
    keep_names(kept, names, short_names);
    entries.clear();
    entries.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.push_back({std::move(names[i]), std::move(short_names[i])});
    return true;
}

bool resolve_existing(std::string_view dos_path, std::string& host_path) {
    if (dos_path.empty() || has_drive(dos_path)) return false;
    const std::vector<std::string_view> parts = components(dos_path);
    return resolve_parts(dos_path, parts, parts.size(), host_path);
}

bool resolve_target(std::string_view dos_path, std::string& host_path) {
    if (dos_path.empty() || has_drive(dos_path) || is_separator(dos_path.back())) return false;
    const std::vector<std::string_view> parts = components(dos_path);
    if (parts.empty()) return false;
    std::string directory;
    // Resolves all but the last part. For `new.ico` the count is 0, so `directory` stays empty and
    // the result is relative.
    if (!resolve_parts(dos_path, parts, parts.size() - 1, directory)) return false;
    const std::string_view typed = parts.back();
    std::string name;
    // An existing entry is accepted before the checks on new names, so a hidden file typed exactly
    // can still be a target.
    if (find_entry(directory, typed, name)) {
        host_path = child(directory, name);
        return true;
    }
    // DOS makes no name without a base (".ICO", what an empty name completes
    // to), and a new hidden entry here could never be listed again.
    if (is_hidden(typed) || typed.find_first_of("*?") != std::string_view::npos) return false;
    host_path = child(directory, typed);
    return true;
}

} // namespace pixolant
