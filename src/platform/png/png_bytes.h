#pragma once
// PNG files as byte buffers, over libpng: an indexed picture written as a
// palette PNG, and any PNG read back as 16-bit RGBA (through libpng's own
// transformations), keeping palette and indices when it is a palette PNG.
// Nothing here touches a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pixolant {

struct PngColour {
    std::uint8_t red, green, blue, alpha;
    bool operator==(const PngColour&) const = default;
};

// An ancillary chunk of the program's own, carried beside the picture.
struct PngChunk {
    char name[5]; // four letters and a zero
    std::vector<std::uint8_t> data;
};

struct IndexedPicture {
    std::uint32_t width;
    std::uint32_t height;
    const std::uint8_t* indices; // width x height palette indices, rows top first
    const PngColour* palette;
    std::size_t colours;         // 1..256; alphas below 255 are written as tRNS
    const std::vector<PngChunk>* chunks; // written before the image data, in order, when not null
};

// The PNG file (bit depth 4 up to 16 colours, else 8); false when libpng
// refused, with `png` then empty.
bool encode_indexed_png(const IndexedPicture& picture, std::vector<std::uint8_t>& png);

struct DecodedPng {
    std::uint32_t width;
    std::uint32_t height;
    std::vector<std::uint16_t> rgba; // four samples a pixel, 0..65535 (8 bits: x 257), rows top first
    bool indexed;                   // a palette PNG: palette and indices below too
    std::vector<PngColour> palette; // PLTE with the alphas of tRNS
    std::vector<std::uint8_t> indices;
    std::vector<PngChunk> chunks;   // those asked for that were there, in file order
};

// The first chunk of `name` among `png.chunks`, or null.
const PngChunk* find_chunk(const DecodedPng& png, const char* name);

enum class PngDecodeOutcome { Decoded, NotPng, TooManyPixels, Damaged };

struct PngDecodeResult {
    PngDecodeOutcome outcome;
    std::string reason; // for Damaged: what libpng found, or "cut short"
};

// Reads at most `count` bytes. A picture of more than `pixel_limit` pixels is
// refused once its size is known (width and height are then filled in), so a
// small buffer never asks for a large allocation. `chunk_names` (or null)
// are the ancillary chunks of the program's own to return, their four-letter
// names run together ("icRVicHS").
PngDecodeResult decode_png(const std::uint8_t* bytes, std::size_t count, std::size_t pixel_limit,
                           const char* chunk_names, DecodedPng& out);

} // namespace pixolant
