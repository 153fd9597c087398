// Cursors to PNG and back: a 1-bit cursor of all four states whose header
// holds what other writers choose comes back byte for byte, and keeps those
// bytes over an edited picture; the hot spot travels, --cursor's overrides
// it; a 16-colour cursor comes back too; a PNG from elsewhere becomes a
// cursor only when given a hot spot; a damaged chunk of kept bytes refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "document/cursor_file.h"
#include "document/cursor_png.h"
#include "document/icon_directory.h"
#include "document/icon_png.h"
#include "document/onebit_image.h"
#include "platform/png/png_bytes.h"
#include "support/multi_icon_bytes.h"

using namespace pixolant;

namespace {

using icon_test::Bytes;
using icon_test::put_le;

constexpr std::size_t image_at = 22;

// 32 x 32, no two rows alike and no mirror image of itself: black, white,
// the screen and the inverse in bands that shift with the row.
IconImage asymmetric_picture() {
    IconImage picture(32);
    const PixelValue states[] = {0, 15, screen_ink, inverse_ink};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) picture.pixels[pixel_index(x, y, 32)] = states[(x / (1 + y % 5) + y) % 4];
    return picture;
}

// As another writer wrote it: colour count 0, biSizeImage the colour plane
// alone, biClrUsed and biClrImportant 2, a reserved palette byte, and three
// bytes after the image.
Bytes other_writers_cursor() {
    Bytes file = compose_onebit_cursor(asymmetric_picture(), {5, 3});
    file[8] = 0;
    put_le(file, image_at + 20, 4, 128);
    put_le(file, image_at + 32, 4, 2);
    put_le(file, image_at + 36, 4, 2);
    file[image_at + 40 + 7] = 0x11;
    file.insert(file.end(), {0xDE, 0xAD, 0x01});
    return file;
}

CursorImagePng only_export(const Bytes& file) {
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size(), DirectoryKinds::IconsAndCursors);
    const std::vector<CursorImagePng> images = export_cursor_images_png(file.data(), file.size(), directory);
    EXPECT_EQ(images.size(), 1u);
    return images.empty() ? CursorImagePng{} : images.front();
}

DecodedPng decoded(const Bytes& png) {
    DecodedPng out;
    EXPECT_EQ(decode_png(png.data(), png.size(), 48 * 48, "icHSicCB", out).outcome, PngDecodeOutcome::Decoded);
    return out;
}

CursorPngImport import_of(const Bytes& png, const HotSpot* given = nullptr) {
    return import_cursor_png(png.data(), png.size(), {lenient_rules, false, false}, given);
}

TEST(CursorPng, FreshOneBitCursorReadsBackAsItsPictureAndHotSpot) {
    const Bytes file = compose_onebit_cursor(asymmetric_picture(), {5, 3});
    ASSERT_EQ(file.size(), 326u);
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size(), DirectoryKinds::IconsAndCursors);
    ASSERT_TRUE(directory.cursor);
    ASSERT_EQ(directory.images.size(), 1u);
    EXPECT_EQ(directory.images[0].disagreeing, 0);
    EXPECT_EQ(hot_spot_of(directory.images[0].entry).x, 5);
    EXPECT_EQ(hot_spot_of(directory.images[0].entry).y, 3);
    IconImage picture(0);
    ASSERT_TRUE(decode_onebit_image(file.data(), file.size(), directory.images[0], picture));
    EXPECT_EQ(picture, asymmetric_picture());
    IconImage outside = asymmetric_picture();
    outside.pixels[7] = 4;
    EXPECT_TRUE(compose_onebit_cursor(outside, {0, 0}).empty());
}

TEST(CursorPng, OneBitCursorComesBackByteForByteWithItsHotSpot) {
    const Bytes file = other_writers_cursor();
    const CursorImagePng exported = only_export(file);
    const DecodedPng png = decoded(exported.png);
    ASSERT_TRUE(png.indexed);
    EXPECT_EQ(png.palette.size(), 4u); // black, white, and their transparent copies
    EXPECT_EQ(png.palette[2].alpha, 0);
    const PngChunk* hot_spot = find_chunk(png, cursor_hot_spot_chunk);
    ASSERT_NE(hot_spot, nullptr);
    EXPECT_EQ(hot_spot->data, (std::vector<std::uint8_t>{0, 5, 0, 3}));
    EXPECT_NE(find_chunk(png, cursor_bytes_chunk), nullptr);

    const CursorPngImport imported = import_of(exported.png);
    ASSERT_TRUE(imported.cursor);
    EXPECT_EQ(imported.outcome, PngImportOutcome::Exact);
    EXPECT_EQ(imported.file, file);

    // A fresh cursor needs no kept bytes.
    const Bytes fresh = compose_onebit_cursor(asymmetric_picture(), {5, 3});
    const CursorImagePng plain = only_export(fresh);
    EXPECT_EQ(find_chunk(decoded(plain.png), cursor_bytes_chunk), nullptr);
    EXPECT_EQ(import_of(plain.png).file, fresh);
}

