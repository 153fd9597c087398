#pragma once
// Icon files holding several images, read under the lenient rules: the image
// the editor opens (the first 4-bit 32 x 32 one, else the first 16 x 16 one),
// decoded as a 766-byte file of the same palette, pixels and mask would be,
// and the whole file kept, so that a save writes it back with only the
// palette, pixels and mask of the images edited changed.
#include <cstddef>
#include <cstdint>

#include "document/icon_directory.h"
#include "document/icon_format.h"
#include "document/icon_image_parts.h"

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
    ImageParts parts;     // as the file holds it, 32 x 32 or 16 x 16
    IconFileBytes single; // the image as a 766-byte file (a 16 x 16 one in its top-left corner)
    DecodedIcon decoded;  // that file decoded; beyond a 16 x 16 picture every pixel 0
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

// Pure: reads at most `count` bytes; the edited image's palette is read under `rules`.
WholeFileDecoded decode_whole_icon_file(const std::uint8_t* bytes, std::size_t count, DecodeRules rules);

// The images Alt+N steps through: the editable ones, in directory order.
int editable_image_count(const IconFileDirectory& directory);
// The directory index of the `ordinal`th of them (0 first), or no_image.
int editable_image_at(const IconFileDirectory& directory, int ordinal);

// The file the icon was read from when it holds several images; `count` 0
// when the icon came from no such file (a 766-byte file, a new icon).
struct WholeIconFile {
    std::size_t count;
    IconDirectoryImage edited; // the image in icon_image
    int images;                // its editable images
    int shown;                 // which of them `edited` is, 0 first
    std::uint8_t bytes[icon_file_limit];
};
extern WholeIconFile whole_icon_file;

// With it the edits of the images not shown (file_images.h).
// writes: whole_icon_file, parked_images
void forget_whole_icon_file();

// Shows the image `image` of whole_icon_file, the `ordinal`th editable one:
// its picture in icon_image (side in picture_side), its palette in
// current_variant; false, and nothing changed, when it is not editable.
// reads: load_rules
// writes: whole_icon_file.edited/shown, icon_image, picture_side, editor.current_variant,
//         own_colour_order
bool show_file_image(const IconDirectoryImage& image, int ordinal, DecodeOutcome& decoded);

// Decodes the `count` bytes read into whole_icon_file.bytes; on Loaded the
// picture is in icon_image, `decoded` says how its palette was read, and the
// file is kept; else it is forgotten.
// reads: load_rules
// writes: whole_icon_file, parked_images, icon_image, picture_side, editor.current_variant,
//         own_colour_order (on Loaded)
WholeFileOutcome open_whole_icon_file(std::size_t count, DecodeOutcome& decoded);

// Writes the edited images into whole_icon_file.bytes as a save of the icon
// writes them: the shown one and every one parked with edits (file_images.h),
// each with palette, pixels and mask exactly as encode_icon composes them for
// a 766-byte file (its palette rules; the mask kept with --transparency, else
// all zero), every other byte as it was read. This is the one place that
// chooses what a save writes of the images.
// reads: icon_image, picture_side, editor.current_variant, own_colour_order, parked_images
// writes: whole_icon_file.bytes
void compose_whole_icon_file();
