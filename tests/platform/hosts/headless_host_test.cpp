/*
 * Checks the host that drives the program from a text script in place of a user. parse_script
 * turns lines into commands; once a script is loaded, the program's own calls to key_available,
 * read_key and read_pointer carry them out, holding some back until the one before has been
 * noticed. When nothing is left to do, such a call throws RunEnded. Further tests cover the
 * pictures and JSON dumps written along the way, the key code tables and the adapter names.
 */
#include "platform/hosts/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/devices/display.h"
#include "platform/devices/ega_palette.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/hosts/script.h"
#include "support/scratch_directory.h"
#include "support/screen_pixels.h"
#include "support/script_text.h"

using namespace pixolant;

namespace {

namespace fs = std::filesystem;

class HeadlessHostTest : public ::testing::Test {
  protected:
    // Display, keyboard, mouse and host are shared by the whole process, so each test starts by
    // putting them in a known state. The mouse is set up before it is detected, and the headless
    // host goes in last.
    void SetUp() override {
        reset_display();
        reset_keyboard();
        reset_mouse(true);
        detect_mouse();
        clear_quit_request();
        set_state_dump_fields(nullptr);
        set_host(headless);
    }
    // The headless host is a member of the fixture and is destroyed right after this, so it must
    // not stay installed.
    void TearDown() override { set_host(null_host()); }
    void load(const std::string& script) {
        std::string error;
        // A failed assertion leaves only this helper, not the test that called it; the test is
        // marked as failed but runs on.
        ASSERT_TRUE(load_script(headless, script, error)) << error;
    }
    std::string path(const char* name) const { return directory.file(name); }

    HeadlessHost headless;
    ScratchDirectory directory;
};

// ---- Script reading ----

struct StepCase {
    // What one parsed command should hold. Fields its action does not use are expected to be zero,
    // so leftovers from an earlier line would show.
    const char* line;
    ScriptAction action;
    int scan, character, x, y, buttons;
};

TEST(ScriptTest, EachCommandGivesItsSteps) {
    std::vector<ScriptCommand> steps;
    std::string error;
    // Key names may be in either case, a carriage return at the end of a line is dropped, and the
    // optional second number of char is the scan code.
    ASSERT_TRUE(parse_script("# comment\n\n   \nkey esc F11 RIGHT\r\nchar 200 7\nchar 65\n"
                             "move -5 400\nbuttons 6\nclick 10 20\nclick 1 2 2\n"
                             "screenshot out dir/a b.png  \ndump  state.json\n",
                             steps, error))
        << error;
    // One line can give several steps: each key name is a step of its own, and a click becomes a
    // move, a press and a release. The button mask is 1 unless the line gives another, as "click 1
    // 2 2" does.
    const StepCase expected[] = {
        {"key esc", ScriptAction::Key, escape_scan, escape_character, 0, 0, 0},
        {"key F11", ScriptAction::Key, f11_scan, 0, 0, 0, 0},
        {"key RIGHT", ScriptAction::Key, right_scan, 0, 0, 0, 0},
        {"char 200 7", ScriptAction::Key, 7, 200, 0, 0, 0},
        {"char 65", ScriptAction::Key, 0, 65, 0, 0, 0},
        {"move", ScriptAction::Move, 0, 0, -5, 400, 0},
        {"buttons 6", ScriptAction::Buttons, 0, 0, 0, 0, 6},
        {"click: move", ScriptAction::Move, 0, 0, 10, 20, 0},
        {"click: press", ScriptAction::Buttons, 0, 0, 0, 0, 1},
        {"click: release", ScriptAction::Buttons, 0, 0, 0, 0, 0},
        {"click mask: move", ScriptAction::Move, 0, 0, 1, 2, 0},
        {"click mask: press", ScriptAction::Buttons, 0, 0, 0, 0, 2},
        {"click mask: release", ScriptAction::Buttons, 0, 0, 0, 0, 0},
        {"screenshot", ScriptAction::Screenshot, 0, 0, 0, 0, 0},
        {"dump", ScriptAction::Dump, 0, 0, 0, 0, 0},
    };
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(expected[i].line);
        EXPECT_EQ(steps[i].action, expected[i].action);
        EXPECT_EQ(steps[i].key.scan, expected[i].scan);
        EXPECT_EQ(steps[i].key.character, expected[i].character);
        EXPECT_EQ(steps[i].x, expected[i].x);
        EXPECT_EQ(steps[i].y, expected[i].y);
        EXPECT_EQ(steps[i].buttons, expected[i].buttons);
    }
    EXPECT_EQ(steps[0].line, 4);
    // Blanks inside a file name are kept, while those around it are dropped.
    EXPECT_EQ(steps[13].file, "out dir/a b.png");
    EXPECT_EQ(steps[14].file, "state.json");
}

