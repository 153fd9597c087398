#pragma once
// One 4-bit image of an icon file holding several (32 x 32 or 16 x 16, as the
// directory reader found it editable): its palette, indices and mask taken out
// of the file's bytes, and written back into them, every other byte kept (the
// directory, the entries, the other images, gaps, trailing bytes, the image's
// own header and the padding of its mask rows). Pure functions over byte buffers.
#include <cstddef>
#include <cstdint>

#include "document/icon_directory.h"
#include "document/icon_raw.h"

struct ImageParts {
    int side;   // 32 or 16
    RawIcon raw; // side x side pixels (index + mask bit), bottom row first, `side` to a row
};

// False, and `parts` untouched, unless `image` is an editable image of `bytes`.
bool extract_image_parts(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                         ImageParts& parts);
// Writes `parts` over the image's palette, indices and mask in `bytes`; false,
// and nothing written, unless `image` is an editable image of `parts.side` there.
bool splice_image_parts(std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                        const ImageParts& parts);

// A 16 x 16 image's parts in the top-left corner of a 32 x 32 picture (its
// other pixels index 0, opaque), where the editor holds such a picture; and
// the `side` x `side` corner of a 32 x 32 one back. Parts of the same side
// pass unchanged.
ImageParts widened_parts(const ImageParts& parts);
ImageParts narrowed_parts(const ImageParts& wide, int side);

// A 32 x 32 image as the 766-byte file of the same palette, indices and mask,
// which the single-image decoding reads; and that file's parts back.
IconFileBytes single_image_file(const ImageParts& parts);
ImageParts parts_of_single_image_file(const IconFileBytes& file);
