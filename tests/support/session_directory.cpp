/*
 * Prepares a working directory with known files for tests of whole sessions, and records what it
 * holds afterwards. A SessionDirectory must exist first: it becomes the current directory, and the
 * seeding and snapshot functions use relative names. Good icons are generated from small formulas,
 * and the bad ones are made by damaging such an icon in one place.
 */
#include "support/session_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string session_base() {
    const char* base = std::getenv("TMPDIR");
    if (base != nullptr && *base != 0) return base;
    // Creating files in a directory needs both write and search permission.
    if (access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return "/tmp";
}

EgaColour test_picture_pixel(int picture, int x, int y) {
    switch (picture) {
    case 0:
        return static_cast<EgaColour>((x + y) & 15);
    case 1:
        // x from 0 to 31 gives colours 0 to 15 in vertical stripes two pixels wide.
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
    std::string odd = session_icon_bytes(3, variant_a);
    odd[70] = '\x55';
    write_host_file("ODD.ICO", odd);
    // Cuts the file to at most 765 bytes.
    write_host_file("SHORT.ICO", session_icon_bytes(0, variant_a).substr(0, 765));
    std::string header = session_icon_bytes(1, variant_a);
    // Byte 2 is the low byte of the header's type field, which is 1 for an icon.
    header[2] = '\x07';
    write_host_file("HEADER.ICO", header);
    write_host_file("NOTE.TXT", "not an icon\r\n");
    // A directory under an icon's name, for code that goes by the extension.
    fs::create_directory("X.ICO");
}

// Replaces QUILT.ICO, so it has to run after seed_session_files.
void seed_masked_session_file() {
    std::string quilt = session_icon_bytes(3, variant_a);
    for (std::size_t i = mask_offset; i < icon_file_size; ++i)
        quilt[i] = static_cast<char>(i % 3 == 0 ? 0xF0 : 0x0F * (i % 2));
    write_host_file("QUILT.ICO", quilt);
}

TreeSnapshot snapshot_tree() {
    TreeSnapshot tree;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        const std::string name = entry.path().lexically_relative(".").string();
        // Asked first because the other two tests follow links and would report the target's type.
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
