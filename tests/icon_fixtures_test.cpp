// Real icon files from other programs, where they are at hand: each must decode
// to the outcome and the picture that its own header and palette bytes call for.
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

namespace {

namespace fs = std::filesystem;

const fs::path fixture_folder = fs::path(PIXOLANT_SHARED_FIXTURES) / "real-icons";

struct Expected {
    DecodeOutcome outcome;
    const icon_test::KnownPalette* palette; // null when none matches
};

// Worked out from the published layout alone, not from the decoder's tables.
Expected expected_for(const std::vector<std::uint8_t>& file) {
    // The size comes first because the fixed offsets below, up to byte 98, are read without
    // further checks.
    if (file.size() != icon_file_size) return {DecodeOutcome::WrongSize, nullptr};
    const auto reference_header =
        icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, {});
    // Only bytes 0 to 66 are compared, so palette A merely fills out the reference file.
    if (!std::equal(file.begin(), file.begin() + 67, reference_header.begin())) {
        return {DecodeOutcome::HeaderBad, nullptr};
    }
    for (const auto& known : icon_test::known_palettes) {
        const auto reference = icon_test::compose_icon_file(known.rgb, {});
        // Bytes 68 to 98 alone pick the palette: a difference in byte 67 or from 99 on does not
        // alter the expected outcome. The first match wins.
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
    }
    // An outcome without a case here can never equal an expected name, so the test fails on it.
    return "?";
}

class IconFixturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip here returns from SetUp and keeps the test body from running.
        if (!fs::is_directory(fixture_folder)) GTEST_SKIP() << fixture_folder << " is absent";
        reset_document_state();
    }
};

TEST_F(IconFixturesTest, RealIconsDecodeAsTheirBytesSay) {
    std::vector<fs::path> icons;
    for (const auto& entry : fs::directory_iterator(fixture_folder)) {
        if (entry.path().extension() == ".ico") icons.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting makes runs repeatable.
    std::sort(icons.begin(), icons.end());
    if (icons.empty()) GTEST_SKIP() << "no .ico in " << fixture_folder;

    std::map<std::string, int> tally;
    for (const fs::path& icon : icons) {
        SCOPED_TRACE(icon.filename().string());
        std::ifstream in(icon, std::ios::binary);
        std::vector<std::uint8_t> file(icon_read_limit);
        in.read(reinterpret_cast<char*>(file.data()), static_cast<long>(file.size()));
        // Shrinks the buffer to the bytes really read, so the size checks see the file's length up
        // to the read limit.
        file.resize(static_cast<std::size_t>(in.gcount()));

        const Expected expected = expected_for(file);
        reset_document_state();
        // Starting from B makes both results visible: a refusal must leave B in place, while a
        // load with another palette must move to A.
        editor.current_variant = &variant_b;
        const DecodeOutcome outcome = decode_icon(file.data(), file.size());
        // The std::string makes this compare text, not pointers, and a failure prints readable
        // names.
        ASSERT_EQ(name_of(outcome), std::string(name_of(expected.outcome)));
        std::string key = name_of(outcome);
        if (expected.palette != nullptr) key += std::string(" ") + expected.palette->letter;
        ++tally[key];

        if (outcome == DecodeOutcome::WrongSize || outcome == DecodeOutcome::HeaderBad) {
            EXPECT_EQ(editor.current_variant, &variant_b);
            continue;
        }
        // An unrecognised palette is expected to show each index in palette A's colours.
        const auto& colours = expected.palette != nullptr ? expected.palette->colours
                                                          : icon_test::known_palettes[0].colours;
        for (std::size_t i = 0; i < icon_pixels; ++i) {
            // Two elements share a byte, the even one in the high half: element 5 is the low four
            // bits of byte 126 + 2 = 128. Elements follow file order, so no rows are flipped.
            const unsigned packed = file[126 + i / 2];
            const unsigned index = i % 2 == 0 ? packed >> 4 : packed & 0x0Fu;
            ASSERT_EQ(icon_image.pixels[i], colours[index]) << "element " << i;
        }
        // Files matching A, C, D or E, and unrecognised ones, must all end on variant_a.
        const bool kept_b = expected.palette != nullptr && expected.palette->letter == 'B';
        EXPECT_EQ(editor.current_variant, kept_b ? &variant_b : &variant_a);
    }

    std::printf("[ fixtures ] %zu icons:", icons.size());
    for (const auto& [key, count] : tally) std::printf(" %s %d;", key.c_str(), count);
    std::printf("\n");
}

} // namespace
