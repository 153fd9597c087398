// F11: the page of the keys beyond the help list over the grid area, in the
// edit mode and the start menu, and the screen byte for byte as before once a
// key or a click has closed it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/mode_loop.h"
#include "app/program_state.h"
#include "document/icon.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/hosts/headless_host.h"
#include "support/icon_scratch.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"
#include "support/screen_pixels.h"
#include "support/screen_text.h"
#include "support/script_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// Plays short scripts against the program inside the test process, on a headless host, and judges
// them by the screenshots they leave in a scratch directory and by the program's global state,
// which can still be read after a run. Each run resets that state first, so two runs in one test
// start alike. The closing tests compare a picture taken before F11 with one taken after the
// closing input. The help text alone is read from a run of the program through run_plain.
const std::string golden_path = std::string(PIXOLANT_TEST_DATA) + "/help_page.png";

IconImage striped() {
    IconImage picture{};
    // Colours change every five pixels in index order: pixels 0 to 4 get colour 0, 5 to 9 get 1,
    // and pixel 80 starts again at 0.
    for (int i = 0; i < icon_pixels; ++i) picture.pixels[i] = EgaColour((i / 5) % 16);
    return picture;
}

class MoreKeys : public ::testing::Test {
  protected:
    void SetUp() override { write_icon_file(folder_, "ONE.ICO", striped()); }

    void run(const char* start_name, const std::string& script, bool with_mouse = false,
             DecodeRules rules = strict_rules) {
        reset_program_state(with_mouse);
        reset_test_document();
        load_rules = rules;
        std::snprintf(editor.FileName, sizeof editor.FileName, "%s", start_name);
        HeadlessHost headless;
        std::string error;
        ASSERT_TRUE(load_script(headless, script, error)) << error;
        set_host(headless);
        try {
            run_main_flow(test_document(), nullptr);
        } catch (const RunEnded&) {
        }
        set_host(null_host());
    }
    std::vector<std::uint8_t> shot(const std::string& name) const {
        return screen_test::read_palette_png(folder_.file(name)).indices;
    }
    ScratchDirectory folder_{ScratchUse::AsCurrentDirectory};
};

// PIXOLANT_UPDATE_GOLDEN=1 writes the picture instead of comparing with it.
TEST_F(MoreKeys, PageMatchesTheCommittedPictureAndLeavesTheScreenAsItWas) {
    run("ONE.ICO", "screenshot before.png\nkey F11\nscreenshot page.png\nkey SPACE\n"
                   "screenshot after.png\n");
    const auto page = shot("page.png");
    ASSERT_EQ(page.size(), std::size_t(screen_width * screen_height));
    const char* update = std::getenv("PIXOLANT_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        write_host_file(golden_path, read_host_file(folder_.file("page.png")));
        GTEST_SKIP() << "wrote " << golden_path;
    }
    const auto golden = screen_test::read_palette_png(golden_path);
    EXPECT_TRUE(golden.indices == page) << "the page differs from " << golden_path;
    EXPECT_TRUE(text_shows(page, 2, 3, 14, "KEYS BEYOND THE HELP LIST"));
    EXPECT_TRUE(text_shows(page, 14, 3, 10, "Options in force: none"));
    EXPECT_TRUE(shot("before.png") == shot("after.png"));
    EXPECT_EQ(test_image().change, Unchanged) << "the key that closed the page painted";
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), striped().pixels[pixel_index(0, 0)]);
}

TEST_F(MoreKeys, AClickClosesThePageWithoutPainting) {
    run("ONE.ICO", "screenshot before.png\nkey F11\nclick 100 100\nscreenshot after.png\n", true);
    EXPECT_TRUE(shot("before.png") == shot("after.png"));
    EXPECT_EQ(test_image().change, Unchanged);
}

TEST_F(MoreKeys, TheStartMenuShowsItTooAndTheClosingKeyChoosesNothing) {
    run("", "screenshot before.png\nkey F11\nscreenshot page.png\ntype q\nscreenshot after.png\n");
    EXPECT_TRUE(text_shows(shot("page.png"), 2, 3, 14, "KEYS BEYOND THE HELP LIST"));
    EXPECT_TRUE(shot("before.png") == shot("after.png"));
    EXPECT_EQ(main_flow.mode, 'S') << "the q that closed the page quit";
}