TEST(CursorPng, EditedPictureKeepsTheOtherBytesAndGivenHotSpotOverrides) {
    const Bytes file = other_writers_cursor();
    DecodedPng png = decoded(only_export(file).png);
    png.indices[0] = 3; // top left pixel: the inverse
    const IndexedPicture edited{32, 32, png.indices.data(), png.palette.data(), png.palette.size(), &png.chunks};
    Bytes edited_png;
    ASSERT_TRUE(encode_indexed_png(edited, edited_png));
    const HotSpot given{31, 0};
    const CursorPngImport imported = import_of(edited_png, &given);
    ASSERT_EQ(imported.outcome, PngImportOutcome::Exact);
    Bytes expected = file;
    expected[10] = 31;
    expected[12] = 0;
    const std::size_t top_row = image_at + 40 + 8 + 31 * 4;
    expected[top_row] |= 0x80;            // its colour bit
    expected[top_row + 128] |= 0x80;      // and its mask bit
    EXPECT_EQ(imported.file, expected);
}

TEST(CursorPng, SixteenColourCursorComesBack) {
    IconFileBytes icon = encode_icon_bytes(IconImage{}, variant_a);
    icon[126] = 0x1E; // two pixels of other colours
    Bytes cursor = cursor_of_icon(icon, {17, 30});
    cursor[8] = 0; // colour count 0, as many writers leave it
    const CursorImagePng exported = only_export(cursor);
    EXPECT_EQ(exported.side, 32);
    const CursorPngImport imported = import_of(exported.png);
    EXPECT_EQ(imported.outcome, PngImportOutcome::Exact);
    EXPECT_EQ(imported.file, cursor);
}

TEST(CursorPng, PngFromElsewhereIsACursorOnlyWithAHotSpot) {
    const IconFileBytes icon = encode_icon_bytes(IconImage{}, variant_a);
    const IconPngExport icon_png = export_icon_png(icon.data(), icon.size());
    EXPECT_FALSE(import_of(icon_png.png).cursor);
    const HotSpot given{4, 9};
    const CursorPngImport imported = import_of(icon_png.png, &given);
    ASSERT_TRUE(imported.cursor);
    EXPECT_EQ(imported.file, cursor_of_icon(icon, given));
    // A 16 x 16 1-bit PNG takes no hot spot past its side.
    IconImage small(16);
    const Bytes small_cursor = compose_onebit_cursor(small, {1, 1});
    const HotSpot past{20, 2};
    const CursorPngImport refused = import_of(only_export(small_cursor).png, &past);
    EXPECT_EQ(refused.outcome, PngImportOutcome::Refused);
    EXPECT_EQ(refused.reason, "hot spot 20,2 outside the 16 x 16 picture");
}

TEST(CursorPng, DamagedKeptBytesAreRefusedNotGuessed) {
    const Bytes fresh = compose_onebit_cursor(asymmetric_picture(), {5, 3});
    const std::vector<std::uint8_t> good = cursor_bytes_differing(other_writers_cursor(), fresh);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"cut inside a run", {good.begin(), good.end() - 1}},
        {"run past the length", {0, 0, 1, 0x46, 0, 0, 1, 0x46, 0, 2, 1, 2}},
        {"runs out of order", {0, 0, 1, 0x46, 0, 0, 0, 9, 0, 1, 7, 0, 0, 0, 8, 0, 1, 7}},
        {"empty run", {0, 0, 1, 0x46, 0, 0, 0, 9, 0, 0}},
        {"length past the limit", {0x7F, 0, 0, 0}},
    };
    Bytes applied = fresh;
    ASSERT_TRUE(apply_cursor_bytes(applied, good.data(), good.size()));
    EXPECT_EQ(applied, other_writers_cursor());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes untouched = fresh;
        EXPECT_FALSE(apply_cursor_bytes(untouched, c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(untouched, fresh);
    }
    // A length alone is a file shorter than the fresh one, its head kept.
    const std::vector<std::uint8_t> shorter = {0, 0, 0, 10};
    Bytes cut = fresh;
    ASSERT_TRUE(apply_cursor_bytes(cut, shorter.data(), shorter.size()));
    EXPECT_EQ(cut, Bytes(fresh.begin(), fresh.begin() + 10));
}

} // namespace
