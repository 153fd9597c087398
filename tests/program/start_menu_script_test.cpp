// The start menu driven by a script through the headless host, as a run of
// the program drives it.
#include <gtest/gtest.h>

#include <string>

#include "app/program_state.h"
#include "app/start_menu.h"
#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/mouse.h"
#include "platform/hosts/headless_host.h"
#include "support/script_text.h"

using namespace pixolant;

// Feeds short scripts to the start menu through a headless host and checks the letter it returns.
// Successive runs within a test share one host and program state.
class StartMenuScriptTest : public ::testing::Test {
  protected:
    HeadlessHost headless;

    void SetUp() override {
        reset_program_state(true);
        set_video_mode(graphics_mode);
        editor.mouse_present = detect_mouse();
        set_host(headless);
    }
    // The host is a member of the fixture, so it must be uninstalled before the fixture is
    // destroyed.
    void TearDown() override { set_host(null_host()); }

    char run(const std::string& script) {
        std::string error;
        // ASSERT_TRUE cannot be used in a function returning char, so the menu runs even after a
        // failed load.
        EXPECT_TRUE(load_script(headless, script, error)) << error;
        return choose_mode();
    }
};

TEST_F(StartMenuScriptTest, ScriptedKeysAndClicksChoose) {
    EXPECT_EQ(run("type xd\nkey F1\nclick 230 328\n"), 'E');
    // Nothing is left over, so x, d and F1 were read without choosing and the click gave 'E'.
    EXPECT_TRUE(script_ran_out(headless));
    EXPECT_EQ(run("click 144 328\n"), 'B');
    EXPECT_EQ(run("move 300 328\nbuttons 2\nbuttons 0\n"), 'Q');
    EXPECT_EQ(run("key F9\n"), 'C');
}
