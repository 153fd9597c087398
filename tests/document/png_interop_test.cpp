// Other tools read what the conversions write: the exported PNGs through
// ImageMagick, Pillow and icotool show the file's palette colour for every
// opaque pixel and full transparency for every masked one; the imported icons
// through icotool show the nearest colours and the transparency. Each reader
// that is not installed is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "document/icon_png.h"
#include "support/document_icon_bytes.h"
#include "support/document_png.h"
#include "support/document_tools.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

namespace fs = std::filesystem;
using icon_test::run_command;

std::string q(const std::string& path) { return icon_test::quoted(fs::path(path)); }

// The members are plain function pointers, which the lambdas below can fill because they capture
// nothing.
struct Reader {
    const char* name;
    bool (*present)();
    // The PNG's pixels as RGBA rows top first, through the tool; empty when it failed.
    std::string (*rgba)(const ScratchDirectory& folder, const std::string& png);
};

// The order of a directory listing is not fixed, so the folder should hold a single PNG; with none
// the result is an empty string.
std::string first_png_in(const std::string& directory) {
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().extension() == ".png") return entry.path().string();
    return "";
}

std::string rgba_of_png_file(const std::string& png) {
    const auto picture = icon_test::read_png(png);
    return std::string(picture.rgba.begin(), picture.rgba.end());
}

const Reader readers[] = {
    {"ImageMagick", icon_test::imagemagick_present,
     [](const ScratchDirectory& folder, const std::string& png) {
         // The raw file has no header, just four bytes a pixel, so a 32 x 32 picture gives 4096
         // bytes and the test can check the size. The depth of 8 keeps it to one byte a sample.
         const std::string raw = folder.file("magick.rgba");
         run_command("convert " + q(png) + " -depth 8 rgba:" + q(raw));
         return read_host_file(raw);
     }},
    {"Pillow", [] { return !icon_test::pillow_python().empty(); },
     [](const ScratchDirectory& folder, const std::string& png) {
         const std::string raw = folder.file("pillow.rgba");
         // After -c, argv[1] is the PNG and argv[2] the output file. Converting to RGBA applies
         // the palette and its transparency before the bytes are written.
         run_command(icon_test::pillow_python() + " -c 'import sys; from PIL import Image; "
                     "open(sys.argv[2], \"wb\").write(Image.open(sys.argv[1]).convert(\"RGBA\").tobytes())' " +
                     q(png) + " " + q(raw));
         return read_host_file(raw);
     }},
    // icotool reads PNGs only to make icons of them; its icon, taken apart again, shows what it read.
    {"icotool", [] { return icon_test::on_path("icotool"); },
     [](const ScratchDirectory& folder, const std::string& png) {
         const std::string icon = folder.file("icotool.ico");
         // The extracted PNG gets a folder of its own, so that first_png_in does not pick up the
         // exported PNG that lies in the parent folder.
         const std::string out = folder.make_subdirectory("icotool-out");
         run_command("icotool -c -o " + q(icon) + " " + q(png) + " && icotool -x -o " + q(out) +
                     " " + q(icon));
         return rgba_of_png_file(first_png_in(out));
     }},
};

class PngInterop : public ::testing::TestWithParam<Reader> {};

