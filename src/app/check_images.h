#pragma once
// What `--check` says of a file that is not 766 bytes: the images of its icon
// directory, the entries that disagree with their images, and what the
// lenient rules open of it; with `--lenient`, of any file, the sizes a
// desktop asks for (document/image_sizes.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/icon_whole_file.h"

namespace pixolant {

struct ImagesChecked {
    bool read;             // false: the file could not be read
    WholeFileDecoded file; // what the lenient rules make of it
    std::string listing;   // "3 images: 32x32 4-bit, ...; edits 32x32 4-bit; entry 2 says ..."
    int transparent;       // mask bits set in the edited image
    std::string sizes;     // with_sizes: sizes_listing of the file
};

// `head` holds the file's first `count` bytes, read already: when they are
// fewer than icon_read_limit they are the whole file; else the file is read
// by its host name, up to icon_file_limit (TooLarge beyond).
// With `with_sizes` (--lenient), also `sizes`, and in `listing` the states
// each cursor image uses (" states black/white/screen/inverse").
ImagesChecked check_images(const std::string& name, const std::uint8_t* head, std::size_t count,
                           bool with_sizes = false);

// "lacks 16-colour 16x16, 48x48; stale: image 3 (32x32 8-bit, 41 pixels);
// desktop picks 16: image 2 (16x16 32-bit), 32: ..., 48: image 5 (256x256
// 32-bit PNG, scaled down)"; empty when the directory was not read.
std::string sizes_listing(const std::uint8_t* bytes, std::size_t count, const IconFileDirectory& directory);

} // namespace pixolant
