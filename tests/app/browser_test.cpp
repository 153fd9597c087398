/*
 * Runs the icon browser from a typed text to its result, 'S' when it ended and 'E' when an icon is
 * to be edited, on scripted clicks and keys. A test fills a scratch directory with icons and
 * queues its steps, then calls browse, which puts the text in editor.FileName and lets
 * browse_icons use up the queue. Checks wrapped in then are steps too, so they see the screen and
 * the page names while the browser waits. The rest is read after the return from globals such as
 * browser, editor, display and mouse, so start has to come before a run.
 */
#include "app/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "app/program_state.h"
#include "document/icon.h"
#include "document/icon_format.h"
#include "document/icon_whole_file.h"
#include "platform/devices/display.h"
#include "platform/devices/font.h"
#include "platform/dos_files/files.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "screen/screen_layout.h"
#include "support/browser_icon_dir.h"
#include "support/multi_icon_bytes.h"
#include "support/screen_text.h"
#include "support/step_host.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// Where the pointer is put when a page is shown: on Continue if the page is full, on Quit if it is
// a short last one. The tests press the buttons at the same points.
constexpr int continue_x = 74;
constexpr int quit_x = 254;
constexpr int button_row_y = 302;

// Slots are numbered along the rows, four to a row, 70 pixels apart both ways. Slot 5 is column 1
// of row 1: left 44 + 70 = 114, top 36 + 70 = 106.
int slot_left(int slot) {
    return 44 + 70 * (slot % 4);
}
int slot_top(int slot) {
    return 36 + 70 * (slot / 4);
}

class BrowserTest : public ::testing::Test {
  protected:
    StepHost script;
    IconDirectory dir;

    void SetUp() override { start(true); }
    void TearDown() override { set_host(null_host()); }

    // May be called again within a test to give the next case a fresh browser. It touches neither
    // the icons in dir nor the queue in script, so a loop whose last run left steps unread has to
    // clear them itself.
    void start(bool with_mouse) {
        reset_program_state(with_mouse);
        reset_test_document();
        browser = Browser{};
        set_host(script);
        set_up_screen();
        editor.mouse_present = detect_mouse();
    }

    std::string directory() const { return dir.path() + "/"; }

    // Runs the browser on a typed text; '?' when it was still waiting at the end of the steps.
    char browse(const std::string& typed) {
        // strncpy writes no terminator when the text fills its limit, so the zeroed last byte is
        // what ends the longest text.
        std::memset(editor.FileName, 0, sizeof editor.FileName);
        std::strncpy(editor.FileName, typed.c_str(), sizeof editor.FileName - 1);
        try {
            return browse_icons(test_document());
        } catch (const RunEnded&) {
            return '?';
        }
    }

    // Ten pixels in from the corner is well inside the 32 x 32 picture. A click is two steps, a
    // press and a release, which matters where tests count the steps left.
    void click_slot(int slot) { script.click(slot_left(slot) + 10, slot_top(slot) + 10); }

    // Text rows and columns count from 1, and five rows of 14 pixels make the 70 pixel pitch of
    // the slots. Slot 5 has its label at row 7, column 13.
    static std::string label(int slot, int length) {
        return text_at(2 + 5 * (slot / 4), 4 + 9 * (slot % 4), length, 7);
    }
    static std::string status(int length) { return text_at(25, 46, length, 12); }
    // A first-row label once the browser is left, which wipes its top two
    // pixel rows, above the grid.
    static bool left_label_shows(int slot, const std::string& text) {
        constexpr int wiped_rows = 2;
        for (std::size_t i = 0; i < text.size(); ++i)
            for (int dy = wiped_rows; dy < char_cell_height; ++dy)
                for (int dx = 0; dx < char_cell_width; ++dx) {
                    // The top bit of a font byte is the leftmost pixel of the character.
                    const bool set = (font_8x14[static_cast<std::uint8_t>(text[i])][dy] & (0x80 >> dx)) != 0;
                    // This is the position label reads, counted from 0: column 4 becomes 3, and
                    // row 2 starts one cell height down. Only slots 0 to 3 fit, as the slot is not
                    // split into row and column.
                    const int x = (3 + 9 * slot + static_cast<int>(i)) * char_cell_width + dx;
                    if (display.pixels[char_cell_height + dy][x] != (set ? 7 : 0)) return false;
                }
        return true;
    }