// The BIOS numbers written out: the one check of the named codes themselves.
TEST(ScriptTest, EveryKeyNameHasItsCodes) {
    // CTRL with a letter gives that letter's place in the alphabet as the character, 26 for Z. ALT
    // keys give character 0, so only the scan code tells them apart: BKSP is {14, 8} and ALT+BKSP
    // {14, 0}. The spellings "ctrl+y" and "Alt+7" show that case does not matter.
    const std::pair<const char*, KeyCode> names[] = {
        {"ESC", {1, 27}},          {"ENTER", {28, 13}},    {"BKSP", {14, 8}},
        {"TAB", {15, 9}},          {"SPACE", {57, 32}},    {"F1", {59, 0}},
        {"F10", {68, 0}},          {"F12", {134, 0}},      {"INS", {82, 0}},
        {"DEL", {83, 0}},          {"HOME", {71, 0}},      {"END", {79, 0}},
        {"PGUP", {73, 0}},         {"PGDN", {81, 0}},      {"UP", {72, 0}},
        {"DOWN", {80, 0}},         {"LEFT", {75, 0}},      {"CTRL+Z", {44, 26}},
        {"ctrl+y", {21, 25}},      {"CTRL+A", {30, 1}},    {"ALT+BKSP", {14, 0}},
        {"ALT+F", {33, 0}},        {"Alt+7", {0x7E, 0}},   {"ALT+8", {0x7F, 0}},
        {"ALT+0", {0x81, 0}},      {"ALT+H", {0x23, 0}},   {"ALT+V", {0x2F, 0}},
        {"ALT+R", {0x13, 0}},      {"ALT+M", {0x32, 0}},   {"CTRL+LEFT", {0x73, 0}},
        {"CTRL+RIGHT", {0x74, 0}}, {"CTRL+UP", {0x8D, 0}}, {"CTRL+DOWN", {0x91, 0}},
    };
    for (const auto& [name, codes] : names) {
        KeyCode key;
        ASSERT_TRUE(key_by_name(name, key)) << name;
        EXPECT_EQ(key.scan, codes.scan) << name;
        EXPECT_EQ(key.character, codes.character) << name;
    }
    KeyCode key;
    EXPECT_FALSE(key_by_name("F13", key));
    EXPECT_FALSE(key_by_name("a", key));
    // A combination without codes is refused instead of falling back to the plain key, even where
    // its neighbours exist: ALT+7 is known, ALT+2 is not.
    for (const char* none : {"ALT+2", "CTRL+7", "ALT+LEFT", "CTRL+", "SHIFT+A", "CTRL+F1"})
        EXPECT_FALSE(key_by_name(none, key)) << none;
}

