// Real icon files from other programs, where they are at hand: each must decode
// to the outcome and the picture that its own header and palette bytes call for,
// under the program's own rules and under the lenient ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "document/icon_format.h"
#include "support/document_icon_bytes.h"
#include "support/shared_fixtures.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

namespace fs = std::filesystem;

const fs::path fixture_folder = icon_test::shared_fixtures("real-icons");

using Bytes = std::vector<std::uint8_t>;
using icon_test::known_palettes;

struct Expected {
    DecodeOutcome outcome;
    // Points into known_palettes, so nothing has to be freed.
    const icon_test::KnownPalette* palette; // null when none matches
};

// Worked out from the published layout alone, not from the decoder's tables.
Expected expected_for(const Bytes& file) {
    // The checks run in order of severity; the size comes first because the comparisons below read
    // up to byte 98 without testing the length.
    if (file.size() != icon_file_size) return {DecodeOutcome::WrongSize, nullptr};
    const auto reference_header = icon_test::compose_icon_file(known_palettes[0].rgb, {});
    // The header is 62 bytes long, so these 67 also take in the first five bytes of the palette. A
    // file whose palette already differs there counts as HeaderBad, not as LoadedUnrecognised.
    if (!std::equal(file.begin(), file.begin() + 67, reference_header.begin())) {
        return {DecodeOutcome::HeaderBad, nullptr};
    }
    for (const auto& known : known_palettes) {
        const auto reference = icon_test::compose_icon_file(known.rgb, {});
        // Bytes 68 to 98 alone tell the palettes apart, and the first match wins. Later palette
        // bytes may differ without changing the result.
        if (std::equal(file.begin() + 68, file.begin() + 99, reference.begin() + 68)) {
            return {DecodeOutcome::Loaded, &known};
        }
    }
    return {DecodeOutcome::LoadedUnrecognised, nullptr};
}

const char* name_of(DecodeOutcome outcome) {
    switch (outcome) {
    case DecodeOutcome::WrongSize:
        return "WrongSize";
    case DecodeOutcome::HeaderBad:
        return "HeaderBad";
    case DecodeOutcome::Loaded:
        return "Loaded";
    case DecodeOutcome::LoadedUnrecognised:
        return "LoadedUnrecognised";
    case DecodeOutcome::LoadedApproximated:
        return "LoadedApproximated";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

bool in_windows_order(const Bytes& file) {
    const auto windows = icon_test::windows_order();
    for (std::size_t i = 0; i < 16; ++i)
        if (!(icon_test::file_palette_entry(file, i) == windows[i])) return false;
    return true;
}

EgaColour pixel_index_colour(const Bytes& file, const std::array<EgaColour, 16>& colours,
                             std::size_t i) {
    // Pixels start at 126, after 62 header bytes and 16 palette entries of 4 bytes. Two share a
    // byte, the even one in the high half: i = 5 reads the low half of byte 128. The index runs in
    // file order, so the picture's elements are expected in that order too.
    const unsigned packed = file[126 + i / 2];
    return colours[i % 2 == 0 ? packed >> 4 : packed & 0x0Fu];
}

class IconFixturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is not run, so a machine without the
        // icons reports a skip instead of a failure.
        if (!fs::is_directory(fixture_folder)) GTEST_SKIP() << fixture_folder << " is absent";
        icons = icon_test::icon_files_in(fixture_folder);
        if (icons.empty()) GTEST_SKIP() << "no .ico in " << fixture_folder;
        reset_test_document();
    }
    // load_rules outlives the test, and a failed ASSERT leaves the test body at once. Putting the
    // rules back here covers that way out too.
    void TearDown() override { load_rules = strict_rules; }

    // Reads at most icon_read_limit bytes and trims the buffer to what arrived. A file that cannot
    // be opened gives an empty buffer.
    static Bytes read(const fs::path& icon) {
        std::ifstream in(icon, std::ios::binary);
        Bytes file(icon_read_limit);
        in.read(reinterpret_cast<char*>(file.data()), static_cast<long>(file.size()));
        file.resize(static_cast<std::size_t>(in.gcount()));
        return file;
    }

    std::vector<fs::path> icons;
};