    static bool thumbnail_shows(int slot, int seed) {
        for (int j = 0; j < icon_size; ++j)
            for (int i = 0; i < icon_size; ++i)
                if (display.pixels[slot_top(slot) + j][slot_left(slot) + i] !=
                    test_icon_pixel(seed, i, j))
                    return false;
        return true;
    }
    // Colour 8 is the dark grey of the bare grid, so one pixel left from an earlier page makes the
    // slot not blank.
    static bool thumbnail_blank(int slot) {
        for (int j = 0; j < icon_size; ++j)
            for (int i = 0; i < icon_size; ++i)
                if (display.pixels[slot_top(slot) + j][slot_left(slot) + i] != 8) return false;
        return true;
    }
};

struct PatternCase {
    const char* typed;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
    const char* pattern;
};

// The last part of the text is a file name if it has an extension and a directory otherwise:
// ICONS.NEW is searched as a file, ICONS.NEW with a backslash behind it becomes a directory and
// gets *.ICO. Whatever is missing is filled in with * and .ICO, and the whole pattern goes back
// into editor.FileName.
TEST_F(BrowserTest, BuildsTheSearchPatternFromTheTypedText) {
    const PatternCase cases[] = {
        {"", "", "", "*", ".ICO", "*.ICO"},
        {"A:\\ICONS", "A:", "\\ICONS\\", "*", ".ICO", "A:\\ICONS\\*.ICO"},
        {"A:\\ICONS\\", "A:", "\\ICONS\\", "*", ".ICO", "A:\\ICONS\\*.ICO"},
        {"A:\\ICONS\\B*.ICO", "A:", "\\ICONS\\", "B*", ".ICO", "A:\\ICONS\\B*.ICO"},
        {"ICONS.NEW", "", "", "ICONS", ".NEW", "ICONS.NEW"},
        {"ICONS.NEW\\", "", "ICONS.NEW\\", "*", ".ICO", "ICONS.NEW\\*.ICO"},
        {"ICONS\\SUB", "", "ICONS\\SUB\\", "*", ".ICO", "ICONS\\SUB\\*.ICO"},
        // a directory name longer than 8 is kept whole
        {"\\LONGFOLDERNAME", "", "\\LONGFOLDERNAME\\", "*", ".ICO", "\\LONGFOLDERNAME\\*.ICO"},
    };
    // With a null buffer getcwd allocates the string, hence the free at the end. The old directory
    // has to be restored first, as it belongs to the whole process and later tests would run in
    // the wrong place.
    char* saved = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path().c_str()), 0); // an empty directory: nothing matches
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // The parts of the pattern are read after the return, so each case needs a fresh browser
        // or it could pass on what the last one left.
        start(true);
        EXPECT_EQ(browse(c.typed), 'S');
        EXPECT_STREQ(browser.pattern.drive, c.drive);
        EXPECT_STREQ(browser.pattern.directory, c.directory);
        EXPECT_STREQ(browser.pattern.name, c.name);
        EXPECT_STREQ(browser.pattern.extension, c.extension);
        EXPECT_STREQ(editor.FileName, c.pattern);
        EXPECT_EQ(text_at(24, 43, int(std::strlen(c.pattern)), 9), c.pattern);
        EXPECT_EQ(status(10), " not found");
    }
    EXPECT_EQ(chdir(saved), 0);
    free(saved);
}

TEST_F(BrowserTest, APatternLongerThanFileNameIsRefusedUnsearched) {
    // The text itself still fits, which the comparison with editor.FileName shows. Taken as a
    // directory it needs a backslash and *.ICO, six characters more, and that is what is refused,
    // leaving the text as typed.
    const char typed[] = "A:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCD"; // 34 characters, 40 as a pattern
    EXPECT_EQ(browse(typed), 'S');
    EXPECT_STREQ(editor.FileName, typed);
    EXPECT_EQ(status(14), " path too long");
    EXPECT_EQ(editor.FileName[sizeof editor.FileName - 1], '\0');
}

TEST_F(BrowserTest, NoMatchingFileShowsNotFound) {
    dir.add_icon("OTHER.BMP", 1);
    EXPECT_EQ(browse(directory()), 'S');
    EXPECT_EQ(status(10), " not found");
    EXPECT_EQ(mouse.x_min, 0); // the pointer range is set only when there is a page
}