TEST(ScriptTest, TypeGivesEveryCharacterWithItsUsKeyAndKeepsBlanks) {
    std::vector<ScriptCommand> steps;
    std::string error;
    // One blank separates the command from its text. The second blank and the one at the end are
    // typed, which gives the first and last steps below.
    ASSERT_TRUE(parse_script("type  aA.\\z1!~ ", steps, error)) << error;
    // Characters on the same key share its scan code and differ only in the character: "1" and "!"
    // both have 2, "a" and "A" both have 30.
    const KeyCode expected[] = {{57, ' '}, {30, 'a'}, {30, 'A'}, {52, '.'}, {43, '\\'},
                                {44, 'z'}, {2, '1'},  {2, '!'},  {41, '~'}, {57, ' '}};
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].key.scan, expected[i].scan) << i;
        EXPECT_EQ(steps[i].key.character, expected[i].character) << i;
    }
    // Goes through all 95 printable ASCII characters, since a missing one would only be noticed
    // when a script first typed it.
    for (int c = 32; c <= 126; ++c) {
        KeyCode key;
        ASSERT_TRUE(key_for_character(char(c), key)) << c;
        EXPECT_NE(key.scan, 0) << c;
    }
}

TEST(ScriptTest, BadLinesAreNamedByNumber) {
    // Command names must be in lower case, unlike key names, so "Key ESC" is unknown. A number too
    // large for an int is refused and not wrapped. The byte 0xC3 is reported as 195, so it must be
    // read as unsigned.
    const std::pair<const char*, const char*> bad[] = {
        {"jump 1", "line 2: unknown command \"jump\""},
        {"key ESC NOPE", "line 2: unknown key name \"NOPE\""},
        {"key", "line 2: key needs at least one key name"},
        {"char 256", "line 2: bad character code \"256\""},
        {"char 65 x", "line 2: bad scan code \"x\""},
        {"char", "line 2: char needs CODE [SCAN]"},
        {"move 1", "line 2: move needs X Y"},
        {"move 1 2 3", "line 2: move needs X Y"},
        {"move 1x 2", "line 2: bad x \"1x\""},
        {"move 1 99999999999", "line 2: bad y \"99999999999\""},
        {"buttons 8", "line 2: bad button mask \"8\""},
        {"click 1 2 -1", "line 2: bad button mask \"-1\""},
        {"type", "line 2: type needs a text"},
        {"type caf\xC3\xA9", "line 2: type takes printable ASCII only (use char for code 195)"},
        {"screenshot   ", "line 2: screenshot needs a file name"},
        {"Key ESC", "line 2: unknown command \"Key\""},
    };
    for (const auto& [line, message] : bad) {
        // The list starts with one entry, which must still be the only one afterwards, although
        // the good first line had already been read when the second failed.
        std::vector<ScriptCommand> steps = {ScriptCommand{}};
        std::string error;
        EXPECT_FALSE(parse_script(std::string("key ESC\n") + line + "\nkey ESC\n", steps, error))
            << line;
        EXPECT_EQ(error, message);
        EXPECT_EQ(steps.size(), 1u) << "a bad script leaves the list as it was";
    }
}

TEST_F(HeadlessHostTest, BadScriptIsRefused) {
    std::string error;
    EXPECT_FALSE(load_script(headless, "key ESC\nkey WHAT\n", error));
    EXPECT_EQ(error, "line 2: unknown key name \"WHAT\"");
}

// ---- When commands take effect ----

TEST_F(HeadlessHostTest, AKeyIsHandedOverOnlyOnceTheOneBeforeIsRead) {
    load("type a\nkey ENTER\ntype xy\n");
    EXPECT_TRUE(key_available());
    // While "a" waits unread, polling does not bring in ENTER. Fifty polls are far fewer than the
    // number after which a held command goes ahead anyway.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(key_available());
    EXPECT_EQ(keyboard.count, 1);
    EXPECT_EQ(read_key(), 'a');
    EXPECT_EQ(read_key(), 13); // a blocking read carries out the next command
    EXPECT_EQ(keyboard.count, 0);
    KeyCode x = read_key_code();
    EXPECT_EQ(x.scan, 45);
    EXPECT_EQ(x.character, 'x');
    EXPECT_EQ(read_key(), 'y');
    // The last key has been taken, so the script counts as used up; a blocking read would now wait
    // for ever and throws instead.
    EXPECT_TRUE(script_ran_out(headless));
    EXPECT_THROW(read_key(), RunEnded);
}

