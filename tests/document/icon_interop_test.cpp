// Files written by the editor must open in other icon tools, and what those tools
// write in their own header layout must be refused rather than misread.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "document/icon_format.h"
#include "support/document_icon_bytes.h"
#include "support/document_png.h"
#include "support/document_tools.h"
#include "support/icon_scratch.h"
#include "support/scratch_directory.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

namespace fs = std::filesystem;
using icon_test::quoted;
using icon_test::run_command;

// Each test gets its own fixture and with it its own scratch folder, so icons and extracted
// pictures of one test do not meet those of another.
class IconInteropTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so machines without the tool report
        // these tests as skipped and not as failed.
        if (!icon_test::on_path("icotool")) GTEST_SKIP() << "icotool is not on PATH";
        reset_test_document();
    }

    // Dereferences the palette variant in force, so a test must not call this while the variant is
    // null.
    fs::path write_encoded(const std::string& name) const {
        folder.write(name, encoded_icon(test_picture(), *test_image().palette.variant));
        return folder.file(name);
    }

    fs::path extracted_png(const fs::path& icon) const {
        // The folder is named after the icon, as in extracted-A for A.ICO. A test that extracts
        // two icons thus finds one PNG in each folder.
        const fs::path out = folder.make_subdirectory("extracted-" + icon.stem().string());
        const auto result = run_command("icotool -x -o " + quoted(out) + " " + quoted(icon));
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // path. A failure is recorded here and the helper goes on.
        EXPECT_EQ(result.status, 0) << result.output;
        std::vector<fs::path> pngs;
        for (const auto& entry : fs::directory_iterator(out)) pngs.push_back(entry.path());
        EXPECT_EQ(pngs.size(), 1u);
        // An empty path stands for no extracted file, which avoids calling front() on an empty
        // vector.
        return pngs.empty() ? fs::path{} : pngs.front();
    }

    ScratchDirectory folder;
};

TEST_F(IconInteropTest, EncodedIconIsListedAsOne32By32FourBitImage) {
    const fs::path icon = write_encoded("LISTED.ICO");
    const auto result = run_command("icotool -l " + quoted(icon));
    ASSERT_EQ(result.status, 0) << result.output;
    std::istringstream lines(result.output);
    std::string line;
    std::vector<std::string> images;
    while (std::getline(lines, line)) {
        if (!line.empty()) images.push_back(line);
    }
    // One line per image is expected, and the ASSERT also protects the access to images[0] below.
    ASSERT_EQ(images.size(), 1u) << result.output;
    // Each option is searched for on its own, so their order and any further ones in the line do
    // not matter.
    for (const char* expected : {"--icon", "--width=32", "--height=32", "--bit-depth=4"}) {
        EXPECT_NE(images[0].find(expected), std::string::npos) << expected << " in " << images[0];
    }
}

TEST_F(IconInteropTest, ExtractedPixelsHaveTheirPaletteColours) {
    std::mt19937 random(4711);
    // Only A and B are ever written, so these are the two palettes another tool can meet in an
    // encoded file.
    for (std::size_t v : {std::size_t{0}, std::size_t{1}}) {
        const auto& known = icon_test::known_palettes[v];
        SCOPED_TRACE(known.letter);
        test_picture() = icon_test::random_image(random);
        test_image().palette = {&palette_variants[v], {}};
        const fs::path icon = write_encoded(std::string(1, known.letter) + ".ICO");

        const auto picture = icon_test::read_png(extracted_png(icon).string());
        ASSERT_EQ(picture.width, icon_size);
        ASSERT_EQ(picture.height, icon_size);
        // The PNG starts with the top row and the icon with the bottom one. Comparing by x and y
        // on a random picture also catches a picture turned upside down.
        for (int y = 0; y < icon_size; ++y) {
            for (int x = 0; x < icon_size; ++x) {
                const EgaColour colour = pixel_at(test_picture(), x, y);
                // Two steps lead to the expected colour: the map gives the index written for the
                // colour, and the known palette gives the RGB at that index. Under A, colour 12
                // leads to entry 9.
                const auto& rgb = known.rgb[palette_variants[v].map[colour]];
                const auto* pixel =
                    &picture.rgba[static_cast<std::size_t>((y * icon_size + x) * 4)];
                ASSERT_EQ((icon_test::Rgb{pixel[0], pixel[1], pixel[2]}), rgb)
                    << "cell " << x << "," << y << " colour " << int{colour};
                // The encoder writes an all-zero mask, which means that no pixel is transparent.
                ASSERT_EQ(pixel[3], 255) << "cell " << x << "," << y << " is not opaque";
            }
        }
    }
}