TEST_F(BrowserTest, SeventeenIconsMakeAFullPageAndOneMore) {
    dir.add_numbered_icons(17);
    // This step runs at the browser's first wait for input, when the page has been drawn and the
    // pointer put in place.
    script.add(then([&] {
        EXPECT_EQ(mouse.x, continue_x);
        EXPECT_EQ(mouse.y, button_row_y);
        EXPECT_TRUE(pointer_visible());
        EXPECT_EQ(text_at(22, 6, 8, 15), "Continue");
        EXPECT_EQ(text_at(22, 30, 8, 15), "  Quit  ");
        for (int slot = 0; slot < 16; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(label(slot, 8), numbered_icon_name(slot));
            EXPECT_STREQ(browser.PageNames[slot], numbered_icon_name(slot).c_str());
            EXPECT_TRUE(thumbnail_shows(slot, slot));
        }
    }));
    script.click(continue_x, button_row_y);
    script.add(then([&] {
        EXPECT_EQ(mouse.x, quit_x);
        EXPECT_EQ(mouse.y, button_row_y);
        EXPECT_EQ(label(0, 8), "ICON0016");
        EXPECT_TRUE(thumbnail_shows(0, 16));
        // The second page holds one icon, so the 15 slots behind it must have lost the pictures
        // and the names of the first page. A name left there would make an empty slot open an
        // icon.
        EXPECT_TRUE(thumbnail_blank(1));
        EXPECT_TRUE(thumbnail_blank(15));
        EXPECT_STREQ(browser.PageNames[0], "ICON0016");
        EXPECT_STREQ(browser.PageNames[1], "");
    }));
    // Continue on the last page has nothing to go on to and ends the browser with 'S'.
    script.add(press_at(continue_x, button_row_y));
    EXPECT_EQ(browse(directory()), 'S');
    EXPECT_TRUE(script.steps.empty());
    EXPECT_FALSE(pointer_visible());
    // The range runs from the left and top edge of slot 0 to the right end of Quit and down to the
    // row where the pointer rests on the buttons.
    EXPECT_EQ(mouse.x_min, 44);
    EXPECT_EQ(mouse.x_max, 285);
    EXPECT_EQ(mouse.y_min, 36);
    EXPECT_EQ(mouse.y_max, 302);
    for (int y = 305; y <= 312; ++y)
        for (int x = 250; x <= 257; ++x) EXPECT_EQ(display.pixels[y][x], 0) << x << "," << y;
}

// A full page puts the pointer on Continue although no icon is left. Pressing it has to end the
// browser, not show an empty second page.
TEST_F(BrowserTest, ExactlySixteenIconsEndAfterOnePage) {
    dir.add_numbered_icons(16);
    script.add(then([&] { EXPECT_EQ(mouse.x, continue_x); }));
    script.add(press_at(continue_x, button_row_y));
    EXPECT_EQ(browse(directory()), 'S');
    EXPECT_TRUE(script.steps.empty());
}

TEST_F(BrowserTest, AHeldButtonActsAgainWhereThePointerIsPutAfterThePage) {
    dir.add_numbered_icons(33); // two full pages and one with a single icon
    // One press without a release is the whole script. It continues from icons 0 to 15, again from
    // 16 to 31 because the pointer is put back on Continue, and then quits, because the page with
    // icon 32 puts the pointer on Quit.
    script.add(press_at(continue_x, button_row_y));
    EXPECT_EQ(browse(directory()), 'S');
    EXPECT_STREQ(browser.PageNames[0], "ICON0032");
    EXPECT_TRUE(left_label_shows(0, "ICON0032"));
}

TEST_F(BrowserTest, AClickOnAThumbnailChoosesItsIcon) {
    dir.add_numbered_icons(6);
    click_slot(5);
    EXPECT_EQ(browse(directory()), 'E');
    EXPECT_EQ(std::string(editor.FileName), directory() + "ICON0005.ICO");
    // Choosing an icon only hands its path back in editor.FileName; the picture in the document is
    // left plain colour 8, not filled with the icon.
    for (EgaColour pixel : test_picture().pixels) ASSERT_EQ(pixel, 8);
    EXPECT_EQ(editor.color1, 8);
    EXPECT_TRUE(thumbnail_blank(0)); // the grid is one dark-grey field again
}

