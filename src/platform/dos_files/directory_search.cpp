// The directory search of DOS: a pattern of up to 8 + 3 characters where `?`
// stands for any character (or none at the end of a part) and `*` fills the
// rest of its part with `?`, compared without regard to case against the 8.3
// names of the plain files in one directory. The directory is read once when
// the search starts; the matches are handed out one at a time in name order.
#include "platform/dos_files/dos_view.h"
#include "platform/dos_files/files.h"
#include "platform/dos_files/upper_case.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace pixolant {

namespace {

constexpr std::size_t name_width = 8;
constexpr std::size_t extension_width = 3;
using PaddedName = std::array<char, name_width + extension_width>;

void pad_part(std::string_view part, char* out, std::size_t width) {
    std::size_t i = 0;
    for (; i < width && i < part.size(); ++i) {
        if (part[i] == '*') break;
        out[i] = upper_case(part[i]);
    }
    const char fill = (i < part.size() && part[i] == '*') ? '?' : ' ';
    for (; i < width; ++i) out[i] = fill;
}

// The blank-padded 11-character form DOS compares: name, then extension.
PaddedName padded(std::string_view name) {
    PaddedName out{};
    const std::size_t dot = name.rfind('.');
    pad_part(name.substr(0, dot), out.data(), name_width);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    pad_part(extension, out.data() + name_width, extension_width);
    return out;
}

bool matches(const PaddedName& pattern, const PaddedName& name) {
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

bool is_plain_file(int directory, const std::string& name) {
    struct stat status {};
    return fstatat(directory, name.c_str(), &status, 0) == 0 && S_ISREG(status.st_mode);
}

void show_current(DirectorySearch& search) {
    const std::string& name = search.names[search.next];
    const std::size_t length = std::min(name.size(), sizeof search.name - 1);
    std::memcpy(search.name, name.data(), length);
    search.name[length] = 0;
}

bool collect_matches(std::string_view pattern, std::vector<std::string>& found) {
    if (pattern.size() >= 2 && pattern[1] == ':') return false;
    const std::size_t separator = pattern.find_last_of("\\/");
    const std::string_view directory_part =
        separator == std::string_view::npos ? std::string_view{} : pattern.substr(0, separator + 1);
    std::string host_directory = ".";
    if (!directory_part.empty() && !resolve_existing(directory_part, host_directory)) return false;
    std::vector<DosEntry> entries;
    if (!read_dos_directory(host_directory, entries)) return false;
    const int directory = open(host_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return false;
    const PaddedName wanted = padded(pattern.substr(directory_part.size()));
    for (DosEntry& entry : entries)
        if (matches(wanted, padded(entry.short_name)) && is_plain_file(directory, entry.host_name))
            found.push_back(std::move(entry.short_name));
    close(directory);
    std::sort(found.begin(), found.end());
    return true;
}

} // namespace

bool find_first(const char* pattern, DirectorySearch& search) {
    search.names.clear();
    search.next = 0;
    search.name[0] = 0;
    search.ended = !collect_matches(pattern, search.names) || search.names.empty();
    if (search.ended) return false;
    show_current(search);
    return true;
}

bool find_next(DirectorySearch& search) {
    if (search.ended) return false;
    if (search.next + 1 >= search.names.size()) {
        search.ended = true;
        search.name[0] = 0;
        return false;
    }
    ++search.next;
    show_current(search);
    return true;
}

bool find_entry(DirectorySearch& search, std::size_t index) {
    search.ended = index >= search.names.size();
    if (search.ended) {
        search.name[0] = 0;
        return false;
    }
    search.next = index;
    show_current(search);
    return true;
}

} // namespace pixolant
