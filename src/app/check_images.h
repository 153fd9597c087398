#pragma once
// What `--check` says of a file that is not 766 bytes: the images of its icon
// directory, the entries that disagree with their images, and what the
// lenient rules open of it.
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
};

// `head` holds the file's first `count` bytes, read already: when they are
// fewer than icon_read_limit they are the whole file; else the file is read
// by its host name, up to icon_file_limit (TooLarge beyond).
ImagesChecked check_images(const std::string& name, const std::uint8_t* head, std::size_t count);

} // namespace pixolant
