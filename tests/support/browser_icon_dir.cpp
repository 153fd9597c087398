/*
 * Builds icon files with predictable pictures inside a private directory. A seed goes through the
 * pixel formula into the global picture, the encoder turns that into bytes, and the directory
 * object writes them under its path. The object owns the directory from constructor to destructor,
 * so paths taken from it are good for its lifetime.
 */
#include "support/browser_icon_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "document/icon_format.h"

// For seed 1 at (2, 3) the sum is 6 + 15 + 7 + 6 = 34, and 34 % 16 gives colour 2.
EgaColour test_icon_pixel(int seed, int x, int y) {
    return static_cast<EgaColour>((x * 3 + y * 5 + seed * 7 + (x * y) % 11) % 16);
}

std::vector<std::uint8_t> test_icon_bytes(int seed) {
    // encode_icon takes no arguments and works from the globals, so both are copied here and put
    // back once the bytes are made.
    IconImage saved_image = icon_image;
    EditorState saved_editor = editor;
    reset_document_state();
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x)
            icon_image.pixels[pixel_index(x, y)] = test_icon_pixel(seed, x, y);
    auto bytes = encode_icon();
    icon_image = saved_image;
    editor = saved_editor;
    return {bytes.begin(), bytes.end()};
}

IconDirectory::IconDirectory() {
    char name[] = "/tmp/pxXXXXXX";
    // mkdtemp replaces the X's in place, which is why the name is a writable array.
    if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = name;
}

IconDirectory::~IconDirectory() {
    // The error_code overload reports a failed removal without throwing, as an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void IconDirectory::add_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path + "/" + name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + name);
}

void IconDirectory::add_icon(const std::string& name, int seed) {
    add_file(name, test_icon_bytes(seed));
}

void IconDirectory::add_numbered_icons(int count) {
    for (int n = 0; n < count; ++n) add_icon(numbered_icon_name(n) + ".ICO", n);
}

std::string IconDirectory::make_subdirectory(const std::string& name) {
    std::string sub = path + "/" + name;
    std::filesystem::create_directory(sub);
    return sub;
}

std::string numbered_icon_name(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "ICON%04d", number);
    return name;
}
