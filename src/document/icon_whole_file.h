#pragma once
// Icon files holding several images, read under the lenient rules: the image
// the editor opens (the first 4-bit 32 x 32 one), decoded as a 766-byte file
// of the same palette, pixels and mask would be, and the whole file kept, so
// that a save writes it back with only that image's palette, pixels and mask
// changed.
#include <cstddef>
#include <cstdint>

#include "document/icon_directory.h"
#include "document/icon_format.h"

enum class WholeFileOutcome {
    Loaded,             // `decoded` holds the edited image
    TooLarge,           // over icon_file_limit
    NotIconFile,        // no icon directory
    DirectoryCut,       // the file ends inside its directory
    Os2Icon,            // an OS/2 icon or bitmap array
    NoFourBitImage,     // no 4-bit image of 32 x 32 or 16 x 16
    SixteenOnly,        // 4-bit 16 x 16 images only, which the editor cannot show yet
};

struct WholeFileDecoded {
    WholeFileOutcome outcome;
    IconFileDirectory directory;
    int edited;          // index into directory.images, or no_image
    IconFileBytes single; // on Loaded: the edited image as a 766-byte file
    DecodedIcon decoded;  // on Loaded: that file decoded
};

// Pure: reads at most `count` bytes; the edited image's palette is read under `rules`.
WholeFileDecoded decode_whole_icon_file(const std::uint8_t* bytes, std::size_t count, DecodeRules rules);

// The file the icon was read from when it holds several images; `count` 0
// when the icon came from no such file (a 766-byte file, a new icon).
struct WholeIconFile {
    std::size_t count;
    IconDirectoryImage edited; // the image in icon_image
    std::uint8_t bytes[icon_file_limit];
};
extern WholeIconFile whole_icon_file;

// writes: whole_icon_file
void forget_whole_icon_file();

// Decodes the `count` bytes read into whole_icon_file.bytes; on Loaded the
// picture is in icon_image, `decoded` says how its palette was read, and the
// file is kept; else it is forgotten.
// reads: load_rules
// writes: whole_icon_file, icon_image, editor.current_variant, own_colour_order (on Loaded)
WholeFileOutcome open_whole_icon_file(std::size_t count, DecodeOutcome& decoded);

// Writes the edited image into whole_icon_file.bytes as a save of the icon
// writes it: palette, pixels and mask exactly as encode_icon composes them
// for a 766-byte file (its palette rules; the mask kept with --transparency,
// else all zero), every other byte as it was read. This is the one place
// that chooses what a save writes of the image.
// reads: icon_image, editor.current_variant, own_colour_order
// writes: whole_icon_file.bytes
void compose_whole_icon_file();
