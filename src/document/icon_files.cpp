// Icon files to and from the disk, each opened, used and closed within one
// load or save. Saving goes through the file layer's temporary file, so a
// failed save leaves the old file intact.
#include "document/icon_files.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "document/icon_raw.h"
#include "document/icon_whole_file.h"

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

// Under the lenient rules the whole file, up to the limit: a larger one is
// refused before a byte is read. False on a read error or a file too large.
bool read_whole_icon_file(FileHandle file, std::size_t& count, bool& too_large) {
    count = 0;
    too_large = size_of_file(file) > icon_file_limit;
    while (!too_large) {
        const int byte = read_byte(file);
        if (byte < 0) break;
        if (count == icon_file_limit) too_large = true; // it grew while being read
        else whole_icon_file.bytes[count++] = static_cast<std::uint8_t>(byte);
    }
    if (!close_file(file) || too_large) return false;
    std::memcpy(file_buffer, whole_icon_file.bytes, std::min(count, icon_read_limit));
    return true;
}

ReadOutcome outcome_of(WholeFileOutcome outcome) {
    // Loaded is not asked for: the decoded outcome tells it.
    switch (outcome) {
    case WholeFileOutcome::TooLarge: return ReadOutcome::TooLarge;
    case WholeFileOutcome::NotIconFile: return ReadOutcome::NotIconFile;
    case WholeFileOutcome::DirectoryCut: return ReadOutcome::DirectoryCut;
    case WholeFileOutcome::Os2Icon: return ReadOutcome::Os2Icon;
    case WholeFileOutcome::NoFourBitImage: return ReadOutcome::NoFourBitImage;
    case WholeFileOutcome::Loaded: break;
    }
    return ReadOutcome::Loaded;
}

void set_origin(const std::string& host_path) {
    std::memcpy(icon_origin.name, editor.FileName, sizeof icon_origin.name);
    icon_origin.host_path = host_path;
}

} // namespace

void forget_icon_origin() {
    std::memset(icon_origin.name, 0, sizeof icon_origin.name);
    icon_origin.host_path.clear();
    forget_whole_icon_file();
    picture_side = icon_size;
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
    // A file dropped without extension is saved under its own name again.
    if (!icon_origin.host_path.empty() && strcasecmp(editor.FileName, icon_origin.name) == 0) return true;
    if (length + std::strlen(default_extension) > longest_file_name) return false;
    std::memcpy(editor.FileName + length, default_extension, sizeof default_extension);
    return true;
}

ReadOutcome read_icon_file(FileHandle file) {
    std::size_t count = 0;
    const std::string host_path = host_path_of(file);
    if (file == no_file) return ReadOutcome::NotFound;
    if (load_rules.lenient) {
        bool too_large = false;
        const bool read = read_whole_icon_file(file, count, too_large);
        forget_whole_icon_file(); // its buffer holds this file's bytes now
        if (too_large) return ReadOutcome::TooLarge;
        if (!read) return ReadOutcome::NotFound;
    } else if (!read_bytes(file, count)) {
        return ReadOutcome::NotFound;
    }
    DecodeOutcome decoded = decode_icon(file_buffer, count);
    if (icon_was_decoded(decoded)) picture_side = icon_size;
    if (decoded == DecodeOutcome::WrongSize && load_rules.lenient) {
        const WholeFileOutcome whole = open_whole_icon_file(count, decoded);
        if (whole != WholeFileOutcome::Loaded) return outcome_of(whole);
    }
    switch (decoded) {
    case DecodeOutcome::WrongSize:
        return ReadOutcome::WrongSize;
    case DecodeOutcome::HeaderBad:
        return ReadOutcome::HeaderBad;
    case DecodeOutcome::LoadedUnrecognised:
        set_origin(host_path);
        return ReadOutcome::LoadedUnrecognised;
    case DecodeOutcome::LoadedApproximated:
        set_origin(host_path);
        return ReadOutcome::LoadedApproximated;
    case DecodeOutcome::Loaded:
        break;
    }
    set_origin(host_path);
    return ReadOutcome::Loaded;
}

bool write_icon_file(FileHandle file) {
    if (file == no_file) return false;
    const std::uint8_t* bytes = file_buffer;
    std::size_t count = icon_file_size;
    if (whole_icon_file.count != 0) {
        compose_whole_icon_file();
        bytes = whole_icon_file.bytes;
        count = whole_icon_file.count;
    } else {
        const IconFileBytes composed = encode_icon();
        std::memcpy(file_buffer, composed.data(), icon_file_size);
    }
    if (write_block(file, bytes, count) < count) {
        discard_file(file);
        return false;
    }
    const std::string host_path = host_path_of(file);
    if (!close_file(file)) return false;
    set_origin(host_path);
    return true;
}
