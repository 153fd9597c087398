// A quit request from the host (window closed, SIGINT, SIGTERM) never loses
// unsaved changes silently: the program asks first, and ends at once when
// nothing is unsaved.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/mode_loop.h"
#include "document/icon.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/headless_host.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "screen/screen_layout.h"

namespace {

// Runs a first script, then behaves as a host whose window was closed, then
// runs the answer script. The screen row 24 is kept as it was when the
// program first waited after the request.
class ClosingHost final : public Host {
public:
    ClosingHost(const std::string& before, const std::string& after) : after_(after) {
        std::string error;
        EXPECT_TRUE(inner_.load_script(before, error)) << error;
    }
    void poll(InputCall call, bool blocking) override {
        if (!requested_ && inner_.commands_left() == 0 && keyboard_empty()) {
            requested_ = true;
            std::string error;
            EXPECT_TRUE(inner_.load_script(after_, error)) << error;
            throw QuitRequested();
        }
        if (requested_ && !captured_) {
            captured_ = true;
            std::memcpy(prompt_row, display.pixels[23 * 14], sizeof prompt_row);
        }
        inner_.poll(call, blocking);
    }
    void beep() override {}

    bool requested_ = false;
    bool captured_ = false;
    EgaColour prompt_row[14][screen_width] = {};

private:
    HeadlessHost inner_;
    std::string after_;
};

bool row_shows(const EgaColour (&row)[14][screen_width], int column, int colour, const char* text) {
    static EgaColour saved[screen_height][screen_width];
    std::memcpy(saved, display.pixels, sizeof saved);
    print_at(24, column, colour, text);
    bool same = true;
    for (int y = 0; y < 14; ++y)
        for (int x = (column - 1) * 8; x < (column - 1 + int(std::strlen(text))) * 8; ++x)
            same = same && row[y][x] == display.pixels[23 * 14 + y][x];
    std::memcpy(display.pixels, saved, sizeof saved);
    return same;
}

struct Outcome {
    bool ended_by_request; // run_main_flow returned because of the request
    bool asked;
};

Outcome run(const std::string& before, const std::string& after) {
    reset_document_state();
    reset_display();
    reset_keyboard();
    reset_mouse(false);
    reset_file_faults();
    clear_quit_request();
    ClosingHost closing(before, after);
    set_host(closing);
    Outcome outcome{true, false};
    try {
        run_main_flow(nullptr);
    } catch (const RunEnded&) {
        outcome.ended_by_request = false;
    }
    set_host(null_host());
    outcome.asked = closing.captured_ &&
                    row_shows(closing.prompt_row, 4, 12, " Lose changes? Y=Yes or N=No ");
    return outcome;
}

TEST(QuitRequest, NothingUnsavedEndsAtOnce) {
    for (const char* before : {"", "type c\n", "type c\nkey SPACE\nkey F9\ntype y\n"}) {
        Outcome o = run(before, "type n\n");
        EXPECT_TRUE(o.ended_by_request) << before;
        EXPECT_FALSE(o.asked) << before;
    }
}

TEST(QuitRequest, UnsavedChangesAreAskedAbout) {
    // In the edit mode, and at the save prompt after changes.
    for (const char* before : {"type c\nkey SPACE\n", "type c\nkey SPACE\nkey F4\n"}) {
        Outcome yes = run(before, "type y\n");
        EXPECT_TRUE(yes.asked) << before;
        EXPECT_TRUE(yes.ended_by_request) << before;

        Outcome no = run(before, "type n\n");
        EXPECT_TRUE(no.asked) << before;
        EXPECT_FALSE(no.ended_by_request) << before; // editing went on until the script ran out
    }
}

TEST(QuitRequest, RefusingKeepsTheIconAndEditing) {
    // color1 advanced to blue, a cell painted, the request refused, then one more cell.
    Outcome o = run("type c\nkey F7\nkey SPACE\n", "type n\nkey RIGHT\nkey SPACE\ndump /dev/null\n");
    EXPECT_TRUE(o.asked);
    EXPECT_FALSE(o.ended_by_request);
    EXPECT_EQ(pixel_at(0, 0), 1);
    EXPECT_EQ(pixel_at(1, 0), 1);
}

// After a save that failed the icon is still unsaved: ESC asks before it clears it.
TEST(QuitRequest, AFailedSaveStillAsksBeforeLosingChanges) {
    reset_document_state();
    reset_display();
    reset_keyboard();
    reset_mouse(false);
    reset_file_faults();
    clear_quit_request();
    file_faults.open_write = true;
    HeadlessHost headless;
    std::string error;
    ASSERT_TRUE(headless.load_script(
        "type c\nkey F7\nkey SPACE\nkey F4\ntype x\nkey ENTER\nkey ESC\ntype n\n", error))
        << error;
    set_host(headless);
    EXPECT_THROW(run_main_flow(nullptr), RunEnded);
    set_host(null_host());
    reset_file_faults();
    EXPECT_EQ(pixel_at(0, 0), 1); // N kept the picture; without the question ESC clears it
    EXPECT_STREQ(editor.FileName, "X.ICO");
}

} // namespace
