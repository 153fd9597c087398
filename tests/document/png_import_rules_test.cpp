// What the PNG import makes of pictures that are not its own export: the
// exported form is taken as it stands only where its icon loads showing the
// PNG's colours; 16-bit samples are matched at their precision; --fit scales
// any size in linear light weighting each pixel by its alpha; --dither
// diffuses the error in linear light.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/colour_match.h"
#include "document/icon_png.h"
#include "document/icon_raw.h"
#include "document/picture_fit.h"
#include "support/document_icon_bytes.h"
#include "support/document_png.h"
#include "platform/png/png_bytes.h"

using namespace pixolant;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The write callback for libpng. Its io pointer is the Bytes given to png_set_write_fn, so that
// vector must outlive the writing.
void append_to(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A 32 x 32 palette PNG as other writers make it: the bit depth they choose,
// no chunk of the program's own, and a text chunk where `with_text`.
Bytes palette_png(const std::vector<std::uint8_t>& indices, const std::vector<PngColour>& palette, int bit_depth,
                  bool with_text) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns non-zero;
    // the structs are released and the caller gets an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append_to, nullptr);
    png_set_IHDR(png, info, icon_size, icon_size, bit_depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (const PngColour& c : palette) {
        colours.push_back({c.red, c.green, c.blue});
        alphas.push_back(c.alpha);
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    while (!alphas.empty() && alphas.back() == 255) alphas.pop_back();
    // tRNS may be shorter than the palette, and entries past its end count as opaque, which is why
    // trailing alphas of 255 were dropped. Sixteen opaque entries leave nothing, so no tRNS is
    // written; a transparent last entry keeps the full length.
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    png_text text{};
    char key[] = "Software", value[] = "another editor";
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = key;
    text.text = value;
    if (with_text) png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    // The rows are handed over with one index per byte; below 8 bits libpng has to pack them, two
    // to a byte at depth 4. Without this call it would read the unpacked bytes as packed ones.
    if (bit_depth < 8) png_set_packing(png);
    std::vector<std::uint8_t> rows(indices);
    for (int y = 0; y < icon_size; ++y) png_write_row(png, rows.data() + y * icon_size);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

DecodedPng decoded(const Bytes& png) {
    DecodedPng out;
    EXPECT_EQ(decode_png(png.data(), png.size(), icon_pixels, icon_reserved_chunk, out).outcome,
              PngDecodeOutcome::Decoded);
    return out;
}

Bytes icon_of(const IconPngImport& imported) { return Bytes(imported.icon.begin(), imported.icon.end()); }

// A palette-A icon of every index, a mask over some pixels of each colour.
Bytes masked_icon(const icon_test::FilePalette& palette) {
    return icon_test::compose_icon_file(palette, icon_test::all_indices_pattern(), 0x11);
}

// The PNGs all come from one exported icon and differ in palette, indices, depth or chunks. An
// Exact result must give back the icon's own bytes; an Approximated one is checked pixel by pixel
// against the nearest standard colour, worked out anew.
TEST(ExportedForm, IsTakenAsItStandsOnlyWhereItsIconShowsThePngsColours) {
    const Bytes icon = masked_icon(icon_test::known_palettes[0].rgb);
    const Bytes ours = export_icon_png(icon.data(), icon.size()).png;
    const DecodedPng our_png = decoded(ours);
    std::vector<PngColour> other_tool = {{0x00, 0x00, 0x00, 255}, {0x90, 0x40, 0x00, 255}, {0x33, 0x66, 0x99, 255},
                                         {0xDD, 0xAA, 0x11, 255}};
    for (std::uint8_t i = 4; i < 16; ++i) other_tool.push_back({std::uint8_t(i * 16), std::uint8_t(255 - i * 9), 0x40, 255});
    std::vector<PngColour> opaque_copies = our_png.palette;
    // Just the alpha changes here; the colours and indices stay those of the export, so the
    // different outcome has to come from the lost transparency.
    for (std::size_t i = 16; i < 32; ++i) opaque_copies[i].alpha = 255;
    std::vector<std::uint8_t> sixteen(our_png.indices);
    // A 4-bit PNG with sixteen colours has no index above 15, so the bit that picks an entry from
    // 16 to 31 is cleared: index 19 becomes 3.
    for (auto& index : sixteen) index &= 0x0F;
    struct Case {
        const char* name;
        Bytes png;
        PngImportOutcome outcome;
    };
    const Case cases[] = {
        {"our export", ours, PngImportOutcome::Exact},
        {"re-saved at 8 bits with a full tRNS, no chunk of ours (as Pillow writes)",
         palette_png(our_png.indices, our_png.palette, 8, false), PngImportOutcome::Exact},
        {"re-saved with a text chunk (as ImageMagick writes)", palette_png(our_png.indices, our_png.palette, 8, true),
         PngImportOutcome::Exact},
        {"another tool's palette", palette_png(sixteen, other_tool, 4, false), PngImportOutcome::Approximated},
        {"entries 16..31 not transparent", palette_png(our_png.indices, opaque_copies, 8, false),
         PngImportOutcome::Approximated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IconPngImport imported = import_icon_png(c.png.data(), c.png.size());
        ASSERT_EQ(imported.outcome, c.outcome) << imported.reason;
        const Bytes back = icon_of(imported);
        if (c.outcome == PngImportOutcome::Exact) {
            EXPECT_EQ(back, icon);
            continue;
        }
        // Each opaque pixel in the nearest standard colour of what the PNG shows, in palette A.
        const DecodedIcon loaded = decode_icon_bytes(back.data(), back.size());
        ASSERT_EQ(loaded.outcome, DecodeOutcome::Loaded);
        const DecodedPng shown = decoded(c.png);
        for (int element = 0; element < icon_pixels; ++element) {
            const PngColour& colour = shown.palette[shown.indices[std::size_t(element)]];
            if (colour.alpha < 128) continue;
            // The bytes go in the blue, green, red, reserved order of an icon's colour table. The
            // palette has room for sixteen entries, but one is filled in and the first result is
            // read, so the zeros in the rest do not matter.
            std::uint8_t entry[4] = {colour.blue, colour.green, colour.red, 0};
            std::uint8_t palette[64] = {};
            std::copy(entry, entry + 4, palette);
            const std::uint16_t nearest = nearest_standard_colours(palette)[0];
            const int x = element % icon_size, y = element / icon_size;
            ASSERT_EQ(loaded.image.pixels[std::size_t(pixel_index(x, y))], nearest) << x << "," << y;
        }
    }
}

// An export made under --lenient (entry 0 white: the standard colours in an
// order of their own) comes back byte for byte under --lenient only.
TEST(ExportedForm, ALenientExportComesBackUnderTheLenientRules) {
    auto order = icon_test::windows_order();
    std::swap(order[0], order[15]);
    const Bytes icon = masked_icon(order);
    // Confirms that the strict rules do reject this icon; if they loaded it, the difference
    // between the two imports below would have no cause.
    ASSERT_EQ(decode_icon_bytes(icon.data(), icon.size()).outcome, DecodeOutcome::HeaderBad);
    const Bytes png = export_icon_png(icon.data(), icon.size(), lenient_rules).png;
    const IconPngImport strict = import_icon_png(png.data(), png.size());
    EXPECT_EQ(strict.outcome, PngImportOutcome::Approximated);
    const IconPngImport lenient = import_icon_png(png.data(), png.size(), {lenient_rules});
    EXPECT_EQ(lenient.outcome, PngImportOutcome::Exact);
    EXPECT_EQ(icon_of(lenient), icon);
}

// One pixel of a 16-bit picture at the boundaries 8 bits would blur.
TEST(SixteenBitPng, IsMatchedAtItsFullPrecision) {
    struct Case {
        const char* name;
        std::uint16_t red, alpha;
        EgaColour colour;
        bool masked;
    };
    // In 16 bits 0x80 is 128 * 257 = 32896, and halfway from there to 65535 is 49215.5: 49215 goes
    // to 800000 and 49216 to FF0000. Cut to the high byte, the three reds would all be 192, which
    // is nearer 255 than 128. The alphas 32768, 32895 and 32896 likewise share the high byte 128,
    // though the last alone reaches 128 * 257.
    const Case cases[] = {
        {"red 49200 is nearer 800000", 49200, 65535, 4, false},
        {"red 49215, the last nearer 800000", 49215, 65535, 4, false},
        {"red 49216, the first nearer FF0000", 49216, 65535, 12, false},
        {"alpha 32768 is below 128 of 255", 65535, 32768, 0, true},
        {"alpha 32895 too", 65535, 32895, 0, true},
        {"alpha 32896 is 128 of 255: opaque", 65535, 32896, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint16_t> rgba;
        for (int i = 0; i < icon_pixels; ++i) rgba.insert(rgba.end(), {0, 0, 0, 65535});
        rgba[0] = c.red;
        rgba[3] = c.alpha;
        const Bytes png = icon_test::png_of_16_bit_rgba(icon_size, icon_size, rgba);
        const IconPngImport imported = import_icon_png(png.data(), png.size());
        ASSERT_EQ(imported.outcome, PngImportOutcome::Approximated) << imported.reason;
        const Bytes icon = icon_of(imported);
        EXPECT_EQ(decode_icon_bytes(icon.data(), icon.size()).image.pixels[std::size_t(pixel_index(0, 0))], c.colour);
        const auto top_left = std::size_t(pixel_index(0, 0));
        // The mask holds one bit per pixel, highest bit first: index 10 would be in byte 1,
        // shifted down by 7 - 2 = 5.
        EXPECT_EQ((icon[mask_offset + top_left / 8] >> (7 - top_left % 8) & 1) != 0, c.masked);
    }
}

// --- --fit and --dither on small pictures whose results are known exactly.

struct Picture {
    // `rgba` has four samples per pixel, red first, rows from the top; `set` and the PNG writing
    // rely on it holding width * height * 4 of them.
    int width, height;
    std::vector<std::uint16_t> rgba;
};

Picture filled(int width, int height, std::uint16_t red, std::uint16_t green, std::uint16_t blue,
               std::uint16_t alpha = 65535) {
    Picture picture{width, height, {}};
    for (int i = 0; i < width * height; ++i) picture.rgba.insert(picture.rgba.end(), {red, green, blue, alpha});
    return picture;
}

void set(Picture& picture, int x, int y, std::uint16_t red, std::uint16_t green, std::uint16_t blue,
         std::uint16_t alpha) {
    std::uint16_t* pixel = &picture.rgba[std::size_t((y * picture.width + x) * 4)];
    pixel[0] = red, pixel[1] = green, pixel[2] = blue, pixel[3] = alpha;
}

// The colour of each pixel, rows top first; 16 where masked.
std::vector<int> imported_colours(const Picture& picture, PngImportRules rules) {
    // Imports the picture and reads the icon back twice: the raw pixels tell what is masked and
    // the loaded image gives the colour, both at the same index. As colours run from 0 to 15, the
    // 16 for a masked pixel cannot be mistaken for one.
    const Bytes png = icon_test::png_of_16_bit_rgba(picture.width, picture.height, picture.rgba);
    const IconPngImport imported = import_icon_png(png.data(), png.size(), rules);
    EXPECT_EQ(imported.outcome, PngImportOutcome::Approximated) << imported.reason;
    const Bytes icon = icon_of(imported);
    const DecodedIcon loaded = decode_icon_bytes(icon.data(), icon.size());
    EXPECT_EQ(loaded.outcome, DecodeOutcome::Loaded);
    RawIcon raw{};
    read_raw_icon(icon.data(), icon.size(), raw);
    std::vector<int> colours;
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) {
            const auto at = std::size_t(pixel_index(x, y));
            colours.push_back(is_masked(raw.picture.pixels[at]) ? 16 : int{colour_part(loaded.image.pixels[at])});
        }
    return colours;
}

constexpr PngImportRules fit{strict_rules, true, false};
constexpr PngImportRules fit_and_dither{strict_rules, true, true};

TEST(FitPicture, AveragesInLinearLight) {
    // At 64 to 32 each 2 x 2 block falls on exactly one icon pixel, and each block holds two white
    // and two black pixels. Every icon pixel therefore has the same mean, and one expected colour
    // serves for all.
    Picture checks = filled(64, 64, 0, 0, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x + y) % 2 != 0) set(checks, x, y, 65535, 65535, 65535, 65535);
    // Half white in linear light is C0C0C0's grey, not 808080 (the average of the codes).
    EXPECT_EQ(imported_colours(checks, fit), std::vector<int>(icon_pixels, 7));
}

// 64 x 32 shrinks to 32 x 16, which leaves (32 - 16) / 2 = 8 empty rows above and below, so rows 8
// to 23 are red. 10 x 40 becomes 8 x 32 with 12 empty columns on each side, so columns 12 to 19
// are blue.
TEST(FitPicture, KeepsTheAspectAndCentresWithATransparentMargin) {
    const std::vector<int> wide = imported_colours(filled(64, 32, 65535, 0, 0), fit);
    const std::vector<int> tall = imported_colours(filled(10, 40, 0, 0, 65535), fit);
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) {
            EXPECT_EQ(wide[std::size_t(y * icon_size + x)], y >= 8 && y < 24 ? 12 : 16) << x << "," << y;
            EXPECT_EQ(tall[std::size_t(y * icon_size + x)], x >= 12 && x < 20 ? 9 : 16) << x << "," << y;
        }
}

TEST(FitPicture, WeightsEachPixelByItsAlpha) {
    // Three opaque red pixels and a transparent white one in every 2 x 2
    // block: alpha 0.75, and red without a tint of the white.
    Picture picture = filled(64, 64, 65535, 0, 0);
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 64; x += 2) set(picture, x, y, 65535, 65535, 65535, 0);
    const Bytes png = icon_test::png_of_16_bit_rgba(64, 64, picture.rgba);
    const IconPngImport imported = import_icon_png(png.data(), png.size(), fit);
    // With no pixel counted as approximated, the average has to be the standard red itself. The
    // colour check below could not show this alone, since a faintly tinted red would still be
    // matched to 12.
    EXPECT_EQ(imported.approximated, 0);
    EXPECT_EQ(imported_colours(picture, fit), std::vector<int>(icon_pixels, 12));
    // One opaque pixel of four: alpha 0.25, transparent.
    Picture sparse = filled(64, 64, 65535, 0, 0, 0);
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 64; x += 2) set(sparse, x, y, 65535, 0, 0, 65535);
    EXPECT_EQ(imported_colours(sparse, fit), std::vector<int>(icon_pixels, 16));
}

