// Icon files to and from the disk, each opened, used and closed within one
// load or save. Saving goes through the file layer's temporary file, so a
// failed save leaves the old file intact.
#include "document/icon_files.h"

#include <cstring>
#include <strings.h>

std::uint8_t file_buffer[icon_read_limit];
IconOrigin icon_origin{};

namespace {

constexpr char default_extension[] = ".ICO";
constexpr std::size_t longest_file_name = file_name_size - 1;

// Reads at most icon_read_limit bytes; false on a read error.
bool read_bytes(FileHandle file, std::size_t& count) {
    count = 0;
    while (count < icon_read_limit) {
        const int byte = read_byte(file);
        if (byte < 0) break;
        file_buffer[count++] = static_cast<std::uint8_t>(byte);
    }
    return close_file(file);
}

void set_origin(const std::string& host_path) {
    std::memcpy(icon_origin.name, editor.FileName, sizeof icon_origin.name);
    icon_origin.host_path = host_path;
}

} // namespace

void forget_icon_origin() {
    std::memset(icon_origin.name, 0, sizeof icon_origin.name);
    icon_origin.host_path.clear();
}

FileHandle open_icon_for_writing() {
    if (!icon_origin.host_path.empty() && strcasecmp(editor.FileName, icon_origin.name) == 0)
        return open_host_for_writing(icon_origin.host_path);
    return open_for_writing(editor.FileName);
}

bool save_replaces_another_file() {
    if (!icon_origin.host_path.empty() && strcasecmp(editor.FileName, icon_origin.name) == 0) return false;
    std::string replaced;
    if (!file_a_save_replaces(editor.FileName, replaced)) return false;
    return icon_origin.host_path.empty() || !same_host_file(replaced, icon_origin.host_path);
}

bool complete_file_name() {
    const std::size_t length = strnlen(editor.FileName, file_name_size);
    if (length > longest_file_name) return false;
    if (path_has_extension(editor.FileName)) return true;
    if (length + std::strlen(default_extension) > longest_file_name) return false;
    std::memcpy(editor.FileName + length, default_extension, sizeof default_extension);
    return true;
}

ReadOutcome read_icon_file(FileHandle file) {
    std::size_t count = 0;
    const std::string host_path = host_path_of(file);
    if (file == no_file || !read_bytes(file, count)) return ReadOutcome::NotFound;
    switch (decode_icon(file_buffer, count)) {
    case DecodeOutcome::WrongSize:
        return ReadOutcome::WrongSize;
    case DecodeOutcome::HeaderBad:
        return ReadOutcome::HeaderBad;
    case DecodeOutcome::LoadedUnrecognised:
        set_origin(host_path);
        return ReadOutcome::LoadedUnrecognised;
    case DecodeOutcome::LoadedApproximated:
        return ReadOutcome::LoadedApproximated;
    case DecodeOutcome::Loaded:
        break;
    }
    set_origin(host_path);
    return ReadOutcome::Loaded;
}

bool write_icon_file(FileHandle file) {
    if (file == no_file) return false;
    const IconFileBytes bytes = encode_icon();
    std::memcpy(file_buffer, bytes.data(), icon_file_size);
    if (write_block(file, file_buffer, icon_file_size) < icon_file_size) {
        discard_file(file);
        return false;
    }
    const std::string host_path = host_path_of(file);
    if (!close_file(file)) return false;
    set_origin(host_path);
    return true;
}