TEST_F(IconFixturesTest, RealIconsDecodeAsTheirBytesSay) {
    std::map<std::string, int> tally;
    for (const fs::path& icon : icons) {
        SCOPED_TRACE(icon.filename().string());
        const Bytes file = read(icon);
        const Expected expected = expected_for(file);
        reset_test_document();
        // Variant B is set beforehand so that the checks below can tell a palette left alone from
        // one that was replaced.
        test_image().palette = {&variant_b, {}};
        const DecodeOutcome outcome = decode_icon(test_image(), file.data(), file.size(), load_rules);
        // Compared as text, so a failure shows the outcome's name instead of a number.
        ASSERT_EQ(name_of(outcome), std::string(name_of(expected.outcome)));
        std::string key = name_of(outcome);
        if (expected.palette != nullptr) key += std::string(" ") + expected.palette->letter;
        ++tally[key];

        // A refused file must leave the document's palette as it was, and there is no picture to
        // compare.
        if (outcome == DecodeOutcome::WrongSize || outcome == DecodeOutcome::HeaderBad) {
            EXPECT_EQ(test_image().palette.variant, &variant_b);
            continue;
        }
        // A file with an unrecognised palette is shown in the colours of the first known palette.
        const auto& colours =
            expected.palette != nullptr ? expected.palette->colours : known_palettes[0].colours;
        for (std::size_t i = 0; i < icon_pixels; ++i)
            ASSERT_EQ(test_picture().pixels[i], pixel_index_colour(file, colours, i))
                << "element " << i;
        // Only a file that matches palette B ends with variant B. The other matches and the
        // unrecognised ones end with variant A, even where the pixels were read with another
        // palette's colours.
        const bool kept_b = expected.palette != nullptr && expected.palette->letter == 'B';
        EXPECT_EQ(test_image().palette.variant, kept_b ? &variant_b : &variant_a);
    }
    // The totals hold for that collection alone, 73 + 1 + 1 + 57 + 21 = 153, so a folder with
    // another number of icons skips this check.
    if (icons.size() == 153) { // the collection its SOURCES.md describes
        const std::map<std::string, int> known = {{"Loaded A", 73},
                                                  {"Loaded B", 1},
                                                  {"Loaded E", 1},
                                                  {"LoadedUnrecognised", 57},
                                                  {"HeaderBad", 21}};
        EXPECT_EQ(tally, known);
    }
    std::printf("[ fixtures ] %zu icons:", icons.size());
    for (const auto& [key, count] : tally) std::printf(" %s %d;", key.c_str(), count);
    std::printf("\n");
}

TEST_F(IconFixturesTest, LenientRulesLoadEveryIconInTheNearestColours) {
    load_rules = lenient_rules;
    std::map<std::string, int> tally;
    for (const fs::path& icon : icons) {
        SCOPED_TRACE(icon.filename().string());
        const Bytes file = read(icon);
        reset_test_document();
        const DecodeOutcome outcome = decode_icon(test_image(), file.data(), file.size(), load_rules);
        ++tally[name_of(outcome)];
        // Files that the strict rules refuse for their header must load here as well; an
        // approximated palette counts as loaded.
        ASSERT_TRUE(outcome == DecodeOutcome::Loaded ||
                    outcome == DecodeOutcome::LoadedApproximated)
            << name_of(outcome);
        // Built from the file's own 16 palette entries, so the expected colours do not depend on
        // any known palette.
        std::array<EgaColour, 16> nearest{};
        for (std::size_t i = 0; i < 16; ++i)
            nearest[i] = icon_test::nearest_standard_colour(icon_test::file_palette_entry(file, i));
        for (std::size_t i = 0; i < icon_pixels; ++i)
            ASSERT_EQ(test_picture().pixels[i], pixel_index_colour(file, nearest, i))
                << "element " << i;

        // Such a file must survive loading and saving: the 62 header bytes become the program's
        // own, while the 64 palette bytes and 512 pixel bytes, 62 to 637, stay as they were. The
        // transparency mask after them is not compared.
        if (in_windows_order(file)) {
            // Counted on top of the outcome, so the numbers printed below can add up to more than
            // the icons.
            ++tally["in Windows order"];
            const auto saved = encode_icon(test_image());
            EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 62, IconFileHeader));
            EXPECT_TRUE(std::equal(saved.begin() + 62, saved.begin() + 638, file.begin() + 62))
                << "palette and pixels as the file had them";
        }
    }
    std::printf("[ fixtures, lenient ] %zu icons:", icons.size());
    for (const auto& [key, count] : tally) std::printf(" %s %d;", key.c_str(), count);
    std::printf("\n");
}

} // namespace
