// Icons to PNG and back: the exported form must give back every byte of the
// file, look right to any other PNG reader, and the import must refuse what
// is no usable picture and match everything else to the standard colours.
#include <gtest/gtest.h>

#include <cmath>

#include <png.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "document/icon_png.h"
#include "platform/png/png_bytes.h"
#include "support/document_icon_bytes.h"
#include "support/document_png.h"

using namespace pixolant;

namespace {

using Bytes = std::vector<std::uint8_t>;
using icon_test::FilePalette;

// Sparse leaves most mask bytes at zero and sets a single bit in the others, so a few masked
// pixels stand among many plain ones.
enum class MaskKind { None, All, Random, Sparse };

// Any 766-byte file loading accepts: a known palette or a random one (entry 0
// black and entry 1 without blue, as the header asks), random pixels, a mask,
// and now and then reserved palette bytes that are not zero.
Bytes random_icon(std::mt19937& random, std::size_t palette_choice, MaskKind mask) {
    // All choices draw from the caller's one generator. An added or removed draw changes every
    // icon that follows in the same test.
    std::uniform_int_distribution<int> byte(0, 255);
    FilePalette palette{};
    // Numbers 0 to 4 choose a known palette, and anything above gives a random one.
    if (palette_choice < icon_test::known_palettes.size()) {
        palette = icon_test::known_palettes[palette_choice].rgb;
    } else {
        // Starts at 1 because entry 0 must stay black. Entry 0 and the blue byte of entry 1 belong
        // to the 67 header bytes, and other values there would get the file refused.
        for (std::size_t i = 1; i < 16; ++i)
            palette[i] = {std::uint8_t(byte(random)), std::uint8_t(byte(random)),
                          i == 1 ? std::uint8_t{0} : std::uint8_t(byte(random))};
    }
    icon_test::FileIndices indices{};
    // 256 is a multiple of 16, so each index is equally likely.
    for (auto& index : indices) index = std::uint8_t(byte(random) % 16);
    Bytes file = icon_test::compose_icon_file(palette, indices);
    for (std::size_t i = 638; i < file.size(); ++i) {
        switch (mask) {
        case MaskKind::None: break;
        case MaskKind::All: file[i] = 0xFF; break;
        case MaskKind::Random: file[i] = std::uint8_t(byte(random)); break;
        // The first draw picks about one byte in sixteen (16 of 256), and the second picks which
        // of its eight bits to set.
        case MaskKind::Sparse: file[i] = std::uint8_t(byte(random) < 16 ? 1u << (byte(random) % 8) : 0u); break;
        }
    }
    // Past the bytes the known palettes are told by, so that the file keeps its palette.
    if (byte(random) < 32)
        for (std::size_t entry = 10; entry < 16; ++entry) file[62 + 4 * entry + 3] = std::uint8_t(byte(random));
    return file;
}

Bytes exported_png(const Bytes& icon) {
    const IconPngExport exported = export_icon_png(icon.data(), icon.size());
    // Random palettes load as unrecognised, so both successful outcomes are accepted.
    EXPECT_TRUE(exported.outcome == DecodeOutcome::Loaded || exported.outcome == DecodeOutcome::LoadedUnrecognised);
    return exported.png;
}

// The expected outcome is checked here, but the bytes are returned either way, so a wrong outcome
// does not end the calling test.
Bytes imported_icon(const Bytes& png, PngImportOutcome expected) {
    const IconPngImport imported = import_icon_png(png.data(), png.size());
    EXPECT_EQ(imported.outcome, expected) << imported.reason;
    return Bytes(imported.icon.begin(), imported.icon.end());
}

bool mask_bit(const Bytes& icon, int x, int y) {
    const int element = pixel_index(x, y);
    // Pixels are numbered from the bottom row, and the highest bit comes first: pixel 9 is bit 6
    // of byte 639. A row of 32 pixels fills four whole bytes, so there is no padding to skip.
    return (icon[638 + std::size_t(element / 8)] >> (7 - element % 8) & 1) != 0;
}

int file_index(const Bytes& icon, int x, int y) {
    const int element = pixel_index(x, y);
    const std::uint8_t packed = icon[126 + std::size_t(element / 2)];
    // Even pixels sit in the high four bits: pixels 4 and 5 share byte 128, with 4 high and 5 low.
    return element % 2 == 0 ? packed >> 4 : packed & 0x0F;
}

icon_test::Rgb file_colour(const Bytes& icon, int index) {
    const std::size_t entry = 62 + 4 * std::size_t(index);
    // Entries are stored blue, green, red and are returned as red, green, blue. Entry 9 starts at
    // 98, so its red is byte 100.
    return {icon[entry + 2], icon[entry + 1], icon[entry]};
}

// Every icon whose palette loads as the PNG shows it: the five known ones,
// and under the lenient rules on both sides an order of the standard colours.
TEST(IconPngRoundTrip, GeneratedIconsComeBackByteForByte) {
    std::mt19937 random(1616);
    const MaskKind masks[] = {MaskKind::None, MaskKind::All, MaskKind::Random, MaskKind::Sparse};
    int exact = 0, total = 0;
    for (int n = 0; n < 1200; ++n) {
        const std::size_t palette_choice = std::size_t(n) % 6; // A..E, and the Windows order
        // The mask kind changes after every six icons, so 24 icons cover each pairing of palette
        // and mask once, and 1200 cover it 50 times.
        Bytes icon = random_icon(random, palette_choice, masks[(n / 6) % 4]);
        const bool lenient = palette_choice == 5;
        if (lenient) {
            const Bytes ordered = icon_test::compose_icon_file(icon_test::windows_order(), {});
            // Replaces the random palette with the standard colours in another order, all 64 bytes
            // of it, while pixels and mask stay random.
            std::copy(ordered.begin() + 62, ordered.begin() + 126, icon.begin() + 62);
        }
        const DecodeRules rules = lenient ? lenient_rules : strict_rules;
        const IconPngExport exported = export_icon_png(icon.data(), icon.size(), rules);
        ASSERT_TRUE(icon_was_decoded(exported.outcome)) << n;
        // The import gets the same rules as the export, because both sides must agree on which
        // palettes an icon may carry.
        const IconPngImport imported = import_icon_png(exported.png.data(), exported.png.size(), {rules});
        ASSERT_EQ(imported.outcome, PngImportOutcome::Exact) << n;
        ++total;
        // A changed icon is reported without stopping, so the recorded total covers the whole run.
        if (Bytes(imported.icon.begin(), imported.icon.end()) == icon) ++exact;
        else ADD_FAILURE() << "icon " << n << " palette " << palette_choice << " changed";
    }
    RecordProperty("byte_identical", std::to_string(exact) + " of " + std::to_string(total));
    EXPECT_EQ(exact, total);
}

// Read with libpng's simplified reader, which knows nothing of icons.
TEST(IconPngExport, AnyReaderSeesTheFilesColoursAndTransparentMaskedPixels) {
    std::mt19937 random(77);
    for (std::size_t palette_choice = 0; palette_choice < 6; ++palette_choice) {
        for (MaskKind mask : {MaskKind::None, MaskKind::Random}) {
            SCOPED_TRACE(palette_choice);
            const Bytes icon = random_icon(random, palette_choice, mask);
            const auto picture = icon_test::read_png_bytes(exported_png(icon));
            ASSERT_EQ(picture.width, icon_size);
            ASSERT_EQ(picture.height, icon_size);
            for (int y = 0; y < icon_size; ++y) {
                for (int x = 0; x < icon_size; ++x) {
                    const std::uint8_t* pixel = &picture.rgba[std::size_t((y * icon_size + x) * 4)];
                    // Only the alpha of a masked pixel is checked, since an ordinary viewer shows
                    // nothing of its colour.
                    if (mask_bit(icon, x, y)) {
                        ASSERT_EQ(pixel[3], 0) << x << "," << y;
                        continue;
                    }
                    ASSERT_EQ(pixel[3], 255) << x << "," << y;
                    // Follows the file's own index and palette bytes rather than any known table,
                    // so it holds for random palettes as well.
                    ASSERT_EQ((icon_test::Rgb{pixel[0], pixel[1], pixel[2]}), file_colour(icon, file_index(icon, x, y)))
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(IconPngExport, PaletteKeepsTheFilesOrderAndGainsTransparentCopiesOnlyForAMask) {
    std::mt19937 random(5);
    for (MaskKind mask : {MaskKind::None, MaskKind::Sparse}) {
        const Bytes icon = random_icon(random, 5, mask);
        DecodedPng png;
        const Bytes file = exported_png(icon);
        ASSERT_EQ(decode_png(file.data(), file.size(), icon_pixels, nullptr, png).outcome, PngDecodeOutcome::Decoded);
        ASSERT_TRUE(png.indexed);
        // With a mask the sixteen colours appear twice, opaque at 0 to 15 and transparent at 16 to
        // 31. A masked pixel can thus keep its colour index. This relies on the seed giving the
        // sparse mask at least one set bit.
        ASSERT_EQ(png.palette.size(), mask == MaskKind::None ? 16u : 32u);
        for (std::size_t i = 0; i < png.palette.size(); ++i) {
            const auto rgb = file_colour(icon, int(i % 16));
            EXPECT_EQ(png.palette[i], (PngColour{rgb.red, rgb.green, rgb.blue, std::uint8_t(i < 16 ? 255 : 0)})) << i;
        }
    }
}

// "Inverse" pixels (mask over colour 15) and masked black must come back as
// themselves, not as transparency.
TEST(IconPngExport, InversePixelsKeepColourAndMask) {
    // Three cases side by side: masked white, masked black and, at pixel 2, unmasked white, which
    // must not be confused with the first.
    icon_test::FileIndices indices{};
    indices[0] = 15;
    indices[1] = 0;
    indices[2] = 15;
    Bytes icon = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, indices);
    icon[638] = 0xC0; // the first two pixels of the bottom row masked
    EXPECT_EQ(imported_icon(exported_png(icon), PngImportOutcome::Exact), icon);
}

TEST(IconPngExport, ReservedPaletteBytesTravelInTheirOwnChunkOnlyWhenSet) {
    const auto palette = icon_test::known_palettes[0].rgb;
    Bytes icon = icon_test::compose_icon_file(palette, icon_test::all_indices_pattern());
    const std::string chunk = icon_reserved_chunk;
    Bytes plain = exported_png(icon);
    // The chunk name is searched for in the raw bytes of the PNG; all reserved bytes are zero
    // here, so it must be absent.
    EXPECT_EQ(std::search(plain.begin(), plain.end(), chunk.begin(), chunk.end()), plain.end());
    // The last byte of entry 9, at offset 101. It lies beyond the bytes that identify a palette,
    // so the icon still counts as palette A.
    icon[62 + 4 * 9 + 3] = 0x5A;
    const Bytes with_chunk = exported_png(icon);
    EXPECT_NE(std::search(with_chunk.begin(), with_chunk.end(), chunk.begin(), chunk.end()), with_chunk.end());
    EXPECT_EQ(imported_icon(with_chunk, PngImportOutcome::Exact), icon);
}


TEST(IconPngExport, FilesLoadingRefusesGiveNoPng) {
    const Bytes good = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, {});
    Bytes bad_header = good;
    bad_header[30] = 32; // bitmap height
    Bytes tolerated = good;
    // The field is little endian, so 00 02 reads as 0x0200, which is 512.
    tolerated[42] = 0x00; // bitmap image size 512: drawing does not use it
    tolerated[43] = 0x02;
    struct Case {
        const char* name;
        Bytes bytes;
        DecodeRules rules;
        DecodeOutcome outcome;
    };
    // The tolerated field appears here only under the strict rules. The same bytes must load under
    // the lenient ones, as checked after the loop.
    const Case cases[] = {
        {"765 bytes", Bytes(good.begin(), good.end() - 1), strict_rules, DecodeOutcome::WrongSize},
        {"767 bytes", [&] { Bytes b = good; b.push_back(0); return b; }(), strict_rules, DecodeOutcome::WrongSize},
        {"header", bad_header, strict_rules, DecodeOutcome::HeaderBad},
        {"header, lenient", bad_header, lenient_rules, DecodeOutcome::HeaderBad},
        {"tolerated field, strict", tolerated, strict_rules, DecodeOutcome::HeaderBad},
    };
    for (const Case& c : cases) {
        const IconPngExport exported = export_icon_png(c.bytes.data(), c.bytes.size(), c.rules);
        EXPECT_EQ(exported.outcome, c.outcome) << c.name;
        // A refusal must not hand out a partly built PNG.
        EXPECT_TRUE(exported.png.empty()) << c.name;
    }
    const IconPngExport lenient = export_icon_png(tolerated.data(), tolerated.size(), lenient_rules);
    EXPECT_EQ(lenient.outcome, DecodeOutcome::Loaded);
    EXPECT_FALSE(lenient.png.empty());
}

// A picture in the standard colours with a transparent corner.
icon_test::RgbaPicture standard_picture(int width, int height, bool grey) {
    const auto& standard = icon_test::known_palettes[0].rgb;
    // The indices of black, the two greys and white. A greyscale PNG has no other colours, so a
    // coloured picture could not come back unchanged.
    const std::size_t greys[] = {0, 7, 8, 15};
    icon_test::RgbaPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Since 3 and 16 share no factor, each run of sixteen pixels along a row goes through
            // all sixteen colours.
            const auto& rgb = standard[grey ? greys[std::size_t(x + y) % 4] : std::size_t(x * 3 + y) % 16];
            // The transparent area is the 4 x 4 block at the top left.
            const std::uint8_t alpha = x < 4 && y < 4 ? 0 : 255;
            picture.rgba.insert(picture.rgba.end(), {rgb.red, rgb.green, rgb.blue, alpha});
        }
    }
    return picture;
}

TEST(IconPngImport, EveryKindOfPngConvertsWithItsColoursAndTransparency) {
    const icon_test::PngKind kinds[] = {
        {"interlaced RGBA", PNG_COLOR_TYPE_RGBA, 8, true},
        {"16-bit RGBA", PNG_COLOR_TYPE_RGBA, 16, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
        {"16-bit grey, interlaced", PNG_COLOR_TYPE_GRAY, 16, true},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"RGB without alpha", PNG_COLOR_TYPE_RGB, 8, false},
        {"16-bit RGB", PNG_COLOR_TYPE_RGB, 16, false},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const bool grey = (kind.colour_type & PNG_COLOR_MASK_COLOR) == 0;
        const bool alpha = (kind.colour_type & PNG_COLOR_MASK_ALPHA) != 0;
        const auto picture = standard_picture(icon_size, icon_size, grey);
        const Bytes png = icon_test::png_of_kind(picture, kind);
        const IconPngImport imported = import_icon_png(png.data(), png.size());
        // Approximated names the way of conversion, used for any PNG that is not the exported
        // form. The count of changed pixels is still 0, because every colour was a standard one.
        ASSERT_EQ(imported.outcome, PngImportOutcome::Approximated) << imported.reason;
        EXPECT_EQ(imported.approximated, 0);
        const Bytes icon(imported.icon.begin(), imported.icon.end());
        EXPECT_EQ(decode_icon_bytes(icon.data(), icon.size()).outcome, DecodeOutcome::Loaded);
        for (int y = 0; y < icon_size; ++y) {
            for (int x = 0; x < icon_size; ++x) {
                const std::uint8_t* pixel = &picture.rgba[std::size_t((y * icon_size + x) * 4)];
                // In kinds without alpha the corner is opaque and must keep its colours.
                const bool transparent = alpha && pixel[3] == 0;
                ASSERT_EQ(mask_bit(icon, x, y), transparent) << x << "," << y;
                // Transparent pixels become masked black, which leaves what lies behind them
                // unchanged when the icon is drawn.
                const auto expected = transparent ? icon_test::Rgb{0, 0, 0} : icon_test::Rgb{pixel[0], pixel[1], pixel[2]};
                ASSERT_EQ(file_colour(icon, file_index(icon, x, y)), expected) << x << "," << y;
            }
        }
    }
}

// The colour one pixel of the given RGBA becomes, and what the import says.
struct OnePixel {
    const char* name;
    PngColour colour;
    EgaColour expected;
    bool masked;
    int approximated;
    // Kept as a whole squared number so that the cases can be written exactly; the root is taken
    // only for the comparison.
    unsigned largest_distance_sq;
};

TEST(IconPngImport, NearestStandardColourWithTiesToTheLowerNumber) {
    // Near dark blue differs from 0, 0, 0x80 by 16, 8 and 16, so the square is 256 + 64 + 256 =
    // 576 and the distance 24. Red 0x40 is 64 away from both black 0 and dark red 4, and the lower
    // number wins. 0xA0 lies 32 from both greys in each channel, giving 3072, and 7 wins over 8.
    const OnePixel cases[] = {
        {"exact light red", {0xFF, 0, 0, 255}, 12, false, 0, 0},
        {"near dark blue", {0x10, 0x08, 0x70, 255}, 1, false, 1, 0x10 * 0x10 + 8 * 8 + 0x10 * 0x10},
        {"tie black and dark red", {0x40, 0, 0, 255}, 0, false, 1, 0x40 * 0x40},
        {"tie dark grey and light grey", {0xA0, 0xA0, 0xA0, 255}, 7, false, 1, 3 * 0x20 * 0x20},
        {"alpha 127 is transparent", {0xFF, 0xFF, 0xFF, 127}, 0, true, 0, 0},
        {"alpha 128 is opaque", {0xFF, 0xFF, 0xFF, 128}, 15, false, 0, 0},
    };
    for (const OnePixel& c : cases) {
        SCOPED_TRACE(c.name);
        icon_test::RgbaPicture picture{icon_size, icon_size, {}};
        for (int i = 0; i < icon_pixels; ++i) picture.rgba.insert(picture.rgba.end(), {0, 0, 0, 255});
        std::copy(&c.colour.red, &c.colour.red + 4, picture.rgba.begin()); // top-left pixel
        // The pixel becomes exact light red, so it adds nothing to the count or to the largest
        // distance.
        picture.rgba[4] = 0xFF; // a second pixel in a colour of its own keeps this from being one colour
        const Bytes png = icon_test::png_of_kind(picture, {"RGBA", PNG_COLOR_TYPE_RGBA, 8, false});
        const IconPngImport imported = import_icon_png(png.data(), png.size());
        ASSERT_EQ(imported.outcome, PngImportOutcome::Approximated);
        const Bytes icon(imported.icon.begin(), imported.icon.end());
        const auto decoded = decode_icon_bytes(icon.data(), icon.size());
        EXPECT_EQ(decoded.image.pixels[pixel_index(0, 0)], c.expected);
        EXPECT_EQ(mask_bit(icon, 0, 0), c.masked);
        EXPECT_EQ(imported.approximated, c.approximated);
        // The import reports a rounded floating-point root, hence the small tolerance.
        EXPECT_NEAR(imported.largest_distance, std::sqrt(double(c.largest_distance_sq)), 1e-9);
    }
}

// An exported PNG whose palette was edited into one the header cannot hold
// is a picture like any other: the icon written must still load.
TEST(IconPngImport, ExportedFormWithAColouredEntryZeroIsMatchedToTheStandardColours) {
    const Bytes icon = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern());
    Bytes png = exported_png(icon);
    DecodedPng decoded;
    ASSERT_EQ(decode_png(png.data(), png.size(), icon_pixels, nullptr, decoded).outcome, PngDecodeOutcome::Decoded);
    // The icon header fixes entry 0 as black, so a palette that starts with dark grey cannot be
    // stored as it is.
    decoded.palette[0] = {0x10, 0x10, 0x10, 0xFF};
    // Holds pointers into the decoded picture, which must stay unchanged until the encoding below
    // is done.
    const IndexedPicture edited{icon_size, icon_size, decoded.indices.data(), decoded.palette.data(),
                                decoded.palette.size(), nullptr};
    ASSERT_TRUE(encode_indexed_png(edited, png));
    const Bytes back = imported_icon(png, PngImportOutcome::Approximated);
    EXPECT_EQ(decode_icon_bytes(back.data(), back.size()).outcome, DecodeOutcome::Loaded);
}

// Takes the bytes by value, so the caller's good file stays intact for the other cases.
Bytes with_byte_changed(Bytes bytes, std::size_t offset) {
    bytes[offset] ^= 0x01;
    return bytes;
}

TEST(IconPngImport, RefusesWhatIsNoUsable32By32Png) {
    const Bytes good = exported_png(icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, {}));
    const auto cut = [&](std::size_t keep) { return Bytes(good.begin(), good.begin() + long(keep)); };
    const std::string text = "this is a text file, renamed\n";
    struct Case {
        std::string name;
        Bytes png;
        std::string reason;
    };
    // The PNG signature takes 8 bytes, a chunk's length and type another 8, and the IHDR data 13,
    // so offset 29 is the first byte of its CRC. The closing IEND chunk is 12 bytes long, so the
    // byte just before it is the last one of the IDAT CRC.
    std::vector<Case> cases = {
        {"16 x 16", icon_test::png_of_kind(standard_picture(16, 16, false), {"", PNG_COLOR_TYPE_RGBA, 8, false}),
         "not 32 x 32 (16 x 16)"},
        {"33 x 32", icon_test::png_of_kind(standard_picture(33, 32, false), {"", PNG_COLOR_TYPE_RGBA, 8, false}),
         "not 32 x 32 (33 x 32)"},
        {"1 x 1", icon_test::png_of_kind(standard_picture(1, 1, false), {"", PNG_COLOR_TYPE_RGB, 8, false}),
         "not 32 x 32 (1 x 1)"},
        {"text", Bytes(text.begin(), text.end()), "not a PNG"},
        {"empty", {}, "not a PNG"},
        {"no IEND", cut(good.size() - 12), "damaged PNG (cut short)"},
        {"IHDR CRC", with_byte_changed(good, 8 + 8 + 13), "damaged PNG (IHDR: CRC error)"},
        {"IDAT CRC", with_byte_changed(good, good.size() - 12 - 1), "damaged PNG (IDAT: CRC error)"},
    };
    // The cuts fall after the signature (8), inside IHDR (20), right after it (33), in the middle,
    // one byte into the IDAT CRC and inside IEND. Each must be told as cut short and not as a CRC
    // error.
    for (std::size_t keep : {std::size_t{8}, std::size_t{20}, std::size_t{33}, good.size() / 2, good.size() - 13,
                             good.size() - 1})
        cases.push_back({"cut at " + std::to_string(keep), cut(keep), "damaged PNG (cut short)"});
    for (const Case& c : cases) {
        const IconPngImport imported = import_icon_png(c.png.data(), c.png.size());
        EXPECT_EQ(imported.outcome, PngImportOutcome::Refused) << c.name;
        // The full text is compared, so rewording a reason in the import means changing it here
        // too.
        EXPECT_EQ(imported.reason, c.reason) << c.name;
    }
}

} // namespace