TEST_F(HeadlessHostTest, EachHalfOfAClickIsSeenByReadPointer) {
    load("click 100 50\nmove 7 8\n");
    // A program that tests the keyboard and reads the mouse in turn, as the
    // editor's wait loops do, with extra keyboard tests in between.
    std::vector<PointerState> seen;
    // The loop has no exit of its own and relies on RunEnded, which is thrown once every command
    // has been carried out.
    try {
        for (;;) {
            // Three polls lie between two looks at the mouse. If they could carry out more than
            // one button change, the press and the release might both pass unseen.
            for (int i = 0; i < 3; ++i) key_available();
            seen.push_back(read_pointer());
        }
    } catch (const RunEnded&) {
    }
    // Searches all the states seen, because the same state may turn up in more than one look and
    // its place in the list does not matter.
    auto saw = [&](std::uint16_t buttons, int x, int y) {
        for (const PointerState& s : seen)
            if (s.buttons == buttons && s.x == x && s.y == y) return true;
        return false;
    };
    EXPECT_TRUE(saw(0, 100, 50));
    EXPECT_TRUE(saw(1, 100, 50));
    EXPECT_TRUE(saw(0, 7, 8));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().x, 7);
}

TEST_F(HeadlessHostTest, ReadPointerAloneSeesEveryChange) {
    load("buttons 1\nbuttons 3\nbuttons 0\n");
    // Each read carries out one command before it returns, so the first already shows button 1, no
    // change is merged with the next, and the fourth read finds nothing left.
    EXPECT_EQ(read_pointer().buttons, 1);
    EXPECT_EQ(read_pointer().buttons, 3);
    EXPECT_EQ(read_pointer().buttons, 0);
    EXPECT_THROW(read_pointer(), RunEnded);
}

TEST_F(HeadlessHostTest, MouseClampsScriptMovesToItsRanges) {
    // The ranges must be in force before the move is carried out: x 5 is raised to 80 and y 500
    // lowered to 332.
    set_pointer_x_range(80, 321);
    set_pointer_y_range(324, 332);
    load("move 5 500\n");
    PointerState state = read_pointer();
    EXPECT_EQ(state.x, 80);
    EXPECT_EQ(state.y, 332);
}

TEST_F(HeadlessHostTest, BlockingReadCarriesOutMouseCommandsUntilAKeyWaits) {
    load("move 10 20\nbuttons 2\nkey ESC\n");
    // A program stuck in read_key cannot look at the mouse, so waiting for read_pointer here would
    // hang. Both mouse commands are carried out within this one call.
    EXPECT_EQ(read_key(), 27);
    EXPECT_EQ(mouse.x, 10);
    EXPECT_EQ(mouse.y, 20);
    EXPECT_EQ(mouse.buttons, 2);
}

TEST_F(HeadlessHostTest, WithoutAMouseChangesHoldNothing) {
    // Takes away the mouse that SetUp put in place. Without one, no look at the pointer can be
    // expected, so a button change must not hold back the key after it.
    reset_mouse(false);
    detect_mouse();
    load("buttons 1\ntype a\n");
    EXPECT_FALSE(key_available()); // the button change
    EXPECT_TRUE(key_available());  // the key, at once
}

TEST_F(HeadlessHostTest, AHeldCommandGoesAheadAfterTenThousandPolls) {
    load("type a\ntype b\nbuttons 1\ntype c\n");
    // Brings in "a", which nobody reads, so "b" is held back from here on.
    EXPECT_TRUE(key_available());
    // Starting at 1, the loop makes 9,999 polls that change nothing; the single poll after it is
    // the 10,000th and brings in "b" beside the unread "a".
    for (int i = 1; i < held_command_polls; ++i) key_available();
    EXPECT_EQ(keyboard.count, 1);
    key_available();
    EXPECT_EQ(keyboard.count, 2);
    EXPECT_EQ(read_key(), 'a');
    EXPECT_EQ(read_key(), 'b');
    // The button change waits for a read_pointer, or for 10,000 keyboard tests.
    EXPECT_FALSE(key_available());
    for (int i = 1; i < held_command_polls; ++i) EXPECT_FALSE(key_available());
    EXPECT_TRUE(key_available());
    EXPECT_EQ(read_key(), 'c');
}