TEST_F(MoreKeys, ATypedCharacterWithTheCodeOfF11IsNoF11) {
    // The same number arrives as a typed character, not as a key. Code that compared the number
    // alone would open the page and change the second picture, in the start menu or in the edit
    // mode.
    run("", "screenshot before.png\nchar 133\nscreenshot after.png\n");
    EXPECT_TRUE(shot("before.png") == shot("after.png"));
    run("ONE.ICO", "screenshot before.png\nchar 133\nscreenshot after.png\n");
    EXPECT_TRUE(shot("before.png") == shot("after.png"));
}

TEST_F(MoreKeys, ListsTheOptionsInForce) {
    run("ONE.ICO", "key F11\nscreenshot page.png\n", false, lenient_rules);
    EXPECT_TRUE(text_shows(shot("page.png"), 13, 3, 10, "Alt+N            next image or view"));
    EXPECT_TRUE(text_shows(shot("page.png"), 14, 3, 10, "Alt+A/S/D        add size/sync/remove"));
    EXPECT_TRUE(text_shows(shot("page.png"), 15, 3, 10, "Alt+T            hot spot: cell"));
    EXPECT_TRUE(text_shows(shot("page.png"), 16, 3, 10, "Alt+P            try it as the pointer"));
    EXPECT_TRUE(text_shows(shot("page.png"), 18, 3, 10, "Options in force: --lenient"));
}

// Every option's keys fill the page but for the blank line and the options
// in force below them.
TEST_F(MoreKeys, WithBothOptionsThePageStillShowsTheOptionsInForce) {
    run("ONE.ICO", "key F11\nscreenshot page.png\n", false, DecodeRules{true, true});
    EXPECT_TRUE(text_shows(shot("page.png"), 18, 3, 10, "Alt+P            try it as the pointer"));
    EXPECT_TRUE(text_shows(shot("page.png"), 20, 3, 10, "Options in force: --lenient"));
    EXPECT_TRUE(text_shows(shot("page.png"), 21, 3, 10, "    --transparency"));
}

// Headless there is no pointer of the desktop's to show the picture with:
// Alt+P only says so, changes nothing, and the next key acts as ever.
TEST_F(MoreKeys, HeadlessTheLivePointerOnlySaysSo) {
    run("ONE.ICO", "screenshot before.png\nkey ALT+P\nscreenshot after.png\nkey SPACE\n", true,
        lenient_rules);
    const auto before = shot("before.png"), after = shot("after.png");
    EXPECT_TRUE(text_shows(after, 25, 46, 11, " no live pointer here"));
    for (int y = 0; y < 24 * 14; ++y) // all but the two bottom rows, where the message stands
        for (int x = 0; x < screen_width; ++x)
            ASSERT_EQ(after[std::size_t(y * screen_width + x)], before[std::size_t(y * screen_width + x)])
                << x << "," << y;
    EXPECT_EQ(test_image().change, Changed) << "the SPACE after it did not paint";
}

// Alt+M names the mode it steps to on the status line; the next key wipes it
// once the icon is changed, as any message.
TEST_F(MoreKeys, MirrorToggleNamesTheMode) {
    // The first two Alt+M give left-right and top-bottom. SPACE then changes the icon, the third
    // Alt+M steps on to "both", and F1 is the key that must wipe that message.
    run("ONE.ICO", "key ALT+M\nscreenshot one.png\nkey ALT+M\nscreenshot two.png\nkey SPACE\n"
                   "key ALT+M\nkey F1\nscreenshot wiped.png\n");
    EXPECT_TRUE(text_shows(shot("one.png"), 25, 46, 11, " mirror: left-right"));
    EXPECT_TRUE(text_shows(shot("two.png"), 25, 46, 11, " mirror: top-bottom"));
    EXPECT_FALSE(text_shows(shot("wiped.png"), 25, 46, 11, " mirror: both"));
}

TEST_F(MoreKeys, HelpTextListsThemAndEndsWithTheManPage) {
    const auto help = program_test::run_plain(folder_.path(), {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* key : {"F11", "Ctrl+Z", "Ctrl+Y", "Alt+F", "Alt+M", "PgUp"})
        EXPECT_NE(help.out.find(key), std::string::npos) << key;
    const std::string ending = "See man pixolant.\n";
    // With shorter output the subtraction below would wrap around and substr would throw, so the
    // test stops here first.
    ASSERT_GE(help.out.size(), ending.size());
    EXPECT_EQ(help.out.substr(help.out.size() - ending.size()), ending);
}

} // namespace
