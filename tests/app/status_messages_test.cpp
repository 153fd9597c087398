// Every message of the status line fits it whole: the outcome of each file
// read, the fixed texts and the composed ones at the extremes of their
// inputs, each shown on the screen and read back in full.
#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/outcome_texts.h"
#include "app/program_state.h"
#include "app/status_texts.h"
#include "document/icon_png.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"
#include "support/png_chunks.h"
#include "support/screen_text.h"

using namespace pixolant;

namespace {

// `name` becomes part of the gtest name, so it must be unique and hold only letters and digits.
struct TestedMessage {
    std::string name;
    std::string text;
};

// gtest finds this by its name and argument type when it prints a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const TestedMessage& message, std::ostream* out) {
    *out << message.name << " \"" << message.text << "\"";
}

std::string import_reason(const std::vector<std::uint8_t>& png) {
    const IconPngImport imported = import_icon_png(png.data(), png.size());
    EXPECT_EQ(imported.outcome, PngImportOutcome::Refused);
    return imported.reason;
}

// An RGBA PNG of white pixels; with `rows` 0 its image data is left out.
std::vector<std::uint8_t> white_png(std::uint32_t width, std::uint32_t height, std::uint32_t rows) {
    png_chunks::Bytes png = png_chunks::signature();
    // Bit depth 8 and colour type 6, which is RGBA, hence the four bytes a pixel below.
    png_chunks::append_chunk(png, "IHDR", png_chunks::header(width, height, 8, 6));
    if (rows > 0) {
        const std::size_t row = 1 + std::size_t{width} * 4; // filter byte, then the pixels
        // 255 throughout makes each pixel opaque white, but it is no valid filter type, so the
        // first byte of each row is set to 0, no filter.
        png_chunks::Bytes data(row * rows, 255);
        for (std::size_t r = 0; r < rows; ++r) data[r * row] = 0;
        png_chunks::append_chunk(png, "IDAT", png_chunks::zlib_compress(data));
    }
    png_chunks::append_chunk(png, "IEND", {});
    return png;
}

// "Outcome" + " not 766 bytes": OutcomeNot766Bytes, a name that stays from run to run.
std::string case_name(const std::string& prefix, const std::string& text) {
    std::string name = prefix;
    bool word_start = true;
    for (const char c : text) {
        // The cast matters: isalnum is undefined for a negative char. Texts that differ only in
        // blanks, punctuation or the case of a word's first letter would end up with the same
        // name.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            word_start = true;
            continue;
        }
        name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        word_start = false;
    }
    return name;
}

// Called while gtest lists the cases, before any SetUp runs, so nothing here may rely on the
// screen or the program state the fixture prepares.
std::vector<TestedMessage> all_status_messages() {
    std::vector<TestedMessage> messages;
    for (std::size_t i = 0; i < file_outcome_count; ++i) {
        const char* text = outcome_texts(static_cast<FileOutcome>(i)).status;
        if (text == nullptr) continue;
        // A repeated text would also repeat its case name, which gtest does not accept.
        const bool told = std::any_of(messages.begin(), messages.end(),
                                      [&](const TestedMessage& told_one) { return told_one.text == text; });
        if (!told) messages.push_back({case_name("Outcome", text), text}); // outcomes may share a text
    }
    for (const char* text : fixed_status_texts) messages.push_back({case_name("Fixed", text), text});
    // 65535 is the largest count the 16-bit field of an icon directory can hold.
    messages.push_back({"MostImages", image_step_text(65535, 65535, 32)});
    messages.push_back({"AView", view_step_text(5, 9, 32, 32, 32, false)});
    messages.push_back({"AViewOfTheLargestPngOfMostImages", view_step_text(65535, 65535, 256, 256, 64, true)});
    messages.push_back({"LargestHotSpotOfMostImages",
                        hot_spot_step_text(view_step_text(65535, 65535, 256, 256, 64, true), 65535, 65535, true,
                                           65535, 65535)});
    messages.push_back({"CursorRefusedMaking", " not in a cursor file"});
    // The distance over three channels of 255 each is about 441.67, shown as 441.7.
    const double farthest = std::sqrt(3.0) * 255; // black for white
    messages.push_back({"EveryPixelApproximatedFarthest", approximation_status_text(icon_pixels, farthest)});
    messages.push_back({"NotAPng", png_refusal_status_text(import_reason({1, 2, 3}))});
    // All 32 rows are there, so the shape is the only ground for refusing it.
    messages.push_back({"PngNotSquare", png_refusal_status_text(import_reason(white_png(40, 32, 32)))});
    // The largest size a PNG header can claim: libpng refuses it in words of its own.
    messages.push_back({"PngOfLargestSize",
                        png_refusal_status_text(import_reason(white_png(0x7FFFFFFF, 0x7FFFFFFF, 0)))});
    std::vector<std::uint8_t> cut = white_png(32, 32, 32);
    // The last 20 bytes are the whole IEND chunk (12), the checksum of IDAT (4) and the final 4
    // bytes of its compressed data.
    cut.resize(cut.size() - 20);
    messages.push_back({"PngCutShort", png_refusal_status_text(import_reason(cut))});
    messages.push_back({"LongestImaginableReason", png_refusal_status_text(std::string(200, 'x'))});
    return messages;
}

