/*
 * Feeds choose_mode scripted keys and pointer steps, then checks the mode letter it returns, the
 * prompt it prints and clears, and the state it leaves in the keyboard and the mouse. Each test
 * queues its input on a StepHost that SetUp makes the host; an empty step list afterwards shows
 * that the whole script was used. with_mouse has to run before choose_mode where the pointer
 * should count, since the menu goes by editor.mouse_present and not by whether a driver answers.
 */
#include "app/start_menu.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "screen/screen_layout.h"
#include "support/step_host.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

constexpr int prompt_top = 23 * 14;
constexpr int prompt_bottom = 24 * 14;

class StartMenuTest : public ::testing::Test {
  protected:
    StepHost input;

    // Some tests call this again midway for a fresh start. It does not empty `input` itself, so a
    // step left over would run into the next round.
    void SetUp() override {
        reset_program_state(true);
        reset_test_document();
        set_video_mode(graphics_mode);
        set_host(input);
    }
    // The host in use is a member of this fixture, so it must be replaced before the fixture is
    // destroyed.
    void TearDown() override { set_host(null_host()); }

    void with_mouse() {
        editor.mouse_present = detect_mouse();
        ASSERT_EQ(editor.mouse_present, 0xFF);
    }
    // The button goes up one pixel to the right of the press. A click at 151 is released at 152,
    // already in C's zone, so the expected B shows that the press decides.
    void click_at(int x) { input.add({move(x, 328), press(1), move(x + 1, 328), press(0)}); }

    static bool prompt_line_is_blank() {
        for (int y = prompt_top; y < prompt_bottom; ++y) {
            for (int x = 8; x < 41 * 8; ++x) {
                if (display.pixels[y][x] != 0) return false;
            }
        }
        return true;
    }
};

// The last key of `keys` makes the choice; the ones before it must be ignored.
struct KeyCase {
    std::vector<KeyCode> keys;
    char letter;
};

class StartMenuKeyTest : public StartMenuTest, public ::testing::WithParamInterface<KeyCase> {};

// Scan codes count like the letters of the same number: F8 is 66, 'B', F9 is 67, 'C', and PgDn is
// 81, 'Q'. F10 is 68, 'D', which quits just as a typed capital D does, while a small d is ignored.
const KeyCase key_cases[] = {
    {{typed('B')}, 'B'},
    {{typed('b')}, 'B'},
    {{typed('C')}, 'C'},
    {{typed('c')}, 'C'},
    {{typed('E')}, 'E'},
    {{typed('e')}, 'E'},
    {{typed('Q')}, 'Q'},
    {{typed('q')}, 'Q'},
    {{key_escape}, 'Q'},
    {{typed('D')}, 'Q'},
    {{typed('d'), typed('c')}, 'C'},
    {{function_key(f8_scan)}, 'B'},
    {{function_key(f9_scan)}, 'C'},
    {{function_key(f10_scan)}, 'Q'},
    {{function_key(81)}, 'Q'}, // PgDn
    {{function_key(59), function_key(72), function_key(75), function_key(82), typed('e')}, 'E'},
    {{typed('x'), typed(' '), typed('1'), typed(13), typed(200), typed('F'), typed('b')}, 'B'},
};

TEST_P(StartMenuKeyTest, KeysWithoutAMouse) {
    input.add_keys(GetParam().keys);
    EXPECT_EQ(choose_mode(), GetParam().letter);
    EXPECT_TRUE(input.steps.empty());
    EXPECT_TRUE(keyboard_empty());
}

TEST_P(StartMenuKeyTest, KeysWithAMouse) {
    with_mouse();
    input.add_keys(GetParam().keys);
    EXPECT_EQ(choose_mode(), GetParam().letter);
    EXPECT_TRUE(input.steps.empty());
    EXPECT_TRUE(keyboard_empty());
    EXPECT_FALSE(pointer_visible());
}

// "3_c_gives_C": the case's place in the table (two cases type the same), the
// keys (a letter or digit as itself, any other character by its code, a
// function or cursor key by its scan code) and the mode they choose.
std::string key_case_name(const ::testing::TestParamInfo<KeyCase>& test) {
    std::string name = std::to_string(test.index);
    for (const KeyCode& key : test.param.keys) {
        // A character of 0 marks a key known only by its scan code. F8 gives "11_scan66_gives_B"
        // and Escape "8_char27_gives_Q", names that keep to the characters gtest allows.
        if (key.character == 0)
            name += "_scan" + std::to_string(key.scan);
        else if (std::isalnum(key.character))
            name += std::string("_") + static_cast<char>(key.character);
        else
            name += "_char" + std::to_string(key.character);
    }
    return name + "_gives_" + test.param.letter;
}

INSTANTIATE_TEST_SUITE_P(Keys, StartMenuKeyTest, ::testing::ValuesIn(key_cases), key_case_name);

// Each zone begins one character into its word: "C=Create" is printed from x 144, yet 144 to 151
// still give B and C begins at 152.
TEST_F(StartMenuTest, ClickZonesGoByTheXOfThePress) {
    const struct {
        int x;
        char letter;
    } clicks[] = {{80, 'B'},  {143, 'B'}, {144, 'B'}, {151, 'B'}, {152, 'C'},
                  {223, 'C'}, {224, 'E'}, {279, 'E'}, {280, 'Q'}, {321, 'Q'}};
    for (const auto& click : clicks) {
        // gtest runs SetUp once for the whole test, so each click needs its own reset.
        SetUp();
        with_mouse();
        click_at(click.x);
        EXPECT_EQ(choose_mode(), click.letter) << "x " << click.x;
        EXPECT_TRUE(input.steps.empty());
    }
}

