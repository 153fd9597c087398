// Palette, indices and mask straight from the file's bytes and back. The file
// stores rows bottom first, as IconImage does, so the pixel order is the same;
// the mask is one bit a pixel, the high bit leftmost, 4 bytes a row.
#include "document/icon_raw.h"

#include <algorithm>

namespace {

constexpr std::size_t image_bytes = icon_pixels / 2;
constexpr std::size_t mask_bytes = icon_pixels / 8;

} // namespace

bool icon_was_decoded(DecodeOutcome outcome) {
    return outcome == DecodeOutcome::Loaded || outcome == DecodeOutcome::LoadedUnrecognised ||
           outcome == DecodeOutcome::LoadedApproximated;
}

DecodeOutcome read_raw_icon(const std::uint8_t* bytes, std::size_t count, RawIcon& raw, DecodeRules rules) {
    const DecodeOutcome outcome = decode_icon_bytes(bytes, count, rules).outcome;
    if (!icon_was_decoded(outcome)) return outcome;
    std::copy(bytes + palette_offset, bytes + image_offset, &raw.palette[0][0]);
    for (std::size_t i = 0; i < image_bytes; ++i) {
        raw.indices[2 * i] = static_cast<std::uint8_t>(bytes[image_offset + i] >> 4);
        raw.indices[2 * i + 1] = static_cast<std::uint8_t>(bytes[image_offset + i] & 0x0Fu);
    }
    for (std::size_t i = 0; i < mask_bytes; ++i)
        for (unsigned bit = 0; bit < 8; ++bit)
            raw.mask[8 * i + bit] = static_cast<std::uint8_t>(bytes[mask_offset + i] >> (7 - bit) & 1u);
    return outcome;
}

IconFileBytes compose_raw_icon(const RawIcon& raw) {
    IconFileBytes file{};
    std::copy(IconFileHeader, IconFileHeader + palette_offset, file.begin());
    std::copy(&raw.palette[0][0], &raw.palette[0][0] + 64, file.begin() + palette_offset);
    for (std::size_t i = 0; i < image_bytes; ++i)
        file[image_offset + i] =
            static_cast<std::uint8_t>((raw.indices[2 * i] & 0x0Fu) << 4 | (raw.indices[2 * i + 1] & 0x0Fu));
    for (std::size_t i = 0; i < mask_bytes; ++i) {
        unsigned byte = 0;
        for (unsigned bit = 0; bit < 8; ++bit) byte |= (raw.mask[8 * i + bit] & 1u) << (7 - bit);
        file[mask_offset + i] = static_cast<std::uint8_t>(byte);
    }
    return file;
}
