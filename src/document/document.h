#pragma once
// The document: the icon file being edited, one value that the program's entry
// owns and hands by reference to whatever works on it. It holds the file's
// bytes (for a file of several images, so that a save keeps every byte it has
// no reason to change), the file it came from, and its images, each with its
// own picture (of its own side), palette, change state and undo history.
//
// A file of several images is decoded once: its directory on loading, each
// editable image when it is first shown. Stepping to another image only
// changes which one is shown; every image keeps its edits and history until a
// save or until the user lets the changes go.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/icon.h"
#include "document/icon_directory.h"
#include "document/icon_format.h"
#include "document/undo_history.h"
#include "platform/dos_files/files.h"

namespace pixolant {

struct DocumentImage {
    IconImage picture;
    ImagePalette palette = palette_a;
    ChangeState change = Unchanged;
    UndoHistory history;
    int entry = no_image; // its index in the file's directory; no_image for a file of one image or a new icon
    bool read = true;     // false: not yet decoded from the file's bytes
    bool view = false;    // an image the editor cannot edit, shown read-only (document/image_view.h)
    bool onebit = false;  // a cursor's 1-bit image, edited in its four states (document/onebit_image.h)
};

// The host file the icon was last loaded from or saved to, with the name
// FileName held then. Saving under that name again (in any case: F3, or Save
// As onto the current name) writes that very file, also when the name would
// lead to another one by now (the file was renamed, or one was added beside it).
// What identified the file then (and, for a file of several images, its bytes,
// which `Document::bytes` holds) tells a save whether another program has
// changed or replaced it since.
struct IconOrigin {
    char name[file_name_size];
    std::string host_path; // empty: the icon came from no file
    HostFileIdentity as_read;
    // Of the bytes as read or last written, so that a file rewritten within
    // its time stamp's resolution is told from it, whatever the document has
    // made of its own bytes since (images added or removed).
    std::uint64_t fingerprint;
};

struct Document {
    std::vector<std::uint8_t> bytes; // a file of several images as read and saved; empty otherwise
    // A 766-byte file as read and saved, kept under the lenient rules with
    // the mask, so that a save rewrites only what changed; empty otherwise.
    std::optional<IconFileBytes> single_file;
    IconFileDirectory directory;     // of `bytes`
    IconOrigin origin;
    std::vector<DocumentImage> images{1}; // never empty: the file's editable images and views in directory order, or the one
    int shown = 0;
};

// A new, black 32 x 32 icon from no file, nothing unsaved, no history.
void reset_document(Document& document);

DocumentImage& shown_image(Document& document);
const DocumentImage& shown_image(const Document& document);
// Whether the document came from a file of several images (kept whole).
bool holds_several_images(const Document& document);

// Whether any image holds changes that no save has written.
bool unsaved_changes(const Document& document);
// The user let every change go: the shown image is Unchanged, the others are
// read from the file again when shown.
void let_changes_go(Document& document);
// A save wrote every image: none holds unsaved changes now (the histories stay).
void note_images_saved(Document& document);

// The 766-byte file read under `rules` into `image` (its picture and palette),
// when it gives a picture; the outcome either way.
DecodeOutcome decode_icon(DocumentImage& image, const std::uint8_t* bytes, std::size_t count, DecodeRules rules);
// The 766-byte file of a 32 x 32 image, with its palette.
IconFileBytes encode_icon(const DocumentImage& image);

} // namespace pixolant
