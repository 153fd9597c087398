// Cursor files under --lenient: read as files of several images, so that a
// save keeps the type, every hot spot and every byte of the images not
// painted; the hot spot named on the status line when the file opens and at
// Alt+N. Without --lenient a cursor is refused as ever, and odd cursors get
// one clear outcome each.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/image_keys.h"
#include "app/load_save.h"
#include "app/making_keys.h"
#include "app/program_state.h"
#include "document/icon_whole_file.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"
#include "support/document_icon_bytes.h"
#include "support/multi_icon_bytes.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

using icon_test::Bytes;
using icon_test::entry_at;
using icon_test::put_le;

constexpr std::size_t bitmap_header = 40;
constexpr int status_row = 25, status_column = 46;

Bytes single_icon() {
    return icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern(), 0);
}

// `file` as a cursor whose entry `index` holds hot spot (x, y).
Bytes as_cursor(Bytes file, std::size_t index, unsigned x, unsigned y) {
    put_le(file, 2, 2, 2);
    put_le(file, entry_at(index) + 4, 2, x);
    put_le(file, entry_at(index) + 6, 2, y);
    return file;
}

// The editor's own 766-byte layout, type 2, hot spot (5, 3).
Bytes own_layout_cursor() {
    return as_cursor(single_icon(), 0, 5, 3);
}

// A 16 x 16 image (hot spot 1, 2), then the 32 x 32 one of single_icon (5, 3).
Bytes two_image_cursor() {
    const Bytes single = single_icon();
    Bytes image = icon_test::bitmap_image(32, 4, 0);
    std::copy(single.begin() + static_cast<std::ptrdiff_t>(palette_offset), single.end(),
              image.begin() + bitmap_header);
    return as_cursor(as_cursor(icon_test::multi_icon_file({icon_test::bitmap_image(16, 4, 1), image}), 0, 1, 2), 1,
                     5, 3);
}

std::string text_of(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class CursorFilesTest : public ::testing::Test {
  protected:
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};

    void SetUp() override {
        reset_program_state(false);
        reset_test_document();
        load_rules = lenient_rules;
        ASSERT_EQ(set_up_screen(), 16);
    }
    void TearDown() override { load_rules = strict_rules; }
    int open(const Bytes& file) {
        scratch.write("ARROW.CUR", text_of(file));
        std::strcpy(editor.FileName, "ARROW.CUR");
        return load_icon(test_document());
    }
    static bool status_says(int colour, const std::string& text) {
        return text_shows(status_row, status_column, colour, text);
    }
};

TEST_F(CursorFilesTest, TheEditorsOwnLayoutOpensWithItsHotSpotAndSavesByteForByte) {
    const Bytes file = own_layout_cursor();
    ASSERT_EQ(open(file), 1);
    EXPECT_FALSE(test_image().view);
    EXPECT_TRUE(status_says(image_message_colour, " image 1 of 1: 32x32, hot spot 5,3"));
    save_icon(test_document());
    EXPECT_EQ(scratch.read("ARROW.CUR"), text_of(file)) << "an unchanged save rewrote the cursor";

    const PixelValue before = pixel_at(test_picture(), 0, 0);
    mark_pixel(test_picture(), 0, 0, before == 15 ? 0 : 15);
    test_image().change = Changed;
    save_icon(test_document());
    const std::string painted = scratch.read("ARROW.CUR");
    ASSERT_EQ(painted.size(), file.size());
    EXPECT_NE(painted, text_of(file));
    EXPECT_EQ(painted.substr(0, image_offset), text_of(file).substr(0, image_offset))
        << "type, hot spot or headers changed with a pixel";
}

TEST_F(CursorFilesTest, WithoutLenientACursorIsRefusedAsEver) {
    load_rules = strict_rules;
    EXPECT_EQ(open(own_layout_cursor()), 0);
    EXPECT_TRUE(status_says(error_colour, " header bad"));
    EXPECT_EQ(open(two_image_cursor()), 0);
    EXPECT_TRUE(status_says(error_colour, " not 766 bytes"));
}