TEST_P(PngInterop, ExportedPngShowsPaletteColoursAndMaskedPixelsTransparent) {
    if (!GetParam().present()) GTEST_SKIP() << GetParam().name << " is not installed";
    // The fixed seed gives the same icon on every run, so a failure can be repeated.
    std::mt19937 random(99);
    std::uniform_int_distribution<int> byte(0, 255);
    icon_test::FileIndices indices{};
    for (auto& index : indices) index = std::uint8_t(byte(random) % 16);
    auto icon = icon_test::compose_icon_file(icon_test::known_palettes[4].rgb, indices);
    // Sixteen colours take half a byte a pixel, so 1024 pixels fill 512 bytes from offset 126 and
    // the mask begins at 638. Random bytes there mask about half of the pixels.
    for (std::size_t i = 638; i < icon.size(); ++i) icon[i] = std::uint8_t(byte(random));
    const IconPngExport exported = export_icon_png(icon.data(), icon.size());
    ScratchDirectory folder;
    folder.write("exported.png", std::string(exported.png.begin(), exported.png.end()));

    const std::string rgba = GetParam().rgba(folder, folder.file("exported.png"));
    // An empty string from a tool that failed stops the test here, before the indexing below.
    ASSERT_EQ(rgba.size(), std::size_t(icon_pixels) * 4);
    for (int y = 0; y < icon_size; ++y) {
        for (int x = 0; x < icon_size; ++x) {
            const int element = pixel_index(x, y);
            const bool masked = (icon[638 + std::size_t(element / 8)] >> (7 - element % 8) & 1) != 0;
            // An even element sits in the upper half of its byte and an odd one in the lower:
            // element 5 is the lower half of byte 126 + 2, and its mask bit is bit 2 of byte 638.
            const int index = (icon[126 + std::size_t(element / 2)] >> (element % 2 == 0 ? 4 : 0)) & 0x0F;
            const auto* pixel = reinterpret_cast<const std::uint8_t*>(&rgba[std::size_t((y * icon_size + x) * 4)]);
            if (masked) {
                ASSERT_EQ(pixel[3], 0) << x << "," << y;
                continue;
            }
            const auto& rgb = icon_test::known_palettes[4].rgb[std::size_t(index)];
            ASSERT_EQ((icon_test::Rgb{pixel[0], pixel[1], pixel[2]}), rgb) << x << "," << y;
            ASSERT_EQ(pixel[3], 255) << x << "," << y;
        }
    }
}

// The reader's name becomes part of the test's name, where GoogleTest takes letters, digits and
// underscores, so a new reader's name must have no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Readers, PngInterop, ::testing::ValuesIn(readers),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PngInteropIcotool, ImportedIconShowsTheNearestColoursAndTheTransparency) {
    if (!icon_test::on_path("icotool")) GTEST_SKIP() << "icotool is not installed";
    const auto& standard = icon_test::known_palettes[0].rgb;
    icon_test::RgbaPicture picture{icon_size, icon_size, {}};
    // Five shares no factor with 16, so a row runs through the sixteen colours twice, and i / 32
    // shifts the start by one from row to row. The XORs move red by at most 3 and blue by at most
    // 5, which leaves the same standard colour nearest. Alpha 20 is below 128, so that pixel is
    // masked.
    for (int i = 0; i < icon_pixels; ++i) {
        const auto& rgb = standard[std::size_t(i * 5 + i / 32) % 16];
        // A little off each standard colour, and every seventh pixel transparent.
        picture.rgba.insert(picture.rgba.end(), {std::uint8_t(rgb.red ^ 3), rgb.green, std::uint8_t(rgb.blue ^ 5),
                                                 std::uint8_t(i % 7 == 0 ? 20 : 255)});
    }
    const auto png = icon_test::png_of_kind(picture, {"RGBA", 6, 8, false});
    const IconPngImport imported = import_icon_png(png.data(), png.size());
    ASSERT_EQ(imported.outcome, PngImportOutcome::Approximated);
    ScratchDirectory folder;
    folder.write("imported.ico", std::string(imported.icon.begin(), imported.icon.end()));
    const std::string out = folder.make_subdirectory("out");
    const auto result = run_command("icotool -x -o " + q(out) + " " + q(folder.file("imported.ico")));
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string rgba = rgba_of_png_file(first_png_in(out));
    ASSERT_EQ(rgba.size(), std::size_t(icon_pixels) * 4);
    for (int i = 0; i < icon_pixels; ++i) {
        const auto* pixel = reinterpret_cast<const std::uint8_t*>(&rgba[std::size_t(i) * 4]);
        if (i % 7 == 0) {
            ASSERT_EQ(pixel[3], 0) << i;
            continue;
        }
        // The standard colour has to come out here, not the slightly shifted one that went into
        // the PNG.
        ASSERT_EQ((icon_test::Rgb{pixel[0], pixel[1], pixel[2]}), standard[std::size_t(i * 5 + i / 32) % 16]) << i;
        ASSERT_EQ(pixel[3], 255) << i;
    }
}

} // namespace
