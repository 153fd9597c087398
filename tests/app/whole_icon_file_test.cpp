// Files of several images under --lenient: the 4-bit 32 x 32 image opens as a
// file of one image would, a save writes the whole file back with only that
// image's palette, pixels and mask rewritten, and files without such an image
// are refused with one short message. Without --lenient nothing changes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/load_save.h"
#include "app/program_state.h"
#include "document/icon_files.h"
#include "document/image_making.h"
#include "document/icon_whole_file.h"
#include "platform/devices/display.h"
#include "platform/dos_files/file_faults.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"
#include "support/document_icon_bytes.h"
#include "support/editsave_icons.h"
#include "support/editsave_screen.h"
#include "support/icon_scratch.h"
#include "support/multi_icon_bytes.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

using icon_test::bitmap_image;
using icon_test::Bytes;
using icon_test::multi_icon_file;

// Bytes in the header at the start of a bitmap image; the palette follows it directly.
constexpr std::size_t bitmap_header = 40;

// The 4-bit 32 x 32 image of a file of several that holds what `single`, a
// 766-byte file, holds from its palette on.
Bytes image_of_single(const Bytes& single) {
    // The 744 bytes are 40 of header, 64 of palette, 512 of pixels and 128 of mask. The single
    // file has 766 - 744 = 22 bytes of directory before the same layout, so its last 704 bytes
    // fill everything after the header.
    Bytes image = bitmap_image(32, 4, 0);
    std::copy(single.begin() + static_cast<std::ptrdiff_t>(palette_offset), single.end(),
              image.begin() + bitmap_header);
    return image;
}

// The default mask byte is not zero, so a save that drops the mask can be told from one that keeps
// it.
Bytes single_file(std::uint8_t mask_byte = 0x5A) {
    return icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern(),
                                        mask_byte);
}

std::string text_of(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes bytes_of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class WholeIconFileTest : public ::testing::Test {
  protected:
    // The scratch directory is the current one, so the tests can load, save and truncate by bare
    // file names.
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};

    void SetUp() override {
        reset_program_state(false);
        reset_test_document();
        load_rules = lenient_rules;
        ASSERT_EQ(set_up_screen(), 16);
    }
    void TearDown() override {
        load_rules = strict_rules;
        reset_file_faults();
    }
    static void name(const char* file_name) { std::strcpy(editor.FileName, file_name); }
    // The usual layout: a 16 x 16 image first, the 32 x 32 one, a 48 x 48 32-bit one.
    static Bytes usual_file(const Bytes& single) {
        return multi_icon_file({bitmap_image(16, 4, 1), image_of_single(single), bitmap_image(48, 32, 2)}, 2, 3);
    }
    static std::size_t edited_at(const Bytes& file) { return icon_test::get_le(file, icon_test::entry_at(1) + 12, 4); }
};