TEST_F(HeadlessHostTest, TheRunEndsWhenTheScriptIsExhausted) {
    // No script has been loaded, which is the same as one that is used up: the first call for
    // input already ends the run.
    EXPECT_THROW(key_available(), RunEnded);
    EXPECT_THROW(read_pointer(), RunEnded);
    load("type a\n");
    // The script is finished but its key stays unread. The loop below makes up to 10,001 polls,
    // one more than the limit for holding back, and must be cut short by RunEnded.
    EXPECT_TRUE(key_available());
    // A key nobody reads does not keep the run going for ever.
    EXPECT_THROW(for (int i = 0; i <= held_command_polls; ++i) key_available(), RunEnded);
}

// ---- Screenshots and dumps ----

TEST_F(HeadlessHostTest, ScreenshotHoldsTheFramebufferInEgaColours) {
    display.mode = graphics_mode;
    // Diagonal bands three pixels wide use all 16 colours, and each row is shifted against the one
    // above. In row 0 pixel 45 has colour 15 and pixel 48 colour 0 again, so a picture moved by a
    // pixel or a row does not match.
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) display.pixels[y][x] = EgaColour((x / 3 + y) % 16);
    ASSERT_TRUE(write_screenshot(path("screen.png").c_str()));
    const auto picture = screen_test::read_palette_png(path("screen.png"));
    // Stops here if the file could not be read as a palette picture, since the checks below index
    // into its contents.
    ASSERT_GT(picture.width, 0) << "no palette PNG";
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 350);
    ASSERT_EQ(picture.palette.size(), 16u);
    // The standard EGA colours in the order of their numbers. Number 6 is brown, 0xAA5500, and
    // does not follow the pattern of the other dark colours.
    const std::uint32_t rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        const screen_test::PaletteEntry& c = picture.palette[std::size_t(i)];
        EXPECT_EQ(std::uint32_t(c.red << 16 | c.green << 8 | c.blue), rgb[i]) << i;
    }
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            ASSERT_EQ(picture.indices[std::size_t(y * 640 + x)], display.pixels[y][x])
                << x << "," << y;
}

TEST_F(HeadlessHostTest, ScreenshotBeforeTheGraphicsModeIsBlack) {
    display.pixels[10][10] = 15; // left over, not on show in text mode
    ASSERT_TRUE(write_screenshot(path("text.png").c_str()));
    const auto picture = screen_test::read_palette_png(path("text.png"));
    ASSERT_GT(picture.width, 0) << "no palette PNG";
    for (std::uint8_t p : picture.indices) ASSERT_EQ(p, 0);
}

TEST_F(HeadlessHostTest, ScriptWritesAtTheInputCallAndGoesStraightOn) {
    load("screenshot " + path("a.png") + "\ndump " + path("a.json") + "\ntype a\nscreenshot " +
         path("b.png") + "\n");
    // One poll writes both files and still delivers the key, because output commands need not be
    // noticed by the program. The second screenshot stands behind "a" and waits until that key is
    // read.
    EXPECT_TRUE(key_available());
    EXPECT_TRUE(fs::exists(path("a.png")));
    EXPECT_TRUE(fs::exists(path("a.json")));
    EXPECT_FALSE(fs::exists(path("b.png")));
    EXPECT_EQ(read_key(), 'a');
    // The same call first writes the last screenshot and then ends the run, so output at the end
    // of a script is not lost.
    EXPECT_THROW(key_available(), RunEnded);
    EXPECT_TRUE(fs::exists(path("b.png")));
    EXPECT_FALSE(headless.output_failed());
}

