// The shared corpora of icons and cursors under --lenient --transparency,
// where they are at hand: every file that opens comes back byte for byte from
// F3 with nothing changed, whatever its palette or header (a cursor's type and
// hot spots too), and a pixel painted with a colour the picture already holds
// changes its own bits and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/load_save.h"
#include "app/program_state.h"
#include "document/icon_whole_file.h"
#include "screen/screen_layout.h"
#include "support/multi_icon_bytes.h"
#include "support/scratch_directory.h"
#include "support/shared_fixtures.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr DecodeRules lenient_kept{true, true};

class UnchangedSavesTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        folder_ = icon_test::shared_fixtures(GetParam());
        if (!fs::is_directory(folder_)) GTEST_SKIP() << folder_ << " is not there";
        reset_program_state(false);
        reset_test_document();
        load_rules = lenient_kept;
        ASSERT_EQ(set_up_screen(), 16);
    }
    void TearDown() override { load_rules = strict_rules; }
    fs::path folder_;
};

// Where the bottom-left pixel of the shown image lies: its colour byte and
// bits (a 4-bit index's high nibble, a 1-bit image's high bit) and its mask
// byte (the high bit).
struct FirstPixel {
    std::size_t colour_byte, mask_byte;
    unsigned colour_bits;
};

FirstPixel first_pixel_of(const Bytes& file, const DocumentImage& shown) {
    if (file.size() == icon_file_size) return {image_offset, mask_offset, 0xF0u};
    const IconFileDirectory directory =
        read_icon_directory(file.data(), file.size(), DirectoryKinds::IconsAndCursors);
    const IconDirectoryImage& image = directory.images[static_cast<std::size_t>(shown.entry)];
    const std::size_t side = image.width;
    const std::size_t bits = shown.onebit ? 1 : 4;
    const std::size_t header = icon_test::get_le(file, image.entry.offset, 4);
    const std::size_t colours = image.entry.offset + header + 4 * (std::size_t{1} << bits);
    return {colours, colours + side * ((side * bits + 31) / 32 * 4), shown.onebit ? 0x80u : 0xF0u};
}

// The first byte of `changed` that differs from `file` beyond the bits of the
// bottom-left pixel; file.size() when none does.
std::size_t first_stray_byte(const Bytes& file, const Bytes& changed, const FirstPixel& at) {
    for (std::size_t i = 0; i < file.size(); ++i) {
        const unsigned own_bits = i == at.colour_byte ? at.colour_bits : i == at.mask_byte ? 0x80u : 0u;
        if (((changed[i] ^ file[i]) & ~own_bits) != 0) return i;
    }
    return file.size();
}

// A value the picture holds elsewhere, opaque where one is, other than `pixel`;
// `pixel` itself for a picture of one value.
PixelValue other_value(const IconImage& picture, PixelValue pixel) {
    PixelValue found = pixel;
    for (const PixelValue value : picture.pixels) {
        if (value == pixel) continue;
        if (!is_masked(value)) return value;
        found = value;
    }
    return found;
}

Bytes saved_bytes(const ScratchDirectory& scratch, const char* name) {
    const std::string text = scratch.read(name);
    return Bytes(text.begin(), text.end());
}

TEST_P(UnchangedSavesTest, UnchangedSavesGiveTheFileBackAndAPaintedPixelOnlyItsBits) {
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};
    int files = 0, opened = 0, views = 0, onebit = 0, identical = 0, painted = 0, only_its_bits = 0;
    const bool cursors = std::string(GetParam()) == "cursors";
    for (const fs::path& path : icon_test::icon_files_in(folder_, cursors ? ".cur" : ".ico")) {
        ++files;
        const Bytes file = icon_test::file_bytes(path);
        SCOPED_TRACE(path.filename().string());
        scratch.write("F.ICO", std::string(file.begin(), file.end()));
        std::strcpy(editor.FileName, "F.ICO");
        if (load_icon(test_document()) != 1) continue;
        ++opened;
        save_icon(test_document()); // F3, nothing changed
        const Bytes unchanged = saved_bytes(scratch, "F.ICO");
        identical += unchanged == file;
        EXPECT_EQ(unchanged, file) << "an unchanged save rewrote the file";

        views += test_image().view;
        onebit += test_image().onebit;
        if (test_image().view) continue; // a view is never written
        IconImage& picture = test_picture();
        const int row = picture.side - 1;
        const PixelValue before = pixel_at(picture, 0, row);
        const PixelValue after = other_value(picture, before);
        if (after == before) continue;
        mark_pixel(picture, 0, row, after);
        std::strcpy(editor.FileName, "G.ICO");
        save_icon(test_document());
        const Bytes changed = saved_bytes(scratch, "G.ICO");
        ASSERT_EQ(changed.size(), file.size());
        ++painted;
        const std::size_t stray = first_stray_byte(file, changed, first_pixel_of(file, test_image()));
        only_its_bits += stray == file.size();
        EXPECT_EQ(stray, file.size()) << "byte " << stray << " changed beyond the painted pixel";
        EXPECT_NE(changed, file);
    }
    RecordProperty("opened", opened);
    RecordProperty("identical", identical);
    std::printf("%s: %d of %d files open (%d on a view, %d on an edited 1-bit image), %d back byte for byte "
                "unchanged; %d painted, %d of them changed in that pixel only\n",
                GetParam(), opened, files, views, onebit, identical, painted, only_its_bits);
    EXPECT_GT(opened, 0);
}

std::string corpus_name(const ::testing::TestParamInfo<const char*>& corpus) {
    const std::string name = corpus.param;
    return name == "real-icons" ? "RealIcons" : name == "multi-icons" ? "MultiIcons" : "Cursors";
}

INSTANTIATE_TEST_SUITE_P(SharedCorpora, UnchangedSavesTest, ::testing::Values("real-icons", "multi-icons", "cursors"),
                         corpus_name);

} // namespace