// The factor is exactly two, so each icon pixel lies inside one source pixel and no colours mix;
// icon pixel (x, y) shows source pixel (x / 2, y / 2).
TEST(FitPicture, EnlargesASmallDrawingByRepeatingItsPixels) {
    Picture small = filled(16, 16, 0, 0, 0);
    std::vector<int> expected;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Multiplying by 257 widens 8 bits to 16 exactly: 0x80 becomes 0x8080 and 255 becomes
            // 65535. The samples are thus still the standard colours and match without error.
            const std::uint8_t* rgb = standard_rgb[(x + 3 * y) % 16];
            set(small, x, y, std::uint16_t(rgb[0] * 257), std::uint16_t(rgb[1] * 257), std::uint16_t(rgb[2] * 257),
                65535);
        }
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) expected.push_back((x / 2 + 3 * (y / 2)) % 16);
    EXPECT_EQ(imported_colours(small, fit), expected);
}

// A standard colour leaves no error to spread, so the grey has to stay 8 throughout. The
// transparent pixel is white, far from the grey around it: if its colour entered the diffusion,
// its neighbours could change.
TEST(Dither, LeavesAStandardColourAsItIsAndMasksWhatIsTransparent) {
    Picture grey = filled(32, 32, 0x80 * 257, 0x80 * 257, 0x80 * 257);
    set(grey, 5, 5, 65535, 65535, 65535, 0);
    std::vector<int> expected(icon_pixels, 8);
    expected[5 * icon_size + 5] = 16;
    EXPECT_EQ(imported_colours(grey, fit_and_dither), expected);
}

