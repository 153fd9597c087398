#pragma once
// One 4-bit image of an icon file holding several (of a side the directory
// reader finds editable): its palette, indices and mask taken out
// of the file's bytes, and written back into them, every other byte kept (the
// directory, the entries, the other images, gaps, trailing bytes, the image's
// own header and the padding of its mask rows). Pure functions over byte buffers.
#include <cstddef>
#include <cstdint>

#include "document/icon_directory.h"
#include "document/icon_raw.h"

namespace pixolant {

struct ImageParts {
    int side;
    RawIcon raw; // side x side pixels (index + mask bit), bottom row first, `side` to a row
};

// False, and `parts` untouched, unless `image` is an editable image of `bytes`.
bool extract_image_parts(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                         ImageParts& parts);
// Writes `parts` over the image's palette, indices and mask in `bytes`; false,
// and nothing written, unless `image` is an editable image of `parts.side` there.
bool splice_image_parts(std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                        const ImageParts& parts);

// The codec of one 4-bit image of any side: its parts as the editor's
// picture, the palette read under `rules` as a 766-byte file's is (the mask
// kept only with rules.keep_mask); and a picture with its palette as the
// parts a save writes (the mask as the pixels hold it).
DecodedIcon decode_image_parts(const ImageParts& parts, DecodeRules rules);
ImageParts encode_image_parts(const IconImage& picture, const ImagePalette& palette);

// Pure: the parts a save writes for `picture` over the image `read` as the
// file holds it, its palette read under `rules`: the file's own palette, and
// each pixel's index and mask bit as read where the picture still shows what
// was read there; a pixel that changed takes the lowest index whose entry
// shows its colour, and its own mask bit. False, `written` untouched, when
// some colour has no such entry, the sides differ, or the rules do not keep
// the mask (then the picture does not hold the file's).
bool rewrite_changed_pixels(const ImageParts& read, const IconImage& picture, DecodeRules rules,
                            ImageParts& written);

// A 32 x 32 image as the 766-byte file of the same palette, indices and mask,
// which the single-image decoding reads; and that file's parts back.
IconFileBytes single_image_file(const ImageParts& parts);
ImageParts parts_of_single_image_file(const IconFileBytes& file);

} // namespace pixolant
