/*
 * Feeds scripted keys to enter_text and checks what the field returns, stores and draws. The
 * fixture queues the keys in a StepHost, fills the buffer and lets enter_text run until a key
 * accepts or cancels, or until the keys run out and RunEnded is thrown. The outcome is then read
 * from the buffer, from the global text_field and from the emulated display. Most key sequences
 * are rows of one table; the separate tests cover whole character ranges, other limits, the insert
 * indicator, the mouse, the edit report and pattern fields.
 */
#include "screen/text_field.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "support/screen_text.h"
#include "support/step_host.h"

using namespace pixolant;

namespace {

constexpr int field_row = 23;
constexpr int field_column = 42;
// The field's 34 cells start at column 42, so 42 + 34 = 76 is the column just behind them, where
// the cursor may still stand after the 34th character.
constexpr int field_limit = 76;
constexpr std::uint8_t field_colour = 2;

const KeyCode enter = enter_key();
const KeyCode escape = escape_key();
const KeyCode backspace = backspace_key();
const KeyCode ins = function_key(insert_scan);
const KeyCode del = function_key(delete_scan);
const KeyCode left = function_key(left_scan);
const KeyCode right = function_key(right_scan);

// Each part is a list of its own, so a single key is written {enter} beside the lists that text
// and times return.
std::vector<KeyCode> keys(std::initializer_list<std::vector<KeyCode>> parts) {
    std::vector<KeyCode> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
std::vector<KeyCode> text(const std::string& s) {
    std::vector<KeyCode> all;
    for (char c : s) all.push_back(typed(c));
    return all;
}
std::vector<KeyCode> times(int n, KeyCode key) {
    return std::vector<KeyCode>(static_cast<std::size_t>(n), key);
}

// A FileName image: the text followed by zero bytes.
std::string name_bytes(const std::string& s) {
    // Zero bytes inside s survive, since the string carries its length; anything beyond
    // file_name_size would be cut off.
    std::string bytes = s;
    bytes.resize(file_name_size, '\0');
    return bytes;
}

const std::string full34 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWX";
const std::string full35 = full34 + "Y";

class TextFieldTest : public ::testing::Test {
  protected:
    StepHost input;
    char buffer[file_name_size] = {};

    // The display, keyboard, mouse and text_field are globals that outlive a test, so all of them
    // start afresh here. Loops also call this between two runs; it leaves buffer and the queued
    // steps alone, so each run must use up its own keys.
    void SetUp() override {
        reset_display();
        reset_keyboard();
        reset_mouse(false);
        text_field = {};
        set_video_mode(graphics_mode);
        set_host(input);
    }
    // input is a member of the fixture and ends with it, so the program must be given another host
    // first.
    void TearDown() override { set_host(null_host()); }

    // Fills the whole buffer, including the bytes behind the 34 visible ones, and queues the keys
    // before the field starts reading. A sequence without an accepting or cancelling key makes
    // enter_text leave with RunEnded instead of a result.
    std::uint8_t run(const std::string& initial, const std::vector<KeyCode>& sequence) {
        std::memcpy(buffer, name_bytes(initial).data(), file_name_size);
        input.add_keys(sequence);
        return enter_text(buffer, field_colour, field_row, field_column, field_limit);
    }
    // The explicit length keeps zero bytes, so comparisons also cover the padding and text behind
    // an embedded zero.
    std::string stored() const { return std::string(buffer, file_name_size); }

    // The 34 cells show `shown` in the field colour, the cell behind them is
    // empty, and only the cursor's cell is inverted.
    void expect_field_cells(const std::string& shown, int cursor_position) const {
        // Goes one step past the last position to include the cell behind the field, where the
        // cursor can also stand.
        for (int p = 0; p <= text_field_width; ++p) {
            const auto ch = p < text_field_width && p < static_cast<int>(shown.size())
                                ? static_cast<std::uint8_t>(shown[static_cast<std::size_t>(p)])
                                : std::uint8_t{0};
            const std::uint8_t mask = p == cursor_position ? 15 : 0;
            // character_shows counts from 1 and enter_text from 0: position 0 of the field at row
            // 23, column 42 is looked up at row 24, column 43.
            EXPECT_TRUE(
                character_shows(field_row + 1, field_column + p + 1, ch, field_colour, mask))
                << "cell at position " << p;
        }
    }
};

struct FieldCase {
    const char* name;
    std::string initial;
    std::vector<KeyCode> keys;
    std::uint8_t result;
    std::string stored; // the buffer afterwards, before zero padding
    std::string shown;  // the working copy on the screen
    int cursor;         // the cursor's position when the field ended
    std::uint32_t beeps;
};

// stored and shown differ after ESC, which drops the working copy, and for 35-character names, of
// which the field holds only 34. Such a name survives if the 34 cells end up as they began: Z,
// left, 0 restores the first character and full35 stays, while Z alone loses the Y. In the case
// with three beeps, 36 right arrows stop at position 34, then Z, Del and the second Z beep and Ins
// stays silent. Order matters in "A B": the first right arrow reaches the blank at position 1 and
// the others cannot leave it.
const FieldCase field_cases[] = {
    {"typing into an empty field", "", keys({text("AB9"), {enter}}), enter_scan, "AB9", "AB9", 3,
     0},
    {"typing overwrites", "ABC", keys({text("X"), {enter}}), enter_scan, "XBC", "XBC", 1, 0},
    {"insert mode shifts the rest right", "ABC", keys({{right, ins}, text("X"), {enter}}),
     enter_scan, "AXBC", "AXBC", 2, 0},
    {"insert into a full field drops the 34th character", full34, keys({{ins}, text("Z"), {enter}}),
     enter_scan, "Z" + full34.substr(0, 33), "Z" + full34.substr(0, 33), 1, 0},
    {"Ins twice is overwrite again", "ABC", keys({{ins, ins}, text("X"), {enter}}), enter_scan,
     "XBC", "XBC", 1, 0},
    {"refused characters only beep", "AB", keys({text(" *?\""), {enter}}), enter_scan, "AB", "AB",
     0, 4},
    {"Backspace on the first position does nothing",
     "AB",
     {backspace, enter},
     enter_scan,
     "AB",
     "AB",
     0,
     0},
    {"Backspace removes the character left of the cursor",
     "ABC",
     {right, right, backspace, enter},
     enter_scan,
     "AC",
     "AC",
     1,
     0},
    {"left arrow at the start does nothing", "AB", {left, enter}, enter_scan, "AB", "AB", 0, 0},
    {"right arrow on an empty field does nothing", "", {right, enter}, enter_scan, "", "", 0, 0},
    {"right arrow moves over text onto the cell behind it, no further", "",
     keys({text("ABC"), times(3, left), times(5, right), {enter}}), enter_scan, "ABC", "ABC", 3, 0},
    {"right arrow stops on a blank", "A B", keys({times(3, right), {enter}}), enter_scan, "A B",
     "A B", 1, 0},
    {"Del closes the gap at the cursor",
     "ABCD",
     {right, del, enter},
     enter_scan,
     "ACD",
     "ACD",
     1,
     0},
    {"Del on the last character of a full field empties it", full34,
     keys({times(33, right), {del, enter}}), enter_scan, full34.substr(0, 33), full34.substr(0, 33),
     33, 0},
    {"other function and cursor keys are ignored silently",
     "AB",
     {{up_scan, 0}, {down_scan, 0}, {home_scan, 0}, {end_scan, 0}, {page_down_scan, 0}, enter},
     enter_scan,
     "AB",
     "AB",
     0,
     0},
    {"ESC after edits leaves the buffer as it was", "ABC",
     keys({text("XYZ"), {ins}, text("Q"), {escape}}), 1, "ABC", "XYZQ", 4, 0},
    {"a key with scan code 1 cancels whatever its character",
     "ABC",
     {{escape_scan, 0}},
     1,
     "ABC",
     "ABC",
     0,
     0},
    {"any key with character 13 accepts with its own scan code",
     "ABC",
     {{0x32, 13}},
     0x32,
     "ABC",
     "ABC",
     0,
     0},
    {"zero bytes show as empty cells and stop the right arrow", std::string("AB\0CD", 5),
     keys({times(4, right), {enter}}), enter_scan, std::string("AB\0CD", 5),
     std::string("AB\0CD", 5), 2, 0},
    {"typing the 34th character moves onto the cell behind the field", "",
     keys({text(full34), {enter}}), enter_scan, full34, full34, 34, 0},
    {"behind a full field a printable key or Del only beeps", full34,
     keys({times(36, right), text("Z"), {del, ins}, text("Z"), {enter}}), enter_scan, full34,
     full34, 34, 3},
    {"behind a full field Backspace removes the 34th character", full34,
     keys({times(34, right), {backspace, enter}}), enter_scan, full34.substr(0, 33),
     full34.substr(0, 33), 33, 0},
    {"a 35-character name accepted unchanged stays whole",
     full35,
     {enter},
     enter_scan,
     full35,
     full34,
     0,
     0},
    {"an edited 35-character name ends with the field", full35, keys({text("Z"), {enter}}),
     enter_scan, "Z" + full34.substr(1), "Z" + full34.substr(1), 1, 0},
    {"an edit undone again keeps the 35-character name", full35,
     keys({text("Z"), {left}, text("0"), {enter}}), enter_scan, full35, full34, 1, 0},
    {"ESC keeps a 35-character name", full35, keys({{del}, {escape}}), 1, full35, full34.substr(1),
     0, 0},
};

class TextFieldCaseTest : public TextFieldTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(TextFieldCaseTest, EndsWithBufferResultAndCells) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(run(c.initial, c.keys), c.result);
    EXPECT_EQ(stored(), name_bytes(c.stored));
    // The working copy is compared over its full width, so cells behind the text must hold zeros
    // and not remains of earlier characters.
    EXPECT_EQ(std::string(text_field.working, text_field_width), name_bytes(c.shown).substr(0, 34));
    // text_field.cursor is a screen column, while the table counts positions from the start of the
    // field.
    EXPECT_EQ(text_field.cursor - field_column, c.cursor);
    EXPECT_EQ(display.beeps, c.beeps);
    EXPECT_TRUE(input.steps.empty()) << "keys left unread";
    expect_field_cells(c.shown, c.cursor);
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique, so
// two rows must differ in more than punctuation or spacing.
std::string case_name(const ::testing::TestParamInfo<FieldCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        // isalnum is undefined for negative values, which a plain char can have.
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(KeySequences, TextFieldCaseTest, ::testing::ValuesIn(field_cases),
                         case_name);

// Written out as character codes, independent of the field's own table. Among the printable
// characters it leaves out the space, the double quote, * + , - and ; < = > ? as well as both
// square brackets and the vertical bar.
bool in_name_set(int c) {
    return c == 33 || (c >= 35 && c <= 41) || (c >= 46 && c <= 58) || (c >= 64 && c <= 90) ||
           c == 92 || (c >= 94 && c <= 123) || c == 125 || c == 126;
}

TEST_F(TextFieldTest, TypesExactlyTheNameCharactersAndBeepsAtAllOthers) {
    for (int c = 1; c < 256; ++c) {
        // Character 13 would accept the field instead of being typed. Zero is left out by the
        // loop's start, because it marks function keys.
        if (c == enter_character) continue;
        // Sets the beep count back to zero, so that each character is judged by its own beep.
        SetUp();
        run("", {typed(c), enter});
        const bool accepted = in_name_set(c);
        EXPECT_EQ(display.beeps, accepted ? 0u : 1u) << "character " << c;
        EXPECT_EQ(static_cast<std::uint8_t>(buffer[0]), accepted ? c : 0) << "character " << c;
    }
}

// The text is changed first, so the test also proves that a function key stores the edits as Enter
// does.
TEST_F(TextFieldTest, FunctionKeysAcceptWithTheirScanCodes) {
    const std::uint8_t scans[] = {f1_scan, f2_scan, f3_scan, f4_scan,  f5_scan,  f6_scan,
                                  f7_scan, f8_scan, f9_scan, f10_scan, f11_scan, f12_scan};
    for (std::uint8_t scan : scans) {
        SetUp();
        EXPECT_EQ(run("OLD", keys({text("NEW"), {{scan, 0}}})), scan);
        EXPECT_EQ(stored(), name_bytes("NEW")) << "scan " << int(scan);
    }
}

TEST_F(TextFieldTest, EnterOnAnUntouchedFieldGivesBackTheSame34Bytes) {
    std::string initial;
    // Puts a zero at every third position, giving 0, B, C, 0, E, F and so on: text behind a zero
    // must come back too.
    for (int i = 0; i < text_field_width; ++i)
        initial += static_cast<char>(i % 3 == 0 ? 0 : 'A' + i);
    EXPECT_EQ(run(initial, {enter}), enter_scan);
    EXPECT_EQ(stored(), name_bytes(initial));
}

// Six characters leave text under every step, so only the limit can stop the cursor: three presses
// take it from field_column to field_column + 3 and the last two change nothing.
TEST_F(TextFieldTest, RightArrowStopsAtTheLimitColumn) {
    std::memcpy(buffer, name_bytes("ABCDEF").data(), file_name_size);
    for (int i = 0; i < 5; ++i) input.add(right);
    input.add(enter);
    EXPECT_EQ(enter_text(buffer, field_colour, field_row, field_column, field_column + 3),
              enter_scan);
    EXPECT_EQ(text_field.cursor, field_column + 3);
}

TEST_F(TextFieldTest, InsFlipsTheIndicatorBelowTheField) {
    input.add(ins);
    input.add(typed('A'));
    input.add(ins);
    std::memcpy(buffer, name_bytes("XY").data(), file_name_size);
    // With no accepting key queued, the run breaks off while the field is still open, and the
    // screen stays as it was at that moment. The second Ins has already gone back to overwriting,
    // so the indicator shows its overwrite form.
    EXPECT_THROW(enter_text(buffer, field_colour, field_row, field_column, field_limit), RunEnded);
    EXPECT_TRUE(character_shows(field_row + 2, field_column + 1, 205, 6));

    // Clears the screen and the field's state, so that the caret below can only come from the
    // second run.
    SetUp();
    EXPECT_THROW(run("XY", {ins, typed('A')}), RunEnded);
    EXPECT_TRUE(character_shows(field_row + 2, field_column + 1, '^', 15));
    // The cell cursor went back to the field: the letter landed in it.
    expect_field_cells("AXY", 1);
    EXPECT_TRUE(text_field.insert_mode);
}

TEST_F(TextFieldTest, IndicatorCellIsNotDrawnAtTheStart) {
    set_colour(6);
    // Draws through the text row under the field, at y = 24 * 14 + 7 = 343. The pixel checked
    // later, at x = 42 * 8 = 336, lies in the indicator's cell and must keep this colour, as Ins
    // is not pressed.
    move_to(0, (field_row + 1) * 14 + 7);
    line_to(639, (field_row + 1) * 14 + 7);
    EXPECT_EQ(run("AB", {enter}), enter_scan);
    EXPECT_EQ(display.pixels[(field_row + 1) * 14 + 7][field_column * 8], 6);
}

TEST_F(TextFieldTest, LeavesTheMouseAlone) {
    // SetUp leaves the mouse absent; it has to be present here, or the field could not be caught
    // reading it.
    reset_mouse(true);
    detect_mouse();
    EXPECT_EQ(run("AB", keys({text("C"), {enter}})), enter_scan);
    EXPECT_EQ(input.pointer_reads, 0);
    EXPECT_FALSE(pointer_visible());
}

} // namespace

// What the field reports of the user's edits: moving the cursor is no edit;
// the first edit's place, character and mode are kept for the caller.
TEST_F(TextFieldTest, ReportsTheEditsForTheCaller) {
    struct Case {
        const char* name;
        std::vector<KeyCode> sequence;
        int count;
        int first_position;
        char first_typed;
        bool overwrite;
    };
    // Deleting counts as an edit but types nothing, so "deleted first" reports two edits and a
    // first character of 0. Backspace reports the position it empties: from position 2 it removes
    // the character at 1.
    const std::vector<Case> cases = {
        {"untouched", {enter}, 0, 0, 0, false},
        {"cursor only", keys({times(3, right), times(2, left), {enter}}), 0, 0, 0, false},
        {"Q over the first", keys({text("q"), {enter}}), 1, 0, 'q', true},
        {"Q inserted", keys({{ins}, text("Q"), {enter}}), 1, 0, 'Q', false},
        {"typed later", keys({times(2, right), text("QX"), {enter}}), 2, 2, 'Q', true},
        {"deleted first", keys({{del}, text("Q"), {enter}}), 2, 0, 0, true},
        {"backspace", keys({times(2, right), {backspace}, {enter}}), 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        // There is no SetUp between the cases, so enter_text itself must restart the count and the
        // mode: "typed later" expects overwriting although the case before it ended in insert
        // mode.
        run("DOT.ICO", c.sequence);
        const FieldEdits& edits = text_field.edits;
        EXPECT_EQ(edits.count, c.count) << c.name;
        // Without an edit the fields about the first one are not compared.
        if (c.count == 0) continue;
        EXPECT_EQ(edits.first_position, c.first_position) << c.name;
        EXPECT_EQ(edits.first_typed, c.first_typed) << c.name;
        EXPECT_EQ(edits.first_in_overwrite, c.overwrite) << c.name;
    }
}

// Wildcards only in a pattern field; the name field keeps refusing them.
TEST_F(TextFieldTest, WildcardsOnlyInAPatternField) {
    std::memcpy(buffer, name_bytes("").data(), file_name_size);
    input.add_keys(keys({text("B*.?CO"), {enter}}));
    enter_pattern(buffer, field_colour, field_row, field_column, field_limit);
    EXPECT_EQ(std::string(buffer), "B*.?CO");

    // The display is not reset between the two fields, so only the beeps added by the second one
    // are counted.
    const std::uint32_t beeps_before = display.beeps;
    run("", keys({text("B*.?CO"), {enter}}));
    // A refused character leaves the cursor where it is, so the accepted ones close up: * and ?
    // beep, and B.CO remains.
    EXPECT_EQ(std::string(buffer), "B.CO");
    EXPECT_EQ(display.beeps - beeps_before, 2u);
}
