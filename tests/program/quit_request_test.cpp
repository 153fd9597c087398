// A quit request from the host (window closed, SIGINT, SIGTERM) never loses
// unsaved changes silently: the program asks first, and ends at once when
// nothing is unsaved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_loop.h"
#include "app/program_state.h"
#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/dos_files/file_faults.h"
#include "platform/hosts/headless_host.h"
#include "platform/devices/host.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "support/screen_text.h"
#include "support/script_text.h"
#include "support/step_host.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

using Keys = std::vector<KeyCode>;

struct Outcome {
    bool ended_by_request; // run_main_flow returned because of the request
    bool asked;
    bool alone; // nothing of a prompt before it stands beside the question
};

// The keys before, then the window closed, then the answer keys. Asked: the
// screen showed the question when the program first waited after the request.
Outcome run(const Keys& before, const Keys& after) {
    reset_program_state(false);
    reset_test_document();
    std::vector<std::uint8_t> screen_after_request;
    StepHost input;
    input.add_keys(before);
    input.add(then([] { throw QuitRequested(); }));
    input.add(then([&] {
        const ScreenPixels screen = live_screen();
        screen_after_request.assign(screen.begin(), screen.end());
    }));
    input.add_keys(after);
    set_host(input);
    Outcome outcome{true, false, false};
    try {
        run_main_flow(test_document(), nullptr);
    } catch (const RunEnded&) {
        outcome.ended_by_request = false;
    }
    set_host(null_host());
    outcome.asked = text_shows(screen_after_request, 24, 4, 12, " Lose changes? Y=Yes or N=No ");
    outcome.alone = text_shows(screen_after_request, 24, 2, 0, "  ") &&
                    text_shows(screen_after_request, 24, 33, 0, std::string(9, ' '));
    return outcome;
}

struct Case {
    const char* what;
    Keys keys;
};

TEST(QuitRequest, NothingUnsavedEndsAtOnce) {
    // A save refused (34 letters leave no room for ".ICO"), then the changes let go with F9.
    Keys let_go = {typed('c'), space_key(), function_key(f4_scan)};
    let_go.insert(let_go.end(), 34, typed('a'));
    let_go.insert(let_go.end(), {enter_key(), function_key(f9_scan), typed('y')});
    const Case cases[] = {
        {"at the start", {}},
        {"a new icon", {typed('c')}},
        {"a painted icon saved", {typed('c'), space_key(), function_key(f9_scan), typed('y')}},
        {"changes let go after a refused save", let_go}};
    for (const Case& before : cases) {
        Outcome o = run(before.keys, {typed('n')});
        EXPECT_TRUE(o.ended_by_request) << before.what;
        EXPECT_FALSE(o.asked) << before.what;
    }
}

TEST(QuitRequest, UnsavedChangesAreAskedAbout) {
    // In the edit mode, and at the save prompt after changes.
    const Case cases[] = {{"editing", {typed('c'), space_key()}},
                          {"at the save prompt", {typed('c'), space_key(), function_key(f4_scan)}}};
    for (const Case& before : cases) {
        Outcome yes = run(before.keys, {typed('y')});
        EXPECT_TRUE(yes.asked) << before.what;
        EXPECT_TRUE(yes.alone) << before.what;
        EXPECT_TRUE(yes.ended_by_request) << before.what;

        Outcome no = run(before.keys, {typed('n')});
        EXPECT_TRUE(no.asked) << before.what;
        EXPECT_FALSE(no.ended_by_request) << before.what; // editing went on until the keys ran out
    }
}

TEST(QuitRequest, RefusingKeepsTheIconAndEditing) {
    // color1 advanced to blue, a cell painted, the request refused, then one more cell.
    Outcome o = run({typed('c'), function_key(f7_scan), space_key()},
                    {typed('n'), function_key(right_scan), space_key()});
    EXPECT_TRUE(o.asked);
    EXPECT_FALSE(o.ended_by_request);
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), 1);
    EXPECT_EQ(pixel_at(test_picture(), 1, 0), 1);
}

// After a save that failed the icon is still unsaved: ESC asks before it clears it.
TEST(QuitRequest, AFailedSaveStillAsksBeforeLosingChanges) {
    reset_program_state(false);
    reset_test_document();
    file_faults.open_write = true;
    HeadlessHost headless;
    std::string error;
    ASSERT_TRUE(load_script(headless, 
        "type c\nkey F7\nkey SPACE\nkey F4\ntype x\nkey ENTER\nkey ESC\ntype n\n", error))
        << error;
    set_host(headless);
    EXPECT_THROW(run_main_flow(test_document(), nullptr), RunEnded);
    set_host(null_host());
    reset_file_faults();
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), 1); // N kept the picture; without the question ESC clears it
    EXPECT_STREQ(editor.FileName, "X.ICO");
}

} // namespace
