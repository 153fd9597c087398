// Icon files to and from the disk, each opened, used and closed within one
// load or save. Saving goes through the file layer's temporary file, so a
// failed save leaves the old file intact.
#include "document/icon_files.h"

#include <cstring>

std::uint8_t file_buffer[icon_read_limit];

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

} // namespace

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
    if (file == no_file || !read_bytes(file, count)) return ReadOutcome::NotFound;
    switch (decode_icon(file_buffer, count)) {
    case DecodeOutcome::WrongSize:
        return ReadOutcome::WrongSize;
    case DecodeOutcome::HeaderBad:
        return ReadOutcome::HeaderBad;
    case DecodeOutcome::LoadedUnrecognised:
        return ReadOutcome::LoadedUnrecognised;
    case DecodeOutcome::LoadedApproximated:
        return ReadOutcome::LoadedApproximated;
    case DecodeOutcome::Loaded:
        break;
    }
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
    return close_file(file);
}
