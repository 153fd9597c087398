#pragma once
// Icon files to and from the disk: name completion and the byte transfer, each
// step returning an outcome and printing nothing. The caller opens the file
// between completion and transfer, so that it can check its screen right after
// the open, as the load and save of the program do.
// The operations that look into a directory write `directory_listings`.
#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/icon_format.h"
#include "platform/dos_files/files.h"

namespace pixolant {

// Appends ".ICO" to a name without extension, unless it names the
// document's origin (a file dropped without one); false when the name, or the
// completed name, would not fit (a shortened name could name another file).
// writes: editor.FileName
bool complete_file_name(const Document& document);

// True when saving under FileName (complete) would replace an existing file
// that is not the icon's origin: a file the user did not open.
bool save_replaces_another_file(const Document& document);

// True when saving under FileName would write the icon's origin and the file
// there is no longer the one read or last written: another file in its place
// (or a link planted), none at all, or the same file with another size or
// modification time; for a file of several images also other bytes.
bool save_finds_origin_changed(const Document& document);
// Whether the file at `host_path` is still the one `as_read` tells, holding
// `bytes` unless they are empty (a single icon, whose size and time suffice).
bool host_file_as_read(const std::string& host_path, const HostFileIdentity& as_read,
                       const std::vector<std::uint8_t>& bytes);

// The file named by FileName opened for writing, or the icon's origin when
// FileName still names it (through a link only if the file read came
// through that link).
FileHandle open_icon_for_writing(const Document& document);

enum class ReadOutcome {
    NotFound,
    WrongSize,
    HeaderBad,
    Loaded,
    LoadedUnrecognised,
    LoadedApproximated,
    // Under the lenient rules, files that are not 766 bytes:
    TooLarge,       // over 16 MiB, refused unread
    NotIconFile,    // no icon directory
    DirectoryCut,   // the file ends inside its directory
    Os2Icon,        // an OS/2 icon or bitmap array
    NoFourBitImage, // no 4-bit image of 32 x 32 or 16 x 16
    FileCut,        // none either, but the file ends inside one
};

// Reads the open file, closes it and decodes it into `document`, which is
// replaced only when a picture was decoded; no_file, or a read error, is
// NotFound (a file cut short by an error is never taken whole). Under the
// lenient rules the whole file is read, and one that is not 766 bytes opens
// the 4-bit 32 x 32 image of its directory, else its 4-bit 16 x 16 one;
// under --lenient --transparency a 766-byte file is kept as read.
// reads: load_rules
ReadOutcome read_icon_file(Document& document, FileHandle file);

// True for the outcomes that leave a picture in the document.
bool picture_was_read(ReadOutcome outcome);

// The same decoding of a file's bytes already read, under `rules`, the
// document's origin left as it was.
ReadOutcome read_icon_bytes(Document& document, std::vector<std::uint8_t>&& bytes, DecodeRules rules);

// Composes the 766 bytes, or for a file of several images that whole file
// with the edited images in it (compose_single_icon_file,
// compose_whole_icon_file), and writes them through the open file's
// temporary file; true only when every byte was written and the file replaced
// the old one (the document's origin then, as written, and a kept 766-byte
// file the one written). On failure the document's bytes stay as the file
// holds them.
// reads: load_rules
bool write_icon_file(Document& document, FileHandle file);

} // namespace pixolant