TEST_F(BrowserTest, ClicksOutsideTheHitCellsAndButtonsDoNothing) {
    dir.add_numbered_icons(3);
    struct Point {
        int x, y;
    };
    // A hit cell is 35 x 35, so slot 0 takes x 44 to 78 and y 36 to 70. The first two points lie
    // one pixel beyond it, and 114 and 218 lie one pixel outside the inner ends of Continue and
    // Quit.
    const Point dead[] = {
        {79, 40},            // gap right of slot 0
        {50, 71},            // gap below slot 0
        {113, 113},          // gap crossing
        {50 + 70, 36 + 75},  // empty slot 5
        {44 + 210, 40},      // slot 3, empty
        {114, button_row_y}, // button row between the labels
        {160, 290},
        {218, 281},
    };
    for (const Point& p : dead) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        start(true);
        // The run before ended on the press of its second click, so that click's release is still
        // queued and would come first in this run.
        script.steps.clear();
        script.click(p.x, p.y);
        // This second click proves the first did nothing: had it quit, continued or chosen an
        // empty slot, the result or the file name would differ.
        script.click(78, 70); // the far corner of slot 0's hit cell
        EXPECT_EQ(browse(directory()), 'E');
        EXPECT_EQ(std::string(editor.FileName), directory() + "ICON0000.ICO");
    }
}

TEST_F(BrowserTest, TheButtonRowEndsOfContinueAndQuit) {
    dir.add_numbered_icons(17);
    // First and last column of Continue. If the click works, slot 0 is then ICON0016 on the second
    // page; if it is missed, slot 0 is still ICON0000.
    const int continue_ends[] = {44, 113};
    for (int x : continue_ends) {
        start(true);
        script.steps.clear();
        // The release in this click matters: the second page puts the pointer on Quit, where a
        // button still held would act again.
        script.click(x, 281);
        click_slot(0);
        EXPECT_EQ(browse(directory()), 'E') << x;
        EXPECT_EQ(std::string(editor.FileName), directory() + "ICON0016.ICO");
    }
    const int quit_ends[] = {219, 285};
    for (int x : quit_ends) {
        start(true);
        script.steps.clear();
        script.click(x, 290);
        click_slot(0);
        EXPECT_EQ(browse(directory()), 'S') << x;
        EXPECT_EQ(script.steps.size(), 3u); // the release and the slot click were never read
    }
}

TEST_F(BrowserTest, ARejectedFileKeepsItsLabelButNoPictureAndCannotBeChosen) {
    dir.add_icon("A.ICO", 1);
    std::string short_file = test_icon_bytes(2);
    // One byte short is enough for the file to be refused, while its name still matches the search
    // and takes up slot 1.
    short_file.pop_back();
    dir.write("B.ICO", short_file);
    dir.add_icon("C.ICO", 3);
    script.add(then([&] {
        EXPECT_EQ(label(1, 1), "B");
        EXPECT_TRUE(thumbnail_blank(1));
        EXPECT_TRUE(thumbnail_shows(0, 1));
        EXPECT_TRUE(thumbnail_shows(2, 3));
        // The empty name is what makes the slot dead, though its label shows. The click on slot 1
        // is therefore ignored and the one on slot 2 chooses C.
        EXPECT_STREQ(browser.PageNames[1], "");
        EXPECT_STREQ(browser.PageNames[2], "C");
    }));
    click_slot(1);
    click_slot(2);
    EXPECT_EQ(browse(directory()), 'E');
    EXPECT_EQ(std::string(editor.FileName), directory() + "C.ICO");
}

struct KeyCase {
    const char* what;
    std::vector<KeyCode> keys;
    char result;
    const char* first_name; // PageNames[0] at the end
};