TEST_F(CursorFilesTest, AltNNamesEachImagesHotSpot) {
    const Bytes file = two_image_cursor();
    ASSERT_EQ(open(file), 1);
    EXPECT_TRUE(status_says(image_message_colour, " image 2 of 2: 32x32, hot spot 5,3"));
    const KeyEffect stepped = next_image_key(test_document());
    ASSERT_NE(stepped.message.text, nullptr);
    EXPECT_STREQ(stepped.message.text, " image 1 of 2: 16x16, hot spot 1,2");
    next_image_key(test_document()); // back: a save writes the image shown
    save_icon(test_document());
    EXPECT_EQ(scratch.read("ARROW.CUR"), text_of(file));
}

// Images are made with icon entries, which would overwrite the hot spots.
TEST_F(CursorFilesTest, MakingImagesIsRefusedAndChangesNothing) {
    const Bytes file = two_image_cursor();
    ASSERT_EQ(open(file), 1);
    for (const KeyHandler key : {add_image_key, sync_images_key, remove_image_key}) {
        const KeyEffect effect = key(test_document());
        ASSERT_NE(effect.message.text, nullptr);
        EXPECT_STREQ(effect.message.text, " not in a cursor file");
    }
    EXPECT_EQ(test_document().bytes, file);
}

struct OddCursor {
    const char* name;
    Bytes file;
    int loaded;
    bool view;
    const char* status; // the status line's message, or null: not checked
};

void PrintTo(const OddCursor& c, std::ostream* out) {
    *out << c.name;
}

Bytes with(Bytes file, std::size_t offset, std::size_t size, std::uint32_t value) {
    put_le(file, offset, size, value);
    return file;
}

Bytes first_bytes(Bytes file, std::size_t count) {
    file.resize(count);
    return file;
}

Bytes one_bit_cursor() {
    return as_cursor(icon_test::multi_icon_file({icon_test::bitmap_image(32, 1, 3)}), 0, 31, 0);
}

const OddCursor odd_cursors[] = {
    {"IconHeaderUnderACursorName", single_icon(), 1, false, nullptr},
    {"ZeroByZeroEntryOverThirtyTwo", with(with(own_layout_cursor(), 6, 1, 0), 7, 1, 0), 1, false,
     " image 1 of 1: 32x32, hot spot 5,3"},
    // The image is whole, but its entry reaches past the file, as an icon's would.
    {"BytesBeyondTheFile", with(own_layout_cursor(), 14, 4, 800), 0, false, " no 16-colour image"},
    {"FileCutInsideTheImage", first_bytes(own_layout_cursor(), 700), 0, false, " icon file cut short"},
    {"BytesShortOfAHeader", with(own_layout_cursor(), 14, 4, 8), 0, false, " no 16-colour image"},
    {"OneBitOpensOnAView", one_bit_cursor(), 1, true, " image 1 of 1: view, hot spot 31,0"},
    {"TypeThree", with(own_layout_cursor(), 2, 2, 3), 0, false, " header bad"},
};

class OddCursors : public CursorFilesTest, public ::testing::WithParamInterface<OddCursor> {};

TEST_P(OddCursors, OpenOrAreRefusedWithOneClearMessage) {
    const OddCursor& c = GetParam();
    ASSERT_EQ(open(c.file), c.loaded);
    if (c.status != nullptr) {
        const int colour = c.loaded == 1 ? image_message_colour : error_colour;
        EXPECT_TRUE(status_says(colour, c.status))
            << text_at(status_row, status_column, static_cast<int>(status_line_width), static_cast<std::uint8_t>(colour));
    }
    if (c.loaded == 1) {
        EXPECT_EQ(test_image().view, c.view);
        save_icon(test_document());
        EXPECT_EQ(scratch.read("ARROW.CUR"), text_of(c.file));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OddCursors, ::testing::ValuesIn(odd_cursors),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

} // namespace