TEST_F(WholeIconFileTest, OpensThe32x32ImageAsAFileOfOneImage) {
    const Bytes single = single_file();
    scratch.write("MULTI.ICO", text_of(usual_file(single)));
    name("MULTI.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    const DecodedIcon expected = decode_icon_bytes(single.data(), single.size(), lenient_rules);
    EXPECT_TRUE(same_image(test_picture(), expected.image));
    EXPECT_EQ(test_image().palette.variant, &variant_a);
    EXPECT_TRUE(status_border_shown()) << "no message on the status line";
}

TEST_F(WholeIconFileTest, SaveUnchangedRewritesOnlyTheEditedMaskToZero) {
    const Bytes single = single_file();
    const Bytes file = usual_file(single);
    scratch.write("MULTI.ICO", text_of(file));
    name("MULTI.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    save_icon(test_document());
    EXPECT_TRUE(text_shows(25, 46, saved_colour, " file saved"));
    const Bytes saved = bytes_of(scratch.read("MULTI.ICO"));
    ASSERT_EQ(saved.size(), file.size());
    const std::size_t mask = edited_at(file) + bitmap_header + (mask_offset - palette_offset);
    for (std::size_t i = 0; i < file.size(); ++i) {
        const bool in_mask = i >= mask && i < mask + 128;
        ASSERT_EQ(saved[i], in_mask ? 0 : file[i]) << "byte " << i;
    }
}

TEST_F(WholeIconFileTest, WithTransparencySaveUnchangedGivesTheFileBackByteForByte) {
    load_rules = DecodeRules{true, true};
    const Bytes file = usual_file(single_file());
    scratch.write("MULTI.ICO", text_of(file));
    name("MULTI.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    save_icon(test_document());
    EXPECT_EQ(scratch.read("MULTI.ICO"), text_of(file));
}

TEST_F(WholeIconFileTest, OnePaintedPixelChangesOnlyItsByte) {
    const Bytes single = single_file(0);
    const Bytes file = usual_file(single);
    scratch.write("MULTI.ICO", text_of(file));
    name("MULTI.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    IconImage& picture = test_picture();
    // Top row, odd column: a low nibble.
    mark_pixel(picture, 5, 0, static_cast<EgaColour>(pixel_at(picture, 5, 0) ^ 1));
    std::strcpy(editor.FileName, "COPY.ICO");
    save_icon(test_document()); // a new name gets the whole file too
    const Bytes saved = bytes_of(scratch.read("COPY.ICO"));
    ASSERT_EQ(saved.size(), file.size());
    const std::size_t pixel = edited_at(file) + bitmap_header + (image_offset - palette_offset) + 31 * 16 + 2;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (i == pixel) {
            EXPECT_EQ(saved[i] & 0xF0, file[i] & 0xF0);
            EXPECT_NE(saved[i] & 0x0F, file[i] & 0x0F);
        } else {
            ASSERT_EQ(saved[i], file[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(scratch.read("MULTI.ICO"), text_of(file));
}

TEST_F(WholeIconFileTest, TheStandardColoursInWindowsOrderAreWrittenBackInThatOrder) {
    const Bytes single = icon_test::compose_icon_file(icon_test::windows_order(), icon_test::all_indices_pattern());
    const Bytes file = usual_file(single);
    scratch.write("MULTI.ICO", text_of(file));
    name("MULTI.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    save_icon(test_document());
    EXPECT_EQ(scratch.read("MULTI.ICO"), text_of(file));
}

TEST_F(WholeIconFileTest, AnotherFileLoadedAfterwardsIsSavedAsItself) {
    scratch.write("MULTI.ICO", text_of(usual_file(single_file())));
    write_icon_file(scratch, "ONE.ICO", patterned_image(), variant_b);
    name("MULTI.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    name("ONE.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    save_icon(test_document());
    EXPECT_EQ(scratch.read("ONE.ICO"), encoded_icon(patterned_image(), variant_b));
}

struct RefusedCase {
    const char* name;
    Bytes file;
    const char* message;
};

// Makes a failing case print its name, not the bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

Bytes with(Bytes file, std::size_t offset, std::size_t size, std::uint32_t value) {
    icon_test::put_le(file, offset, size, value);
    return file;
}

Bytes cut_to(Bytes file, std::size_t size) {
    file.resize(size);
    return file;
}

const RefusedCase refused_cases[] = {
    {"NoImageThatCanBeShown", multi_icon_file({icon_test::png_image_stub(32), icon_test::png_image_stub(16)}),
     " no 16-colour image"},
    {"NoImages", with(multi_icon_file({bitmap_image(32, 4, 1), bitmap_image(16, 4, 2)}), 4, 2, 0), " no 16-colour image"},
    {"Os2ColourIcon", Bytes{'C', 'I', 26, 0, 0, 0, 0, 0, 0, 0, 0, 0}, " OS/2 icon, not Windows"},
    {"Os2BitmapArray", Bytes{'B', 'A', 40, 0, 0, 0, 0, 0, 0, 0, 0, 0}, " OS/2 icon, not Windows"},
    {"WindowsBitmap", Bytes{'B', 'M', 40, 0, 0, 0, 0, 0, 0, 0, 0, 0}, " not an icon file"},
    {"DirectoryCut", with(multi_icon_file({bitmap_image(32, 4, 1), bitmap_image(16, 4, 2)}), 4, 2, 65535), " icon directory cut short"},
    {"ImagesOutsideTheFile",
     with(with(multi_icon_file({bitmap_image(32, 4, 1), bitmap_image(16, 4, 2)}), icon_test::entry_at(0) + 12, 4, 1000),
          icon_test::entry_at(1) + 12, 4, 1000),
     " no 16-colour image"},
    // Files that end inside a 16-colour image: a file of one image a byte
    // short, one of several cut inside its last image (refused, though its
    // first could be viewed), and one cut inside another depth's image (no
    // 16-colour image, as a whole file would be).
    {"OneImageAByteShort", cut_to(single_file(), 765), " icon file cut short"},
    {"CutInsideTheLastImage", cut_to(multi_icon_file({bitmap_image(48, 32, 1), bitmap_image(16, 4, 2)}), 9900),
     " icon file cut short"},
    {"CutInsideADeeperImage", cut_to(multi_icon_file({bitmap_image(32, 8, 1)}), 500), " no 16-colour image"},
};

// The base fixture is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedFiles : public WholeIconFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFiles, ShowOneMessageAndLeaveThePicture) {
    scratch.write("FILE.ICO", text_of(GetParam().file));
    test_picture() = patterned_image();
    test_image().palette = {&variant_b, {}};
    name("FILE.ICO");
    EXPECT_EQ(load_icon(test_document()), 0);
    EXPECT_TRUE(text_shows(25, 46, error_colour, GetParam().message));
    EXPECT_LE(std::strlen(GetParam().message), 34u);
    EXPECT_TRUE(same_image(test_picture(), patterned_image()));
    EXPECT_EQ(test_image().palette.variant, &variant_b);
    EXPECT_EQ(test_document().bytes.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFiles, ::testing::ValuesIn(refused_cases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// A file without an editable image opens on its best view: sides up to 48
// first, then the most bits a pixel, then the longest side; a save gives
// the file back.
struct ViewCase {
    const char* name;
    Bytes file;
    int shown;     // its index in the directory, here also among the images
    int side;      // of the view
    const char* message;
};

void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

const ViewCase view_cases[] = {
    {"DepthBeforeSize", multi_icon_file({bitmap_image(48, 1, 2), bitmap_image(32, 8, 1)}), 1, 32,
     " image 2 of 2: 32x32 8-bit, view"},
    {"LargestOfTheDeepest",
     multi_icon_file({bitmap_image(16, 32, 1), bitmap_image(32, 32, 2), bitmap_image(24, 24, 3)}), 1, 32,
     " image 2 of 3: 32x32 32-bit, view"},
    {"FittingBeforeLarger", multi_icon_file({bitmap_image(64, 32, 1), bitmap_image(16, 1, 2)}), 1, 16,
     " image 2 of 2: 16x16 1-bit, view"},
    {"LargerScaledDown", multi_icon_file({bitmap_image(128, 24, 1)}), 0, 32, " image 1 of 1: 128x128, view"},
};

class ViewFiles : public WholeIconFileTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewFiles, OpenOnTheirBestViewAndSaveUnchanged) {
    scratch.write("FILE.ICO", text_of(GetParam().file));
    name("FILE.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    EXPECT_TRUE(test_image().view);
    EXPECT_EQ(test_image().entry, GetParam().shown);
    EXPECT_EQ(test_document().shown, GetParam().shown);
    EXPECT_EQ(test_picture().side, GetParam().side);
    EXPECT_TRUE(text_shows(25, 46, 11, GetParam().message));
    save_icon(test_document());
    EXPECT_EQ(scratch.read("FILE.ICO"), text_of(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Files, ViewFiles, ::testing::ValuesIn(view_cases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(WholeIconFileTest, WithoutLenientAFileOfSeveralImagesIsNot766Bytes) {
    load_rules = strict_rules;
    scratch.write("MULTI.ICO", text_of(usual_file(single_file())));
    name("MULTI.ICO");
    EXPECT_EQ(load_icon(test_document()), 0);
    EXPECT_TRUE(text_shows(25, 46, error_colour, " not 766 bytes"));
}

TEST_F(WholeIconFileTest, FileOver16MiBIsRefusedUnread) {
    Bytes file = usual_file(single_file());
    scratch.write("BIG.ICO", text_of(file));
    ASSERT_EQ(truncate("BIG.ICO", static_cast<off_t>(icon_file_limit + 1)), 0);
    file_faults.read_limit = 0; // any byte read would fail the load as " not found"
    name("BIG.ICO");
    EXPECT_EQ(load_icon(test_document()), 0);
    EXPECT_TRUE(text_shows(25, 46, error_colour, " file over 16 MiB"));
}

TEST_F(WholeIconFileTest, FileOfExactly16MiBLoadsAndSavesWhole) {
    scratch.write("BIG.ICO", text_of(usual_file(single_file())));
    ASSERT_EQ(truncate("BIG.ICO", static_cast<off_t>(icon_file_limit)), 0);
    const std::string before = scratch.read("BIG.ICO");
    name("BIG.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    save_icon(test_document());
    const std::string after = scratch.read("BIG.ICO");
    ASSERT_EQ(after.size(), icon_file_limit);
    EXPECT_EQ(after.substr(0, 900), before.substr(0, 900)); // directory, 16 x 16 image, the 32 x 32 header
    EXPECT_EQ(after.substr(2000), before.substr(2000));     // the 48 x 48 image and the trailing zeros
}

} // namespace

// Images made or removed rewrite the document's bytes; a save still finds the
// file as it was read, and writes the new directory without asking.
TEST_F(WholeIconFileTest, ASaveAfterAnImageIsMadeFindsTheFileAsRead) {
    scratch.write("MULTI.ICO", text_of(multi_icon_file({bitmap_image(32, 4, 1), bitmap_image(48, 32, 2)})));
    name("MULTI.ICO");
    ASSERT_EQ(load_icon(test_document()), 1);
    ASSERT_GE(add_lacking_image(test_document(), load_rules), 0);
    EXPECT_FALSE(save_finds_origin_changed(test_document()));
    save_icon(test_document());
    EXPECT_TRUE(text_shows(25, 46, 10, " file saved"));
    EXPECT_FALSE(save_finds_origin_changed(test_document())) << "the written file is the one read now";
    EXPECT_EQ(read_icon_directory(test_document().bytes.data(), test_document().bytes.size()).images.size(), 3u);
    EXPECT_EQ(scratch.read("MULTI.ICO"), text_of(test_document().bytes));
}
