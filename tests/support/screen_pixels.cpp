/*
 * Gives tests a view of the shared display's pixels and of saved palette PNGs. Text is recognised
 * by comparing each cell with the font's glyphs until one fits exactly. Change checks work on a
 * flat copy taken earlier, in the same row order as the display. PNG reading is split in two: the
 * outer function owns the file and the picture, the inner one the libpng objects.
 */
#include "support/screen_pixels.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "platform/display.h"
#include "platform/font.h"

namespace screen_test {

namespace {

constexpr int cell_width = 8;
constexpr int cell_height = 14;

// Every compared pixel must fit: `colour` where the glyph has a bit, 0 elsewhere. One stray pixel
// rules the character out.
bool cell_shows(int row, int column, int ch, std::uint8_t colour, int glyph_rows) {
    for (int dy = 0; dy < glyph_rows; ++dy) {
        const std::uint8_t bits = font_8x14[ch][dy];
        for (int dx = 0; dx < cell_width; ++dx) {
            // The highest bit is the leftmost pixel.
            const bool set = (bits & (0x80 >> dx)) != 0;
            const int y = (row - 1) * cell_height + dy;
            const int x = (column - 1) * cell_width + dx;
            if (display.pixels[y][x] != (set ? colour : 0)) return false;
        }
    }
    return true;
}

// The first match wins, so printable ASCII is tried before the upper half and is preferred when
// two glyphs look alike. Fewer `glyph_rows` make such ties likelier. Codes below 0x20 and 0x7F are
// not tried.
char character_in_cell(int row, int column, std::uint8_t colour, int glyph_rows) {
    for (int ch = 0x20; ch < 0x7F; ++ch)
        if (cell_shows(row, column, ch, colour, glyph_rows)) return static_cast<char>(ch);
    for (int ch = 0x80; ch < 0x100; ++ch)
        if (cell_shows(row, column, ch, colour, glyph_rows)) return static_cast<char>(ch);
    return '?';
}

} // namespace

std::string text_at(int row, int column, int length, std::uint8_t colour, int glyph_rows) {
    std::string text;
    for (int i = 0; i < length; ++i) text += character_in_cell(row, column + i, colour, glyph_rows);
    return text;
}

std::vector<std::uint8_t> screen_copy() {
    const auto* first = &display.pixels[0][0];
    // Relies on the rows lying one after another without padding.
    return {first, first + screen_width * screen_height};
}

int pixels_changed_since(const std::vector<std::uint8_t>& copy) {
    const auto* first = &display.pixels[0][0];
    int count = 0;
    // The copy's length sets the range, so it should be one made by screen_copy.
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (first[i] != copy[i]) ++count;
    return count;
}

// Corners 0, 0, 7, 13 cover 8 * 14 = 112 pixels. A rectangle with its corners reversed counts 0.
int pixels_not(int left, int top, int right, int bottom, std::uint8_t colour) {
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (display.pixels[y][x] != colour) ++count;
    return count;
}

namespace {

// libpng reports errors by longjmp; the picture lives in the caller, so nothing
// here is left in an undetermined state when it does.
bool read_palette_rows(std::FILE* file, IndexedPicture& picture) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The null tests come first because png_jmpbuf needs a valid struct. The jump target must be
    // set before any call that can fail, and an error later on lands here and releases both
    // structs.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // With these three conditions a row is exactly `width` bytes of indices and one pass delivers
    // it, so no libpng conversion is needed.
    const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
                         png_get_bit_depth(png, info) == 8 &&
                         png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
    if (indexed) {
        picture.width = static_cast<int>(png_get_image_width(png, info));
        picture.height = static_cast<int>(png_get_image_height(png, info));
        picture.indices.resize(static_cast<std::size_t>(picture.width) *
                               static_cast<std::size_t>(picture.height));
        for (int y = 0; y < picture.height; ++y)
            png_read_row(png, &picture.indices[static_cast<std::size_t>(y * picture.width)],
                         nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return indexed;
}

} // namespace

IndexedPicture read_indexed_png(const std::string& path) {
    IndexedPicture picture;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return picture;
    // A file that breaks off midway leaves the size and some rows set, so the picture is emptied
    // again.
    if (!read_palette_rows(file, picture)) picture = IndexedPicture{};
    std::fclose(file);
    return picture;
}

} // namespace screen_test
