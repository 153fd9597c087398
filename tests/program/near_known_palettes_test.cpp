// Palettes that are palette A but for one entry, with masked pixels over that
// entry, in a 766-byte file and in a file of several images: under
// --transparency the check names no known palette and tells the masked
// pixels by the colour their entry is nearest to, and under --lenient
// --transparency F3 with nothing changed gives the file back byte for byte.
// Without options the check still names palette A, which compares entries
// 0..9 only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/icon.h"
#include "document/icon_layout.h"
#include "support/document_icon_bytes.h"
#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using namespace program_test;
using Bytes = std::vector<std::uint8_t>;

constexpr int masked_pixels = 16; // the first 16 of the bottom row

struct PaletteCase {
    const char* name;
    std::size_t entry;
    icon_test::Rgb colour;
    const char* mask_text; // what the masked pixels over the entry are
};

const PaletteCase palette_cases[] = {
    {"entry 13 black", 13, {0x00, 0x00, 0x00}, "16 pixels transparent, 0 inverse, 0 XOR"},
    // Off-white is nearest white: a desktop inverts the screen under it.
    {"entry 15 off-white", 15, {0xF0, 0xF0, 0xF0}, "0 pixels transparent, 16 inverse, 0 XOR"},
    {"entry 9 dark", 9, {0x20, 0x00, 0x00}, "16 pixels transparent, 0 inverse, 0 XOR"},
};

// The 766-byte file: the masked pixels over the case's entry, the rest of
// the picture opaque in other colours.
Bytes single_file(const PaletteCase& c) {
    icon_test::FilePalette palette = icon_test::known_palettes[0].rgb;
    palette[c.entry] = c.colour;
    icon_test::FileIndices indices{};
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint8_t>(i < masked_pixels ? c.entry : 1 + i / 7 % 8);
    Bytes file = icon_test::compose_icon_file(palette, indices);
    for (std::size_t i = 0; i < masked_pixels / 8; ++i) file[mask_offset + i] = 0xFF;
    return file;
}

// The same image in a file of several, beside a 16 x 16 one: the bytes after
// the 766-byte file's directory are its bitmap.
Bytes several_images_file(const PaletteCase& c) {
    const Bytes single = single_file(c);
    return icon_test::multi_icon_file({Bytes(single.begin() + 22, single.end()), icon_test::bitmap_image(16, 4, 7)});
}

std::string file_text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(NearKnownPalettes, NoKnownPaletteIsNamedAndAnUnchangedSaveGivesTheFileBack) {
    for (const PaletteCase& c : palette_cases) {
        for (const bool several : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (several ? ", several images" : ", 766 bytes"));
            ScratchDirectory folder;
            const Bytes file = several ? several_images_file(c) : single_file(c);
            folder.write("F.ICO", file_text(file));

            const auto check = run_plain(folder.path(), {"--check", "--transparency", "F.ICO"}, true);
            EXPECT_EQ(check.out.find("palette"), std::string::npos) << check.out;
            EXPECT_NE(check.out.find(std::string("mask in use: ") + c.mask_text), std::string::npos) << check.out;

            const auto plain = run_plain(folder.path(), {"--check", "F.ICO"}, true);
            if (!several) {
                EXPECT_EQ(plain.out.rfind("F.ICO: loads with palette A; --lenient: ", 0), 0u) << plain.out;
            }

            const auto saved = run_headless(folder.path(), {"--no-mouse", "--lenient", "--transparency", "F.ICO"},
                                            "key F3\nkey ESC\ntype q\n");
            EXPECT_EQ(saved.status, 0) << saved.err;
            EXPECT_EQ(folder.read("F.ICO"), file_text(file)) << "an unchanged save rewrote the file";
        }
    }
}

// Without --lenient no file is kept as read: the save writes palette A, each
// pixel in the colour it was shown in, the masked ones as they were masked.
TEST(NearKnownPalettes, WithTransparencyAloneTheSaveWritesTheNearestColoursInPaletteA) {
    for (const PaletteCase& c : palette_cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory folder;
        const Bytes file = single_file(c);
        folder.write("F.ICO", file_text(file));
        const auto saved = run_headless(folder.path(), {"--no-mouse", "--transparency", "F.ICO"},
                                        "key F3\nkey ESC\ntype q\n");
        EXPECT_EQ(saved.status, 0) << saved.err;
        const std::string text = folder.read("F.ICO");
        ASSERT_EQ(text.size(), icon_file_size);
        const Bytes written(text.begin(), text.end());
        const Bytes standard = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, {});
        EXPECT_TRUE(std::equal(written.begin(), written.begin() + image_offset, standard.begin()));
        const std::uint8_t shown_entry = c.entry == 15 ? 0xFF : 0x00; // white or black, in palette A
        for (std::size_t i = 0; i < masked_pixels / 2; ++i) EXPECT_EQ(written[image_offset + i], shown_entry);
        for (std::size_t i = masked_pixels / 2; i < icon_pixels / 2; ++i)
            EXPECT_EQ(written[image_offset + i], file[image_offset + i]) << "pixel byte " << i;
        EXPECT_TRUE(std::equal(written.begin() + mask_offset, written.end(), file.begin() + mask_offset));
    }
}

} // namespace