TEST_F(HeadlessHostTest, ScreenshotAtTheEndOfTheRun) {
    headless.before_mode_restore(); // no path: nothing written
    // With a path set, the same call that did nothing above now writes the picture.
    headless.set_screenshot_path(path("end.png"));
    headless.before_mode_restore();
    EXPECT_TRUE(fs::exists(path("end.png")));
    EXPECT_FALSE(headless.output_failed());
}

TEST_F(HeadlessHostTest, UnwritableOutputIsReported) {
    // The directory "missing" does not exist, so the file cannot be created. The failure is kept
    // in the host for later and does not interrupt the run.
    headless.set_screenshot_path(path("missing/end.png"));
    headless.before_mode_restore();
    EXPECT_TRUE(headless.output_failed());
    // A new host is needed because the first has already recorded a failure, which would hide
    // whether the dump reports its own.
    HeadlessHost second;
    std::string error;
    ASSERT_TRUE(load_script(second, "dump " + path("missing/x.json") + "\ntype a\n", error));
    set_host(second);
    // The failed dump does not stop the script: the key after it still arrives.
    EXPECT_TRUE(key_available());
    EXPECT_TRUE(second.output_failed());
    // The second host is a local object and is gone when the test returns, so the fixture's host
    // is installed again first.
    set_host(headless);
}

// Plays the part of the program's own fields: members without the outer braces, which the dump
// places before its own. The file name holds a quote, a backslash, a line break and a byte above
// 127 to exercise the escapes.
std::string editor_fields() {
    return "\"color1\": 3, \"file_name\": " + json_string("A\"\\\n\xE9.ICO");
}

TEST_F(HeadlessHostTest, DumpIsOneJsonObject) {
    // SetUp has cleared the extra fields, so only the built-in ones appear: text mode 3 and the
    // pointer in the middle of the 640 by 350 screen.
    EXPECT_EQ(state_dump_json(),
              "{\"video_mode\": 3, \"beeps\": 0, \"pointer\": {\"visible\": false, \"x\": 320, "
              "\"y\": 175, \"x_range\": [0, 639], \"y_range\": [0, 349]}}\n");
    set_state_dump_fields(editor_fields);
    display.mode = graphics_mode;
    display.beeps = 2;
    set_pointer_x_range(80, 321);
    set_pointer_y_range(324, 332);
    // Both numbers lie inside the ranges just set, so they must appear in the dump unchanged.
    set_pointer_position(104, 328);
    show_pointer();
    ASSERT_TRUE(write_state_dump(path("state.json").c_str()));
    EXPECT_EQ(read_host_file(path("state.json")),
              "{\"color1\": 3, \"file_name\": \"A\\\"\\\\\\u000A\\u00E9.ICO\", \"video_mode\": 16, "
              "\"beeps\": 2, \"pointer\": {\"visible\": true, \"x\": 104, \"y\": 328, "
              "\"x_range\": [80, 321], \"y_range\": [324, 332]}}\n");
}

TEST(AdapterTest, KindsByName) {
    struct Case {
        const char* word;
        AdapterKind adapter;
        bool mode16_works;
    };
    const Case cases[] = {{"vga", AdapterKind::Vga, true},
                          {"ega", AdapterKind::Ega, true},
                          {"other", AdapterKind::Other, true},
                          {"vga-no-mode16", AdapterKind::Vga, false}};
    for (const Case& c : cases) {
        AdapterKind adapter = AdapterKind::Other;
        // Starts as the opposite of the expected answer, so the check passes only if parse_adapter
        // sets it.
        bool works = !c.mode16_works;
        ASSERT_TRUE(parse_adapter(c.word, adapter, works)) << c.word;
        EXPECT_EQ(adapter, c.adapter) << c.word;
        EXPECT_EQ(works, c.mode16_works) << c.word;
    }
    // Neither variable is given a value, as a refused word promises nothing about them and they
    // are not read. "VGA" is refused because adapter names must be in lower case.
    AdapterKind adapter;
    bool works;
    EXPECT_FALSE(parse_adapter("VGA", adapter, works));
    EXPECT_FALSE(parse_adapter("cga", adapter, works));
}

} // namespace
