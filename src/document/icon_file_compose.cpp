/*
 * Builds an icon file in memory from a list of images, each a directory entry paired with a
 * pointer to its bytes. That list can mix images kept from an existing file with new ones, whose
 * entries are made here with size and offset still 0. Composing fills in both from the actual byte
 * counts. The list only borrows its bytes, so their buffers must stay alive and unmoved until
 * composing is done.
 */
#include "document/icon_file_compose.h"

#include <algorithm>

namespace pixolant {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

} // namespace

std::vector<std::uint8_t> compose_icon_file(std::span<const ComposedImage> images) {
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(images.size()));
    // The first image follows the whole directory: two images of 744 and 100 bytes get offsets 6 +
    // 32 = 38 and 782.
    std::size_t offset = directory_header_size + directory_entry_size * images.size();
    for (const ComposedImage& image : images) {
        const DirectoryEntry& entry = image.entry;
        out.push_back(entry.width);
        out.push_back(entry.height);
        out.push_back(entry.colour_count);
        out.push_back(entry.reserved);
        put16(out, entry.planes);
        put16(out, entry.bit_count);
        put32(out, static_cast<std::uint32_t>(image.count));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += image.count;
    }
    // Must run in the same order as the entries above, or the offsets would point at the wrong
    // images.
    for (const ComposedImage& image : images) out.insert(out.end(), image.bytes, image.bytes + image.count);
    return out;
}

bool kept_image(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                ComposedImage& kept) {
    if (!image.inside) return false;
    const std::size_t offset = image.entry.offset;
    // Checked again because inside was worked out for the buffer the directory was read from, and
    // count may belong to another.
    if (offset > count || image.entry.bytes > count - offset) return false;
    kept = {image.entry, bytes + offset, image.entry.bytes};
    return true;
}

DirectoryEntry new_image_entry(std::uint32_t side, std::uint16_t bit_count) {
    // The field is one byte, and a stored 0 means 256.
    const auto stored_side = static_cast<std::uint8_t>(side >= 256 ? 0 : side);
    const auto colours = static_cast<std::uint8_t>(bit_count == 4 ? 16 : 0);
    return {stored_side, stored_side, colours, 0, 1, bit_count, 0, 0};
}

// Overlapping images do not count as a loss: each is written out in full, so shared bytes appear
// twice.
bool composing_drops_bytes(const IconFileDirectory& directory) {
    return directory.gap_bytes != 0 || directory.trailing_bytes != 0 ||
           std::any_of(directory.images.begin(), directory.images.end(),
                       [](const IconDirectoryImage& image) { return !image.inside; });
}

} // namespace pixolant
