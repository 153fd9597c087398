#pragma once
// Icon files holding several images, read under the lenient rules: the image
// the editor opens (the first 4-bit 32 x 32 one, else the first 16 x 16 one)
// and each other editable image decoded straight from its bitmap, its palette
// read as a 766-byte file's would be, and the whole file kept, so that a save
// writes it back with only the palette, pixels and mask of the images edited
// changed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "document/icon_directory.h"
#include "document/icon_format.h"
#include "document/icon_image_parts.h"

namespace pixolant {

enum class WholeFileOutcome {
    Loaded,             // `decoded` holds the edited image
    TooLarge,           // over icon_file_limit
    NotIconFile,        // no icon directory
    DirectoryCut,       // the file ends inside its directory
    Os2Icon,            // an OS/2 icon or bitmap array
    NoFourBitImage,     // no 4-bit image of 32 x 32 or 16 x 16
    FileCut,            // none either, but the file ends inside one
};

// One editable image of a file as the editor shows it.
struct FileImageDecoded {
    ImageParts parts;    // as the file holds it
    DecodedIcon decoded; // its picture, of the image's own side
};

// Pure: false unless `image` is an editable image of the `count` bytes; its
// palette is read under `rules`.
bool decode_file_image(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                       DecodeRules rules, FileImageDecoded& shown);

struct WholeFileDecoded {
    WholeFileOutcome outcome;
    IconFileDirectory directory;
    int edited;             // index into directory.images, or no_image
    FileImageDecoded image; // on Loaded: the edited image
};

// Pure: reads at most `count` bytes; the edited image's palette is read under
// `rules`; a cursor file only when `kinds` takes cursors.
WholeFileDecoded decode_whole_icon_file(const std::uint8_t* bytes, std::size_t count, DecodeRules rules,
                                        DirectoryKinds kinds = DirectoryKinds::Icons);

// Makes `document` the file of `bytes` (an icon or a cursor file) when it holds an image that can be
// shown: its directory and one image a place for each editable one and each
// view (document/image_view.h), in directory order; shown is the edited one,
// decoded, `decoded` saying how its palette was read, or without any the best
// view (Loaded). Else the document is left as it was.
WholeFileOutcome open_whole_icon_file(Document& document, std::vector<std::uint8_t>&& bytes, DecodeRules rules,
                                      DecodeOutcome& decoded);

// Decodes `image` of the document's file when it has not been yet.
void read_file_image(const Document& document, DocumentImage& image, DecodeRules rules);

// Writes the edited images into document.bytes as a save of the icon writes
// them: the shown one and every one with changes or a history. With the mask
// kept (`rules`, --transparency) each keeps its palette and every pixel's
// bits as read where the picture shows what was read, so an image whose
// picture is as read keeps every byte (rewrite_changed_pixels); otherwise, and
// when its palette lacks a colour painted, it is written with palette, pixels
// and mask exactly as a 766-byte file of its palette would hold them (the
// mask kept with --transparency, else all zero). Every other byte stays as
// read. This and compose_single_icon_file are the one place that chooses
// what a save writes of the images.
void compose_whole_icon_file(Document& document, DecodeRules rules);

// The 766 bytes a save writes of a file of one image: document.single_file
// with the pixels rewritten as compose_whole_icon_file rewrites an image's,
// where the file was kept and its palette shows every colour of the picture;
// else the file composed anew from the picture and its palette.
IconFileBytes compose_single_icon_file(const Document& document, DecodeRules rules);

enum class ImageStep { None, Stepped };

// Shows the next image of the file after the shown one (editable or view), round to the
// first, decoded under `rules` when shown for the first time. None when the
// document holds fewer than two. The cursor goes to (0, 0); the caller repaints.
// writes: editor.cursor_column, editor.cursor_row
ImageStep step_to_next_image(Document& document, DecodeRules rules);

} // namespace pixolant