// A grey ramp: without dithering each column takes one of the four greys;
// with it, each column's light (linear) comes within 6 per cent of the ramp's.
TEST(Dither, KeepsTheLightOfAGreyRampColumnByColumn) {
    Picture ramp = filled(32, 32, 0, 0, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The ramp runs from 0 in column 0 to 65535 in column 31, in steps of about 2114;
            // column 16 gets 33824.
            const auto level = std::uint16_t(x * 65535 / 31);
            set(ramp, x, y, level, level, level, 65535);
        }
    const std::vector<int> plain = imported_colours(ramp, fit);
    const std::vector<int> dithered = imported_colours(ramp, fit_and_dither);
    double worst_plain = 0, worst_dithered = 0;
    for (int x = 0; x < icon_size; ++x) {
        // A column is judged by the mean light of its 32 rows, so a dithered column may mix two or
        // more greys as long as the mixture is as light as the ramp there.
        const double wanted = linear_of(std::uint16_t(x * 65535 / 31));
        double plain_light = 0, dithered_light = 0;
        for (int y = 0; y < icon_size; ++y) {
            // Red stands for all three channels because a grey has them equal. The ramp is opaque,
            // so the 16 of a masked pixel is not looked up here.
            const auto light = [](int colour) {
                return double(linear_of(std::uint16_t(standard_rgb[colour][0] * 257)));
            };
            plain_light += light(plain[std::size_t(y * icon_size + x)]) / icon_size;
            dithered_light += light(dithered[std::size_t(y * icon_size + x)]) / icon_size;
        }
        worst_plain = std::max(worst_plain, std::abs(plain_light - wanted));
        worst_dithered = std::max(worst_dithered, std::abs(dithered_light - wanted));
    }
    // The first bound shows that plain matching really does stray on this ramp, so that a small
    // error below is the work of the dithering. The last one asks that dithering more than halve
    // the worst error.
    EXPECT_GT(worst_plain, 0.1);
    EXPECT_LT(worst_dithered, 0.06);
    EXPECT_LT(worst_dithered, worst_plain / 2);
}

} // namespace
