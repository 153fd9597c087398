/*
 * Makes a known picture and the file bytes it encodes to, and gives tests a scratch directory to
 * work in. The encoder takes its picture and palette variant from globals, so icon_file_bytes
 * swaps its arguments in for the call and restores the old values afterwards.
 */
#include "support/editsave_icons.h"

#include <climits>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

#include "support/files_temp_dir.h"

IconImage patterned_image() {
    IconImage image{};
    // Pixel (2, 1) gets (6 + 5 + 2) % 16 = 13.
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x)
            image.pixels[pixel_index(x, y)] = static_cast<EgaColour>((3 * x + 5 * y + x * y) % 16);
    return image;
}

std::string icon_file_bytes(const IconImage& image, const PaletteVariant& variant) {
    const IconImage kept_image = icon_image;
    const PaletteVariant* kept_variant = editor.current_variant;
    icon_image = image;
    editor.current_variant = &variant;
    const auto bytes = encode_icon();
    icon_image = kept_image;
    editor.current_variant = kept_variant;
    return {bytes.begin(), bytes.end()};
}

bool same_image(const IconImage& a, const IconImage& b) {
    return std::memcmp(a.pixels, b.pixels, sizeof a.pixels) == 0;
}

ScratchDirectory::ScratchDirectory() : path_(make_temp_dir()) {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) throw std::runtime_error("getcwd failed");
    previous_ = here;
    if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
}

ScratchDirectory::~ScratchDirectory() {
    // The process has to leave the directory before it is deleted, or it would be left without a
    // valid current directory.
    const int returned = chdir(previous_.c_str());
    (void)returned;
    remove_tree(path_);
}