TEST_F(BrowserTest, KeysWithoutAMouse) {
    dir.add_numbered_icons(17);
    const KeyCode esc = escape_key(), f9 = function_key(f9_scan), f10 = function_key(f10_scan),
                  pgdn{page_down_scan, 0}, enter = enter_key();
    // Capital D ends the browser but small d does not: after it, e opens the name prompt, X is the
    // name and Enter gives 'E'. In the last case the second C ends the run on the page of
    // ICON0016, so the E is not reached.
    const KeyCase cases[] = {
        {"ESC", {esc}, 'S', "ICON0000"},
        {"F10", {f10}, 'S', "ICON0000"},
        {"capital D", {typed('D')}, 'S', "ICON0000"},
        {"small d is ignored", {typed('d'), typed('e'), typed('X'), enter}, 'E', "ICON0000"},
        {"small q", {typed('q')}, 'S', "ICON0000"},
        {"PgDn", {pgdn}, 'S', "ICON0000"},
        {"F9 continues", {f9, typed('Q')}, 'S', "ICON0016"},
        {"small c continues", {typed('c'), typed('Q')}, 'S', "ICON0016"},
        {"C on the last page ends", {typed('C'), typed('C'), typed('E')}, 'S', "ICON0016"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(false);
        script.steps.clear();
        script.add(then(
            [] { EXPECT_EQ(text_at(24, 5, 36, 15), "Select C=Continue, E=Edit, or Q=Quit"); }));
        for (KeyCode key : c.keys) script.add(key);
        EXPECT_EQ(browse(directory()), c.result);
        EXPECT_STREQ(browser.PageNames[0], c.first_name);
        // The prompt line must be blank again after leaving, whichever way the browser ended.
        EXPECT_EQ(text_at(24, 2, 40, 7), std::string(40, ' '));
    }
}

TEST_F(BrowserTest, TheNamePromptTakesEightCharactersAsTyped) {
    dir.add_numbered_icons(2);
    script.add(typed('E'));
    script.add(
        then([] { EXPECT_EQ(text_at(24, 5, 36, 15), "Enter icon name to edit, ESC to end "); }));
    // Eleven characters are typed and the last three dropped. Small letters are kept, so the path
    // ends in icon0001.ICO although the icon was added as ICON0001.
    script.type("icon0001xyz");
    script.add(enter_key());
    EXPECT_EQ(browse(directory()), 'E');
    EXPECT_EQ(std::string(editor.FileName), directory() + "icon0001.ICO");
    EXPECT_STREQ(browser.pattern.name, "icon0001");
}

TEST_F(BrowserTest, EscapeAtTheNamePromptEndsTheBrowser) {
    dir.add_numbered_icons(2);
    script.add(typed('e'));
    script.type("ABC");
    script.add(escape_key());
    click_slot(0);
    EXPECT_EQ(browse(directory()), 'S');
    // Both steps of the slot click remain, which shows that ESC ended the browser and did not just
    // go back to the page.
    EXPECT_EQ(script.steps.size(), 2u);
}

// No file is opened by a name with a wildcard: each is opened by its own extension.
TEST_F(BrowserTest, AWildcardExtensionFindsTheFilesAndEachOpensByItsOwnName) {
    dir.add_icon("A.ICO", 4);
    dir.add_icon("B.ICN", 5);
    dir.add_icon("B.ICO", 6);
    dir.add_icon("C.ICX", 7);
    // The files come in name order, B.ICN before B.ICO, so slots 0 to 3 hold seeds 4 to 7. Slots 1
    // and 2 are both labelled B, and only the extension kept for each tells which file a click
    // opens. At this point editor.FileName still holds the last file read for the page.
    script.add(then([&] {
        EXPECT_STREQ(editor.FileName, (directory() + "C.ICX").c_str());
        for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(thumbnail_shows(slot, slot + 4)) << slot;
        EXPECT_EQ(label(2, 1), "B");
    }));
    click_slot(2);
    EXPECT_EQ(browse(directory() + "*.IC?"), 'E');
    EXPECT_EQ(std::string(editor.FileName), directory() + "B.ICO");
    EXPECT_EQ(text_at(24, 43, int(directory().size()) + 5, 9), directory() + "*.IC?");
}

TEST_F(BrowserTest, ANameTypedUnderAWildcardExtensionOpensTheFirstFileItMatches) {
    dir.add_icon("A.ICO", 4);
    dir.add_icon("B.ICN", 5);
    dir.add_icon("B.ICO", 6);
    // B matches B.ICN before B.ICO. D matches nothing, so the typed name is returned with the
    // wildcard extension as it stands.
    const std::pair<const char*, std::string> cases[] = {{"B", "B.ICN"}, {"D", "D.IC?"}};
    for (const auto& [name, opened] : cases) {
        start(true);
        script.steps.clear();
        script.add(typed('E'));
        script.type(name);
        script.add(enter_key());
        EXPECT_EQ(browse(directory() + "*.IC?"), 'E');
        EXPECT_EQ(std::string(editor.FileName), directory() + opened);
    }
}

TEST_F(BrowserTest, AFileWithoutExtensionFoundByAWildcardIsOpenedAsItIs) {
    // The two files differ only in the extension. If .ICO were added to the bare name, slot 0
    // would show seed 9 instead of 3.
    dir.add_icon("PLAIN", 3);
    dir.add_icon("PLAIN.ICO", 9);
    script.add(then([&] {
        EXPECT_TRUE(thumbnail_shows(0, 3));
        EXPECT_TRUE(thumbnail_shows(1, 9));
    }));
    click_slot(0);
    EXPECT_EQ(browse(directory() + "*.*"), 'E');
    // The empty extension is kept as a closing dot, so the path does not fall back to .ICO.
    EXPECT_EQ(std::string(editor.FileName), directory() + "PLAIN.");
}

TEST_F(BrowserTest, AnIconPathLongerThanFileNameIsNeverOpened) {
    // 25 characters of directory: the pattern fits, a name of 8 does not.
    std::string sub = dir.make_subdirectory("SUBDIR1234") + "/";
    // The sums below rest on this length: 25 + 5 for *.ICO or A.ICO is 30 and fits, 25 + 12 for
    // LONGNAME.ICO is 37 and does not.
    ASSERT_EQ(sub.size(), 25u);
    dir.add_icon("SUBDIR1234/A.ICO", 6);
    dir.add_icon("SUBDIR1234/LONGNAME.ICO", 7);
    script.add(then([&] {
        EXPECT_TRUE(thumbnail_shows(0, 6));
        EXPECT_EQ(label(1, 8), "LONGNAME");
        EXPECT_TRUE(thumbnail_blank(1));
        EXPECT_STREQ(browser.PageNames[1], "");
        EXPECT_EQ(status(14), " path too long");
    }));
    // The slot is dead like that of a refused file, so this click is ignored. Typing the same name
    // at the prompt then meets the length limit a second time and ends with 'S', not 'E'.
    click_slot(1);
    script.add(typed('E'));
    script.type("LONGNAME");
    script.add(enter_key());
    EXPECT_EQ(browse(sub), 'S');
    EXPECT_TRUE(script.steps.empty());
    EXPECT_EQ(status(14), " path too long");
    EXPECT_EQ(editor.FileName[sizeof editor.FileName - 1], '\0');
}

// A name of more than eight characters is seen as a DOS 8.3 name, here APPLIC~1, and the label,
// the page name and the returned path must agree on it.
TEST_F(BrowserTest, ALongNamedIconIsChosenByItsShortName) {
    dir.add_icon("application.ico", 8);
    script.add(then([&] {
        EXPECT_EQ(label(0, 8), "APPLIC~1");
        EXPECT_TRUE(thumbnail_shows(0, 8));
    }));
    click_slot(0);
    EXPECT_EQ(browse(directory()), 'E');
    EXPECT_EQ(std::string(editor.FileName), directory() + "APPLIC~1.ICO");
}

TEST_F(BrowserTest, TheEmptyTextBrowsesTheCurrentDirectory) {
    dir.add_numbered_icons(2);
    char* saved = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    click_slot(1);
    char result = browse("");
    // The directory is restored before the result is checked.
    EXPECT_EQ(chdir(saved), 0);
    free(saved);
    EXPECT_EQ(result, 'E');
    EXPECT_STREQ(editor.FileName, "ICON0001.ICO");
}

TEST_F(BrowserTest, HostileEntriesNeitherHangNorCrash) {
    dir.make_subdirectory("X.ICO");
    // Opening a FIFO for reading waits until something opens it for writing, which nothing does
    // here, so the browser would hang if it tried.
    ASSERT_EQ(mkfifo((dir.path() + "/Y.ICO").c_str(), 0600), 0);
    dir.add_icon("\xC3\xA9t\xC3\xA9.ico", 9);
    // These two bytes are not valid UTF-8, unlike the accented name above.
    dir.add_icon("\xFF\xFE.ICO", 10);
    dir.add_icon("Z.ICO", 11);
    script.add(then([&] {
        for (const char(&name)[9] : browser.PageNames) {
            EXPECT_STRNE(name, "X");
            EXPECT_STRNE(name, "Y");
        }
    }));
    script.add(typed('Q'));
    EXPECT_EQ(browse(directory()), 'S');
    EXPECT_TRUE(script.steps.empty());
}

} // namespace

