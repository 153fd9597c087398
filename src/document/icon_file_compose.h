#pragma once
// A file of several images written anew, for when images are added, removed
// or replaced: the directory header, one entry for each image in the order
// given, then the images one after another. Each entry keeps its fields as
// given but for its size and offset, and each image its bytes, so an image
// that did not change comes out byte for byte; what lay in no image (gaps,
// trailing bytes) is not written. Pure functions over byte buffers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "document/icon_directory.h"

namespace pixolant {

struct ComposedImage {
    DirectoryEntry entry;       // bytes and offset are set when written
    const std::uint8_t* bytes;
    std::size_t count;
};

std::vector<std::uint8_t> compose_icon_file(std::span<const ComposedImage> images);

// Image `image` of the `count` bytes as it stands there; false unless all its
// bytes lie in the file.
bool kept_image(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                ComposedImage& kept);

// The entry of a new bitmap image of `side` (up to 256) and `bit_count`.
DirectoryEntry new_image_entry(std::uint32_t side, std::uint16_t bit_count);

// Whether writing the file anew would leave out bytes: gaps, trailing bytes,
// or an image not wholly in the file.
bool composing_drops_bytes(const IconFileDirectory& directory);

} // namespace pixolant