TEST_F(StartMenuTest, ConfinesThePointerToThePromptStrip) {
    with_mouse();
    input.add(move(0, 0));
    input.add(typed('q'));
    EXPECT_EQ(choose_mode(), 'Q');
    EXPECT_EQ(mouse.x_min, 80);
    EXPECT_EQ(mouse.x_max, 321);
    EXPECT_EQ(mouse.y_min, 324);
    EXPECT_EQ(mouse.y_max, 332);
    EXPECT_EQ(mouse.x, 80);
    EXPECT_EQ(mouse.y, 324);
}

// press takes the bits of all the buttons down: 1 left, 2 right, 4 middle. At 6 the left is up but
// the right is down, so the menu waits; at 4 only the middle is left, which does not hold up the
// choice. E stands although the pointer has moved on to Q's zone.
TEST_F(StartMenuTest, ChoiceIsMadeOnlyOnceLeftAndRightAreUp) {
    with_mouse();
    // Middle button pressed over E, then left and right held while moving to Q.
    input.add({move(230, 328), press(4), press(5), move(300, 328), press(6), press(4)});
    EXPECT_EQ(choose_mode(), 'E');
    EXPECT_TRUE(input.steps.empty());
}

// x 300 lies in Q's zone, but B must come out: a button already down does not count at the place
// where the pointer was found.
TEST_F(StartMenuTest, ButtonHeldAtTheStartPressesAtTheStartPosition) {
    with_mouse();
    mouse_host_move(300, 328);
    mouse_host_buttons(1);
    input.add({press(1), press(0)});
    EXPECT_EQ(choose_mode(), 'B');
}

TEST_F(StartMenuTest, ButtonDecidesAndTheKeyStaysWaiting) {
    with_mouse();
    keyboard_push(typed('q'));
    mouse_host_move(300, 328);
    mouse_host_buttons(2);
    input.add({press(2), press(0)});
    EXPECT_EQ(choose_mode(), 'B');
    ASSERT_TRUE(key_available());
    EXPECT_EQ(read_key(), 'q');
}

// A visibility of exactly -1 is one hide below shown. A hide without its matching show for an
// ignored key would take the count lower, and a later single show would not bring the pointer
// back.
TEST_F(StartMenuTest, IgnoredKeysThenAClickLeaveThePointerHidden) {
    with_mouse();
    input.add({typed('x'), function_key(59)});
    click_at(200);
    EXPECT_EQ(choose_mode(), 'C');
    EXPECT_FALSE(pointer_visible());
    EXPECT_EQ(mouse.visibility, -1);
}

TEST_F(StartMenuTest, PrintsThePromptAndClearsItAtTheEnd) {
    print_at(24, 3, 15, "Select B=Browse C=Create E=Edit Q=Quit");
    std::vector<EgaColour> prompt;
    for (int y = prompt_top; y < prompt_bottom; ++y) {
        prompt.insert(prompt.end(), display.pixels[y], display.pixels[y] + screen_width);
    }
    SetUp();
    print_at(24, 2, 15, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");

    std::vector<EgaColour> seen;
    input.add(typed('x'));
    // The x is ignored and the script is then empty, so the run ends inside the menu with the
    // prompt still on the screen to be captured.
    EXPECT_THROW(choose_mode(), RunEnded);
    for (int y = prompt_top; y < prompt_bottom; ++y) {
        // The prompt's 38 characters of 8 pixels from text column 3 cover x 16 to 319.
        seen.insert(seen.end(), display.pixels[y] + 16, display.pixels[y] + 320);
    }
    std::vector<EgaColour> expected;
    for (int y = 0; y < prompt_bottom - prompt_top; ++y) {
        const auto row = prompt.begin() + y * screen_width;
        expected.insert(expected.end(), row + 16, row + 320);
    }
    EXPECT_EQ(seen, expected);

    input.add(typed('e'));
    EXPECT_EQ(choose_mode(), 'E');
    EXPECT_TRUE(prompt_line_is_blank());
}

TEST_F(StartMenuTest, WithoutAMouseThePointerIsNeverTouched) {
    editor.mouse_present = 0;
    detect_mouse(); // a driver answers, yet the program was told there is none
    mouse_host_move(10, 20);
    const MouseDriver before = mouse;
    input.add({typed('x'), function_key(67)});
    EXPECT_EQ(choose_mode(), 'C');
    EXPECT_EQ(input.pointer_reads, 0);
    EXPECT_EQ(mouse.visibility, before.visibility);
    EXPECT_EQ(mouse.x, before.x);
    EXPECT_EQ(mouse.y, before.y);
    EXPECT_EQ(mouse.x_min, before.x_min);
    EXPECT_EQ(mouse.x_max, before.x_max);
    EXPECT_EQ(mouse.y_min, before.y_min);
    EXPECT_EQ(mouse.y_max, before.y_max);
}

} // namespace