namespace {

TEST_F(BrowserTest, UnderTheLenientRulesAToleratedHeaderShowsAndOpens) {
    std::string sized = test_icon_bytes(4);
    // Byte 42 is the low byte of the size field: 6 bytes of file header, 16 of entry and 20 into
    // the bitmap header. 512 counts the colour bits alone, 32 x 32 at half a byte, without the 128
    // bytes of mask.
    sized[42] = 0x00; // bitmap image size 512
    dir.write("A.ICO", sized);
    // Strict has to go first, as the queue is not cleared between the turns. It leaves just a
    // release behind, while the lenient turn leaves the click on Quit, which would end a following
    // run at once.
    for (bool lenient : {false, true}) {
        SCOPED_TRACE(lenient ? "lenient" : "strict");
        start(true);
        load_rules = lenient ? lenient_rules : strict_rules;
        script.add(then([&] {
            EXPECT_EQ(thumbnail_shows(0, 4), lenient);
            EXPECT_EQ(std::string(browser.PageNames[0]), lenient ? "A" : "");
        }));
        // Under strict rules the slot is dead and the next click quits with 'S'; under lenient
        // rules this click already gives 'E'.
        click_slot(0);
        script.click(quit_x, button_row_y);
        EXPECT_EQ(browse(directory()), lenient ? 'E' : 'S');
    }
}

TEST_F(BrowserTest, UnderTheLenientRulesAFileOfSeveralImagesShowsItsEditedImage) {
    const std::string single = test_icon_bytes(4);
    icon_test::Bytes edited = icon_test::bitmap_image(32, 4, 0);
    // Offset 62 is where the palette starts in a file of one image, after 6 + 16 + 40 bytes of
    // headers. Palette, pixels and mask go in behind the 40 byte header of the new image, so it
    // must show the same picture as seed 4.
    std::copy(single.begin() + 62, single.end(), edited.begin() + 40);
    const icon_test::Bytes multi = icon_test::multi_icon_file(
        {icon_test::bitmap_image(16, 4, 1), edited, icon_test::bitmap_image(48, 32, 2)}, 0, 5);
    dir.write("A.ICO", std::string(multi.begin(), multi.end()));
    for (bool lenient : {false, true}) {
        SCOPED_TRACE(lenient ? "lenient" : "strict");
        start(true);
        load_rules = lenient ? lenient_rules : strict_rules;
        script.add(then([&] { EXPECT_EQ(thumbnail_shows(0, 4), lenient); }));
        click_slot(0);
        script.click(quit_x, button_row_y);
        EXPECT_EQ(browse(directory()), lenient ? 'E' : 'S');
    }
}

// A slot is 32 x 32: a file's 32 x 32 image shows there even after a 48 x 48
// one; a file without one shows its 48 x 48 image sampled, two of every three
// rows and columns.
TEST_F(BrowserTest, AFortyEightImageShowsSampledWhenTheFileHoldsNoThirtyTwo) {
    const std::string single = test_icon_bytes(4);
    icon_test::Bytes edited = icon_test::bitmap_image(32, 4, 0);
    std::copy(single.begin() + 62, single.end(), edited.begin() + 40);
    // The 48 x 48 image comes first, so taking simply the first usable image would show the wrong
    // one.
    const icon_test::Bytes both = icon_test::multi_icon_file({icon_test::bitmap_image(48, 4, 1), edited});
    const icon_test::Bytes large = icon_test::multi_icon_file({icon_test::bitmap_image(16, 4, 2),
                                                               icon_test::bitmap_image(48, 4, 3)});
    dir.write("A.ICO", std::string(both.begin(), both.end()));
    dir.write("B.ICO", std::string(large.begin(), large.end()));
    // The expected picture is decoded straight from the bytes, so the slot is compared with the 48
    // x 48 image itself. Entry 1 is that image, behind the 16 x 16 one.
    const IconFileDirectory images = read_icon_directory(large.data(), large.size());
    FileImageDecoded decoded{};
    ASSERT_TRUE(decode_file_image(large.data(), large.size(), images.images[1], lenient_rules, decoded));
    const IconImage& picture = decoded.decoded.image;
    ASSERT_EQ(picture.side, 48);
    start(true);
    load_rules = lenient_rules;
    script.add(then([&] {
        EXPECT_TRUE(thumbnail_shows(0, 4));
        for (int j = 0; j < icon_size; ++j)
            for (int i = 0; i < icon_size; ++i)
                ASSERT_EQ(display.pixels[slot_top(1) + j][slot_left(1) + i], pixel_at(picture, i * 3 / 2, j * 3 / 2))
                    << i << ", " << j;
    }));
    script.click(quit_x, button_row_y);
    EXPECT_EQ(browse(directory()), 'S');
}

} // namespace
