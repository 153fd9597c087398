/*
 * Composes 32 x 32, 16-colour icon files by fixed byte offsets and holds the tables that tests
 * compare against. The known palettes are the standard colours with some entries changed, and
 * nearest_standard_colour measures against the first of them. compose_icon_file turns a palette
 * and indices into bytes, file_palette_entry reads one colour back out, and standard_bitmap_image
 * borrows the composed palette for images of other sizes.
 */
#include "support/document_icon_bytes.h"

#include <algorithm>
#include <utility>

#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace icon_test {

namespace {

constexpr FilePalette standard_rgb = {{{0x00, 0x00, 0x00},
                                       {0x80, 0x00, 0x00},
                                       {0x00, 0x80, 0x00},
                                       {0x80, 0x80, 0x00},
                                       {0x00, 0x00, 0x80},
                                       {0x80, 0x00, 0x80},
                                       {0x00, 0x80, 0x80},
                                       {0x80, 0x80, 0x80},
                                       {0xC0, 0xC0, 0xC0},
                                       {0xFF, 0x00, 0x00},
                                       {0x00, 0xFF, 0x00},
                                       {0xFF, 0xFF, 0x00},
                                       {0x00, 0x00, 0xFF},
                                       {0xFF, 0x00, 0xFF},
                                       {0x00, 0xFF, 0xFF},
                                       {0xFF, 0xFF, 0xFF}}};

// Takes the palette by value, so the changes go into a copy. An index must be 0 to 15, as nothing
// checks it.
FilePalette with_entries(FilePalette palette, std::initializer_list<std::pair<int, Rgb>> changes) {
    for (const auto& [index, rgb] : changes) palette[static_cast<std::size_t>(index)] = rgb;
    return palette;
}

void put(std::vector<std::uint8_t>& file, std::size_t offset, std::size_t size,
         std::uint32_t value) {
    // Low byte first: 744 is 0x2E8 and becomes E8 02 00 00. The file must already reach offset +
    // size, and size may be at most 4, the width of the value.
    for (std::size_t i = 0; i < size; ++i)
        file[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

// Each row's last list gives the colour number for each file index: in A, index 1 is 80 00 00 and
// maps to 4. B exchanges entries 3 and 6, so their numbers change places too. C's entry 8, 40 40
// 40, is 3 * 64 * 64 = 12288 from both black and 80 80 80, and has the lower number, 0. E's C0 00
// 00 is nearer to FF 00 00 (63 * 63) than to 80 00 00 (64 * 64), hence 12.
const std::array<KnownPalette, 5> known_palettes = {{
    {'A', standard_rgb, {0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15}},
    {'B',
     with_entries(standard_rgb, {{3, {0x00, 0x80, 0x80}}, {6, {0x80, 0x80, 0x00}}}),
     {0, 4, 2, 3, 1, 5, 6, 8, 7, 12, 10, 14, 9, 13, 11, 15}},
    {'C',
     with_entries(standard_rgb, {{8, {0x40, 0x40, 0x40}}}),
     {0, 4, 2, 6, 1, 5, 3, 8, 0, 12, 10, 14, 9, 13, 11, 15}},
    {'D',
     with_entries(standard_rgb, {{6, {0x00, 0x80, 0x00}}}),
     {0, 4, 2, 6, 1, 5, 2, 8, 7, 12, 10, 14, 9, 13, 11, 15}},
    {'E',
     with_entries(standard_rgb, {{1, {0xC0, 0x00, 0x00}},
                                 {2, {0x00, 0xC0, 0x00}},
                                 {3, {0xC0, 0xC0, 0x00}},
                                 {4, {0x00, 0x00, 0xC0}},
                                 {5, {0xC0, 0x00, 0xC0}},
                                 {6, {0x00, 0xC0, 0xC0}},
                                 {7, {0xC0, 0xC0, 0xC0}},
                                 {8, {0x80, 0x80, 0x80}}}),
     {0, 12, 10, 14, 9, 13, 11, 7, 8, 12, 10, 14, 9, 13, 11, 15}},
}};

// Each field starts where the one before it ends, as 14 + 4 = 18, so a changed size moves every
// later offset.
const std::array<HeaderField, 23> header_fields = {{
    {"reserved", 0, 2},
    {"resource type", 2, 2},
    {"number of images", 4, 2},
    {"image width", 6, 1},
    {"image height", 7, 1},
    {"colour count", 8, 1},
    {"entry reserved", 9, 1},
    {"entry planes", 10, 2},
    {"entry bits per pixel", 12, 2},
    {"bytes of image data", 14, 4},
    {"offset of image data", 18, 4},
    {"bitmap header size", 22, 4},
    {"bitmap width", 26, 4},
    {"bitmap height", 30, 4},
    {"bitmap planes", 34, 2},
    {"bitmap bits per pixel", 36, 2},
    {"compression", 38, 4},
    {"image size", 42, 4},
    {"horizontal resolution", 46, 4},
    {"vertical resolution", 50, 4},
    {"colours used", 54, 4},
    {"important colours", 58, 4},
    {"palette entry 0 and blue, green of entry 1", 62, 5},
}};

std::vector<std::uint8_t> compose_icon_file(const FilePalette& palette, const FileIndices& indices,
                                            std::uint8_t mask_byte) {
    std::vector<std::uint8_t> file(766, 0);
    put(file, 2, 2, 1);
    put(file, 4, 2, 1);
    put(file, 6, 1, 32);
    put(file, 7, 1, 32);
    put(file, 8, 1, 16);
    // The image data is 40 bytes of header, 64 of palette, 512 of pixels and 128 of mask: 744,
    // starting at byte 22, which makes 766.
    put(file, 14, 4, 744);
    put(file, 18, 4, 22);
    put(file, 22, 4, 40);
    put(file, 26, 4, 32);
    // The height counts the colour rows and the mask rows together, 32 + 32.
    put(file, 30, 4, 64);
    put(file, 34, 2, 1);
    put(file, 36, 2, 4);
    put(file, 42, 4, 640);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Entries are four bytes, blue first; the fourth stays zero from the initial fill.
        const std::size_t entry = 62 + 4 * i;
        file[entry] = palette[i].blue;
        file[entry + 1] = palette[i].green;
        file[entry + 2] = palette[i].red;
    }
    for (std::size_t i = 0; i < 512; ++i) {
        // Two pixels share a byte, the left one in the high half: indices 1 and 2 give 0x12. An
        // index above 15 on the right would spill into its neighbour.
        file[126 + i] = static_cast<std::uint8_t>(indices[2 * i] << 4 | indices[2 * i + 1]);
    }
    for (std::size_t i = 638; i < file.size(); ++i) file[i] = mask_byte;
    return file;
}

EgaColour nearest_standard_colour(Rgb rgb) {
    const KnownPalette& a = known_palettes[0];
    const auto square = [](int d) { return long{d} * d; };
    // A negative distance means nothing has been compared yet, so entry 0 is taken whatever its
    // distance.
    long best_distance = -1;
    EgaColour best = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const long distance = square(rgb.red - a.rgb[i].red) + square(rgb.green - a.rgb[i].green) +
                              square(rgb.blue - a.rgb[i].blue);
        // Entries are not in the order of their colour numbers, so a tie needs the explicit
        // comparison; keeping the first one found would not give the lowest number.
        if (best_distance < 0 || distance < best_distance ||
            (distance == best_distance && a.colours[i] < best)) {
            best_distance = distance;
            best = a.colours[i];
        }
    }
    return best;
}

Rgb file_palette_entry(const std::vector<std::uint8_t>& file, std::size_t index) {
    const std::size_t at = 62 + 4 * index;
    return {file[at + 2], file[at + 1], file[at]};
}

FilePalette windows_order() {
    FilePalette palette = standard_rgb;
    std::swap(palette[7], palette[8]);
    return palette;
}

FileIndices all_indices_pattern() {
    FileIndices indices{};
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // 7 is odd, so 16 neighbours in a row hold all 16 indices. 32 * 7 is a multiple of 16, so
        // without i / 32 every row would be alike; element 33 gives (231 + 1) % 16 = 8.
        indices[i] = static_cast<std::uint8_t>((i * 7 + i / 32) % 16);
    }
    return indices;
}

IconImage random_image(std::mt19937& random) {
    // Stops at 15, so no pixel has a value of the masked range. Each call advances the caller's
    // generator.
    std::uniform_int_distribution<int> colour(0, 15);
    IconImage image{};
    for (EgaColour& pixel : image.pixels) pixel = static_cast<EgaColour>(colour(random));
    return image;
}

std::vector<std::uint8_t> standard_bitmap_image(int side, unsigned seed) {
    std::vector<std::uint8_t> image = bitmap_image(side, 4, seed);
    const std::vector<std::uint8_t> single = compose_icon_file(known_palettes[0].rgb, {});
    constexpr std::size_t bitmap_header = 40, palette = 62, pixels = 126;
    // Copies the 64 palette bytes 62 to 125 of the file to bytes 40 to 103 of the image, which has
    // no 22-byte directory in front. The palette's size does not depend on the side.
    std::copy(single.begin() + palette, single.begin() + pixels, image.begin() + bitmap_header);
    return image;
}

} // namespace icon_test