class StatusMessages : public ::testing::TestWithParam<TestedMessage> {
  protected:
    void SetUp() override {
        reset_program_state(false);
        ASSERT_EQ(set_up_screen(), 16);
    }
};

TEST_P(StatusMessages, FitTheStatusLineWhole) {
    const std::string& text = GetParam().text;
    EXPECT_LE(text.size(), status_line_width);
    // An ASSERT, because the next check reads the first character.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], ' ') << "a message begins with a blank";
    for (const char c : text) EXPECT_TRUE(c >= ' ' && c <= '~') << "a character the font shows as typed";
    show_status(error_colour, text.c_str());
    EXPECT_TRUE(text_shows(25, 46, error_colour, text)) << text_at(25, 46, static_cast<int>(text.size()), error_colour);
}

INSTANTIATE_TEST_SUITE_P(All, StatusMessages, ::testing::ValuesIn(all_status_messages()),
                         [](const auto& each) { return each.param.name; });

// A reason that is too long first drops its bracketed detail: the one with 2147483647 twice would
// take 38 characters with its leading blank. Forty x's have no bracket to drop, so the general
// text takes their place.
TEST(StatusTexts, ARefusalTooLongLosesItsDetailNotItsEnd) {
    EXPECT_EQ(png_refusal_status_text("not 32 x 32 (40 x 32)"), " not 32 x 32 (40 x 32)");
    EXPECT_EQ(png_refusal_status_text("not 32 x 32 (2147483647 x 2147483647)"), " not 32 x 32");
    EXPECT_EQ(png_refusal_status_text("damaged PNG (" + std::string(40, 'e') + ")"), " damaged PNG");
    EXPECT_EQ(png_refusal_status_text(std::string(40, 'x')), " PNG refused");
}

// The hot spot joins the image message where it fits, else takes the place of the size.
TEST(StatusTexts, HotSpotAfterTheImageOrInsteadOfItsSize) {
    // With "5,3" the message has 34 characters and still fits; "31,31" would make it 36, so the
    // size goes. The view with "31,31" would have 35 and loses its "view" too. With 65535
    // throughout even the image number has to go, and the hot spot stands alone.
    EXPECT_EQ(hot_spot_step_text(image_step_text(1, 1, 32), 1, 1, false, 5, 3), " image 1 of 1: 32x32, hot spot 5,3");
    EXPECT_EQ(hot_spot_step_text(image_step_text(1, 1, 32), 1, 1, false, 31, 31), " image 1 of 1: hot spot 31,31");
    EXPECT_EQ(hot_spot_step_text(view_step_text(2, 3, 32, 32, 1, false), 2, 3, true, 5, 3),
              " image 2 of 3: view, hot spot 5,3");
    EXPECT_EQ(hot_spot_step_text(view_step_text(2, 3, 32, 32, 1, false), 2, 3, true, 31, 31),
              " image 2 of 3: hot spot 31,31");
    EXPECT_EQ(hot_spot_step_text(image_step_text(65535, 65535, 48), 65535, 65535, false, 65535, 65535),
              " hot spot 65535,65535");
}

// The distance is rounded to one decimal, 441.67 to 441.7.
TEST(StatusTexts, ApproximationNamesCountAndLargestDistance) {
    EXPECT_EQ(approximation_status_text(1024, 441.67), " 1024 px approximated, max 441.7");
    EXPECT_EQ(approximation_status_text(3, 41.6), " 3 px approximated, max 41.6");
}

} // namespace
