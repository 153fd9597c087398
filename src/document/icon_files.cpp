// Icon files to and from the disk, each opened, used and closed within one
// load or save. Saving goes through the file layer's temporary file, so a
// failed save leaves the old file intact.
#include "document/icon_files.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <cstring>
#include <strings.h>

#include "document/cursor_document.h"
#include "document/icon_raw.h"
#include "document/icon_whole_file.h"

namespace pixolant {

namespace {

constexpr char default_extension[] = ".ICO";
constexpr std::size_t longest_file_name = file_name_size - 1;

// Reads at most icon_read_limit bytes, or under the lenient rules the whole
// file up to the limit: a larger one is refused before a byte is read. False
// on a read error or a file too large.
bool read_bytes(FileHandle file, bool whole, std::vector<std::uint8_t>& bytes, bool& too_large) {
    const std::size_t limit = whole ? icon_file_limit : icon_read_limit;
    too_large = whole && size_of_file(file) > icon_file_limit;
    while (!too_large) {
        const int byte = read_byte(file);
        if (byte < 0) break;
        if (bytes.size() == limit) {
            if (!whole) break;
            too_large = true; // it grew while being read
        } else {
            bytes.push_back(static_cast<std::uint8_t>(byte));
        }
    }
    return close_file(file) && !too_large;
}

ReadOutcome outcome_of(WholeFileOutcome outcome) {
    // Loaded is not asked for: the decoded outcome tells it.
    switch (outcome) {
    case WholeFileOutcome::TooLarge: return ReadOutcome::TooLarge;
    case WholeFileOutcome::NotIconFile: return ReadOutcome::NotIconFile;
    case WholeFileOutcome::DirectoryCut: return ReadOutcome::DirectoryCut;
    case WholeFileOutcome::Os2Icon: return ReadOutcome::Os2Icon;
    case WholeFileOutcome::NoFourBitImage: return ReadOutcome::NoFourBitImage;
    case WholeFileOutcome::FileCut: return ReadOutcome::FileCut;
    case WholeFileOutcome::Loaded: break;
    }
    return ReadOutcome::Loaded;
}

// FNV-1a: a change check, not a defence against a chosen collision.
std::uint64_t fingerprint_of(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3u;
    return hash;
}

void set_origin(IconOrigin& origin, const std::string& host_path, const HostFileIdentity& identity,
                std::uint64_t fingerprint) {
    std::memcpy(origin.name, editor.FileName, sizeof origin.name);
    origin.host_path = host_path;
    origin.as_read = identity;
    origin.fingerprint = fingerprint;
}

bool names_origin(const IconOrigin& origin) {
    return !origin.host_path.empty() && strcasecmp(editor.FileName, origin.name) == 0;
}

} // namespace

FileHandle open_icon_for_writing(const Document& document) {
    if (names_origin(document.origin))
        return open_host_for_writing(document.origin.host_path, document.origin.as_read);
    return open_for_writing(editor.FileName);
}

bool host_file_as_read(const std::string& host_path, const HostFileIdentity& as_read,
                       const std::vector<std::uint8_t>& bytes) {
    if (!as_read.plain || identity_at(host_path) != as_read) return false;
    if (bytes.empty()) return true;
    // Another image rewritten in place within the time stamp's resolution.
    std::vector<std::uint8_t> now;
    return read_whole_file(host_path, icon_file_limit, now) == WholeReadOutcome::Read && now == bytes;
}

bool save_finds_origin_changed(const Document& document) {
    const IconOrigin& origin = document.origin;
    if (!names_origin(origin)) return false;
    if (!host_file_as_read(origin.host_path, origin.as_read, {})) return true;
    // Another image rewritten in place within the time stamp's resolution.
    std::vector<std::uint8_t> now;
    return read_whole_file(origin.host_path, icon_file_limit, now) != WholeReadOutcome::Read ||
           fingerprint_of(now.data(), now.size()) != origin.fingerprint;
}

bool save_replaces_another_file(const Document& document) {
    if (names_origin(document.origin)) return false;
    std::string replaced;
    if (!file_a_save_replaces(editor.FileName, replaced)) return false;
    return document.origin.host_path.empty() || !same_host_file(replaced, document.origin.host_path);
}

bool complete_file_name(const Document& document) {
    const std::size_t length = strnlen(editor.FileName, file_name_size);
    if (length > longest_file_name) return false;
    if (path_has_extension(editor.FileName)) return true;
    // A file dropped without extension is saved under its own name again.
    if (names_origin(document.origin)) return true;
    if (length + std::strlen(default_extension) > longest_file_name) return false;
    std::memcpy(editor.FileName + length, default_extension, sizeof default_extension);
    return true;
}

bool picture_was_read(ReadOutcome outcome) {
    return outcome == ReadOutcome::Loaded || outcome == ReadOutcome::LoadedUnrecognised ||
           outcome == ReadOutcome::LoadedApproximated;
}

ReadOutcome read_icon_bytes(Document& document, std::vector<std::uint8_t>&& bytes, DecodeRules rules) {
    // A cursor file of any size is read as a file of several images, whose
    // save keeps its type and hot spots with every other byte.
    const bool cursor = rules.lenient && names_cursor_file(bytes.data(), bytes.size());
    DocumentImage single;
    DecodeOutcome decoded = cursor ? DecodeOutcome::WrongSize : decode_icon(single, bytes.data(), bytes.size(), rules);
    if (icon_was_decoded(decoded)) {
        reset_document(document);
        shown_image(document) = std::move(single);
        if (rules.lenient && rules.keep_mask) {
            document.single_file.emplace();
            std::copy(bytes.begin(), bytes.end(), document.single_file->begin());
        }
    } else if (decoded == DecodeOutcome::WrongSize && rules.lenient) {
        const WholeFileOutcome whole = open_whole_icon_file(document, std::move(bytes), rules, decoded);
        if (whole != WholeFileOutcome::Loaded) return outcome_of(whole);
    }
    switch (decoded) {
    case DecodeOutcome::WrongSize: return ReadOutcome::WrongSize;
    case DecodeOutcome::HeaderBad: return ReadOutcome::HeaderBad;
    case DecodeOutcome::LoadedUnrecognised: return ReadOutcome::LoadedUnrecognised;
    case DecodeOutcome::LoadedApproximated: return ReadOutcome::LoadedApproximated;
    case DecodeOutcome::Loaded: break;
    }
    return ReadOutcome::Loaded;
}

ReadOutcome read_icon_file(Document& document, FileHandle file) {
    if (file == no_file) return ReadOutcome::NotFound;
    const std::string host_path = host_path_of(file);
    const HostFileIdentity identity = identity_of(file);
    std::vector<std::uint8_t> bytes;
    bool too_large = false;
    if (!read_bytes(file, load_rules.lenient, bytes, too_large))
        return too_large ? ReadOutcome::TooLarge : ReadOutcome::NotFound;
    const std::uint64_t fingerprint = fingerprint_of(bytes.data(), bytes.size());
    const ReadOutcome outcome = read_icon_bytes(document, std::move(bytes), load_rules);
    if (picture_was_read(outcome)) set_origin(document.origin, host_path, identity, fingerprint);
    return outcome;
}

bool write_icon_file(Document& document, FileHandle file) {
    if (file == no_file) return false;
    // Under a cursor's name a new file is written as a cursor, and the
    // document is that cursor once it is saved.
    if (load_rules.lenient && !document.directory.cursor && !names_origin(document.origin) &&
        names_cursor(editor.FileName)) {
        Document cursor = document;
        make_cursor_document(cursor, load_rules);
        if (!write_icon_file(cursor, file)) return false;
        document = std::move(cursor);
        return true;
    }
    IconFileBytes single{};
    const std::uint8_t* bytes = single.data();
    std::size_t count = single.size();
    std::vector<std::uint8_t> on_disk;
    IconFileDirectory directory_on_disk;
    if (holds_several_images(document)) {
        on_disk = document.bytes;
        directory_on_disk = document.directory; // its entries take the hot spots written
        compose_whole_icon_file(document, load_rules);
        bytes = document.bytes.data();
        count = document.bytes.size();
    } else {
        single = compose_single_icon_file(document, load_rules);
    }
    const auto failed = [&] {
        if (!on_disk.empty()) {
            document.bytes = std::move(on_disk);
            document.directory = std::move(directory_on_disk);
        }
        return false;
    };
    if (write_block(file, bytes, count) < count) {
        discard_file(file);
        return failed();
    }
    const std::string host_path = host_path_of(file);
    const HostFileIdentity written = identity_of(file);
    if (!close_file(file)) return failed();
    if (!holds_several_images(document) && document.single_file)
        document.single_file = single; // what the next save compares with
    set_origin(document.origin, host_path, written, fingerprint_of(bytes, count));
    return true;
}

} // namespace pixolant
