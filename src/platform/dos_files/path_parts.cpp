// Path parts as the program has always split them: an optional drive letter
// with its colon, the directory up to the last separator, a base name of at
// most 8 characters and an extension of at most 4 (its dot included). Both
// `\` and `/` separate. Parts that are too long are cut, as the old runtime
// did; joining never cuts but refuses a result that does not fit.
#include "platform/dos_files/files.h"

#include <cstring>

namespace pixolant {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

void copy_cut(char* out, std::size_t capacity, const char* from, std::size_t length) {
    const std::size_t kept = length < capacity - 1 ? length : capacity - 1;
    std::memcpy(out, from, kept);
    out[kept] = 0;
}

// Where the last component starts: after the drive and the last separator.
std::size_t last_component_start(const char* path, std::size_t length) {
    std::size_t start = (length >= 2 && path[1] == ':') ? 2 : 0;
    for (std::size_t i = start; i < length; ++i)
        if (is_separator(path[i])) start = i + 1;
    return start;
}

void append(char* out, std::size_t& length, const char* text, std::size_t text_capacity) {
    const std::size_t n = strnlen(text, text_capacity);
    std::memcpy(out + length, text, n);
    length += n;
}

} // namespace

void split_path(const char* path, PathParts& parts) {
    const std::size_t length = std::strlen(path);
    const bool has_drive = length >= 2 && path[1] == ':';
    copy_cut(parts.drive, sizeof parts.drive, path, has_drive ? 2 : 0);
    const std::size_t directory_start = has_drive ? 2 : 0;
    const std::size_t name_start = last_component_start(path, length);
    copy_cut(parts.directory, sizeof parts.directory, path + directory_start,
             name_start - directory_start);
    std::size_t dot = length;
    for (std::size_t i = name_start; i < length; ++i)
        if (path[i] == '.') dot = i;
    copy_cut(parts.name, sizeof parts.name, path + name_start, dot - name_start);
    copy_cut(parts.extension, sizeof parts.extension, path + dot, length - dot);
}

bool join_path(const PathParts& parts, char* out, std::size_t capacity) {
    char joined[sizeof parts.drive + sizeof parts.directory + sizeof parts.name +
                sizeof parts.extension + 2];
    std::size_t length = 0;
    append(joined, length, parts.drive, sizeof parts.drive);
    const std::size_t directory_start = length;
    append(joined, length, parts.directory, sizeof parts.directory);
    if (length > directory_start && !is_separator(joined[length - 1])) joined[length++] = '\\';
    append(joined, length, parts.name, sizeof parts.name);
    if (parts.extension[0] != 0 && parts.extension[0] != '.') joined[length++] = '.';
    append(joined, length, parts.extension, sizeof parts.extension);
    if (length + 1 > capacity) return false;
    std::memcpy(out, joined, length);
    out[length] = 0;
    return true;
}

bool path_has_extension(const char* path) {
    const std::size_t length = std::strlen(path);
    return std::strchr(path + last_component_start(path, length), '.') != nullptr;
}

} // namespace pixolant
