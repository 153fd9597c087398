/*
 * Fills the current directory with the icons and pictures a session works on, and records a
 * directory tree for comparison. The icons are computed pictures passed through the encoder, and
 * the damaged ones are those bytes altered or cut short. Names are relative, so a SessionDirectory
 * must be alive before seeding. seed_masked_session_file comes after seed_session_files, since it
 * replaces the QUILT.ICO written there. Snapshots taken before and after a run show what it
 * changed.
 */
#include "support/session_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "document/icon_png.h"
#include "platform/png/png_bytes.h"
#include "support/document_icon_bytes.h"
#include "support/icon_scratch.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace fs = std::filesystem;

namespace {

std::string session_base() {
    const char* base = std::getenv("TMPDIR");
    if (base != nullptr && *base != 0) return base;
    // Making a directory inside another needs both write and search permission, hence both flags.
    if (access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return "/tmp";
}

// Pixel (10, 9) is 19 & 15 = 3 in picture 0, 5 in picture 1 and 90 & 15 = 10 in picture 2. Any
// other number draws both diagonals in 15 on a ground of 1.
EgaColour test_picture_pixel(int picture, int x, int y) {
    switch (picture) {
    case 0:
        return static_cast<EgaColour>((x + y) & 15);
    case 1:
        return static_cast<EgaColour>(x / 2);
    case 2:
        return static_cast<EgaColour>((x * y) & 15);
    default:
        return static_cast<EgaColour>(x == y || x == 31 - y ? 15 : 1);
    }
}

} // namespace

SessionDirectory::SessionDirectory()
    : ScratchDirectory(ScratchUse::AsCurrentDirectory, session_base()) {}

std::string session_icon_bytes(int picture, const PaletteVariant& variant) {
    IconImage image{};
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x)
            image.pixels[pixel_index(x, y)] = test_picture_pixel(picture, x, y);
    return encoded_icon(image, variant);
}

void seed_session_files() {
    write_host_file("ONE.ICO", session_icon_bytes(0, variant_a));
    write_host_file("TWO.ICO", session_icon_bytes(1, variant_b));
    write_host_file("THREE.ICO", session_icon_bytes(2, variant_a));
    write_host_file("QUILT.ICO", session_icon_bytes(3, variant_a));
    // The ICO headers take 6 + 16 + 40 = 62 bytes, so byte 70 is the first byte of the third
    // palette entry; the picture itself is untouched.
    std::string odd = session_icon_bytes(3, variant_a);
    odd[70] = '\x55';
    write_host_file("ODD.ICO", odd);
    write_host_file("SHORT.ICO", session_icon_bytes(0, variant_a).substr(0, 765));
    std::string header = session_icon_bytes(1, variant_a);
    // Byte 2 begins the type field of an ICO header, where 1 means icon and 2 cursor; 7 is
    // neither.
    header[2] = '\x07';
    write_host_file("HEADER.ICO", header);
    write_host_file("NOTE.TXT", "not an icon\r\n");
    fs::create_directory("X.ICO");
}

void seed_masked_session_file() {
    std::string quilt = session_icon_bytes(3, variant_a);
    // The pattern repeats every six bytes: from an i divisible by 6 it runs F0, 0F, 00, F0, 00,
    // 0F. The picture before the mask stays as encoded.
    for (std::size_t i = mask_offset; i < icon_file_size; ++i)
        quilt[i] = static_cast<char>(i % 3 == 0 ? 0xF0 : 0x0F * (i % 2));
    write_host_file("QUILT.ICO", quilt);
    // Three 16-colour images of 16 x 16 and 32 x 32 and an 8-bit view, for Alt+N.
    const icon_test::Bytes multi = icon_test::multi_icon_file(
        {icon_test::standard_bitmap_image(16, 1), icon_test::standard_bitmap_image(32, 2),
         icon_test::bitmap_image(32, 8, 3), icon_test::standard_bitmap_image(16, 4)});
    write_host_file("MULTI.ICO", std::string(multi.begin(), multi.end()));
}

namespace {

// A palette PNG of `width` x 32 pixels, pixel i in colour i % 8 of `palette`.
void write_indexed_png(const char* name, std::uint32_t width, const PngColour (&palette)[8]) {
    std::vector<std::uint8_t> indices(width * 32);
    // With a width that is a multiple of 8, as 32 and 40 are, i % 8 equals the column % 8, which
    // gives vertical stripes.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = std::uint8_t(i % 8);
    std::vector<std::uint8_t> png;
    encode_indexed_png({width, 32, indices.data(), palette, 8, nullptr}, png);
    write_host_file(name, std::string(png.begin(), png.end()));
}

} // namespace

void seed_session_pictures() {
    const std::string one = session_icon_bytes(0, variant_a);
    const IconPngExport exported =
        export_icon_png(reinterpret_cast<const std::uint8_t*>(one.data()), one.size());
    write_host_file("PIC.PNG", std::string(exported.png.begin(), exported.png.end()));
    const PngColour off_colours[8] = {{200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255},
                                      {120, 120, 0, 255}, {0, 120, 120, 255}, {120, 0, 120, 255},
                                      {240, 240, 200, 255}, {10, 10, 10, 100}};
    write_indexed_png("NEAR.PNG", 32, off_colours);
    write_indexed_png("WIDE.PNG", 40, off_colours);
}

TreeSnapshot snapshot_tree() {
    TreeSnapshot tree;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        const std::string name = entry.path().lexically_relative(".").string();
        // Links are tested first because is_regular_file and is_directory follow them; the
        // iterator does not enter linked directories by default.
        if (entry.is_symlink())
            tree[name] = {'o', {}};
        else if (entry.is_regular_file())
            tree[name] = {'f', read_host_file(name)};
        else if (entry.is_directory())
            tree[name] = {'d', {}};
        else
            tree[name] = {'o', {}};
    }
    return tree;
}