TEST_F(IconInteropTest, StandardRedIsStoredAsDarkRed) {
    // Cell 0,0 is the top left corner, so its colour is in the first bytes of the extracted
    // picture.
    mark_pixel(test_picture(), 0, 0, 4);
    const auto picture = icon_test::read_png(extracted_png(write_encoded("RED.ICO")).string());
    ASSERT_EQ(picture.width, icon_size);
    EXPECT_EQ((icon_test::Rgb{picture.rgba[0], picture.rgba[1], picture.rgba[2]}),
              (icon_test::Rgb{0x80, 0x00, 0x00}));
}

// Recorded from icoutils 0.32: its directory entry names 1 plane and 4 bits per
// pixel where this format has 0 and 0, and its bitmap header gives the image size
// as 512 and the colours used as 16.
TEST_F(IconInteropTest, IconFromIcotoolIsRefusedForItsHeader) {
    icon_test::RgbaPicture picture{icon_size, icon_size, {}};
    const std::uint8_t colours[4][3] = {{0, 0, 0}, {0xFF, 0, 0}, {0, 0x80, 0}, {0xFF, 0xFF, 0xFF}};
    for (int i = 0; i < icon_pixels; ++i) {
        // Makes stripes eight pixels wide that shift by one colour per row: the first row runs 0,
        // 1, 2, 3 and the second 1, 2, 3, 0.
        const auto* c = colours[(i / 8 + i / icon_size) % 4];
        picture.rgba.insert(picture.rgba.end(), {c[0], c[1], c[2], 0xFF});
    }
    const fs::path png = folder.file("small.png");
    ASSERT_TRUE(icon_test::write_png(png.string(), picture));
    const fs::path icon = folder.file("FROMTOOL.ICO");
    const auto result = run_command("icotool -c -o " + quoted(icon) + " " + quoted(png));
    ASSERT_EQ(result.status, 0) << result.output;

    const std::string file = folder.read("FROMTOOL.ICO");
    // Turned into unsigned bytes, since a plain char may be negative and would then never equal a
    // header byte of 0x80 or more.
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    // With any other size the decoder would answer WrongSize, and the test would say nothing about
    // the header.
    ASSERT_EQ(bytes.size(), icon_file_size) << "icotool chose another layout";
    std::ostringstream differing;
    // Collects the differing bytes only for the report; the two that must differ are checked by
    // name below.
    for (std::size_t i = 0; i < 67; ++i) {
        if (bytes[i] != IconFileHeader[i]) differing << ' ' << i << '=' << int{bytes[i]};
    }
    RecordProperty("header_bytes_differing", differing.str());
    EXPECT_NE(bytes[10], IconFileHeader[10]) << "planes in the directory entry";
    EXPECT_NE(bytes[12], IconFileHeader[12]) << "bits per pixel in the directory entry";

    // Puts a palette and a pixel in place that a reset document would not have, so that clearing
    // it counts as a change too.
    test_image().palette = {&variant_b, {}};
    mark_pixel(test_picture(), 2, 2, 9);
    const IconImage before = test_picture();
    EXPECT_EQ(decode_icon(test_image(), bytes.data(), bytes.size(), load_rules), DecodeOutcome::HeaderBad)
        << "differing header bytes:" << differing.str();
    EXPECT_EQ(before, test_picture());
    EXPECT_EQ(test_image().palette.variant, &variant_b);
}

} // namespace
