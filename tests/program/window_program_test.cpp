// The program in a real window under an X server: it shows what the headless
// host shows, takes keys and clicks from the X server, and ends on Q.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/devices/ega_palette.h"
#include "screen/grid.h"
#include "support/document_tools.h"
#include "support/hosts_x_display.h"
#include "support/icon_scratch.h"
#include "support/program_run.h"
#include "support/program_xwd.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using namespace std::chrono_literals;
using program_test::WindowPicture;

// Strips newlines and blanks from the end alone. A newline between two lines of command output
// stays, which is why start() still cuts at the first one.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// Polls every 50 ms and asks once more after the limit, so a condition that turns true during the
// last sleep still counts. The condition may run many times, so its side effects must bear
// repeating.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

// Packs the palette entry as red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, the layout
// the captured window pixels are compared in.
std::uint32_t rgb_of(unsigned char colour) {
    const Rgb& c = ega_palette[colour];
    return std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue;
}

class WindowProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!have_x_display()) GTEST_SKIP() << "no X display and no Xvfb";
        if (!icon_test::on_path("xdotool") || !icon_test::on_path("xwd"))
            GTEST_SKIP() << "xdotool or xwd missing";
    }
    // Ends a program that a failed assertion left running. After a skipped SetUp or a finished
    // wait_for_exit() pid is 0 and nothing is signalled.
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    void start(const std::vector<std::string>& args) {
        // At scale 1 a window pixel is a screen pixel, so captures and click positions need no
        // conversion.
        std::vector<std::string> words = {"--scale", "1"};
        words.insert(words.end(), args.begin(), args.end());
        pid = program_test::start_program(folder.path(), words);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(eventually(
            [&] {
                window = trimmed(icon_test::run_command("xdotool search --onlyvisible --pid " +
                                                        std::to_string(pid) + " 2>/dev/null")
                                     .output);
                // The search prints one window id per line and the first is kept. With a single
                // line find() gives npos and substr() keeps the whole text.
                window = window.substr(0, window.find('\n'));
                return !window.empty();
            },
            30s))
            << "no window appeared";
        // The host pointer where the start menu puts the driver's pointer.
        xdotool("mousemove --window " + window + " 104 328");
    }

    WindowPicture capture() {
        const auto dump = folder.file("window.xwd");
        icon_test::run_command("xwd -silent -id " + window + " -out " + icon_test::quoted(dump));
        return program_test::read_xwd(dump);
    }

    void xdotool(const std::string& command) {
        ASSERT_EQ(icon_test::run_command("xdotool " + command).status, 0) << command;
    }

    // Gives the exit code, or -1 both on timeout and when a signal killed the program, so a check
    // for 0 accepts a normal, successful end alone.
    int wait_for_exit(std::chrono::milliseconds limit = 10s) {
        int status = 0;
        bool ended = eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
        if (!ended) return -1;
        // The process is reaped by now and its number may be given to another one, so TearDown
        // must not signal it.
        pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ScratchDirectory folder;
    pid_t pid = 0;
    std::string window;
};

TEST_F(WindowProgram, ShowsTheHeadlessScreenTakesKeysAndClicksAndEndsOnQ) {
    auto headless = program_test::run_headless(folder.path(), {"--screenshot", "start.png"}, "");
    ASSERT_EQ(headless.status, 0) << headless.err;
    auto expected = program_test::read_screenshot(folder.file("start.png"));
    ASSERT_FALSE(expected.empty());

    start({});
    // The start menu, pixel for pixel, outside the pointer drawn at (104, 328).
    std::string difference;
    auto same_as_headless = [&](const WindowPicture& shown) {
        // The size comes first because the index below assumes 640 pixels a row and 350 rows.
        if (shown.width != 640 || shown.height != 350) return false;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) {
                // Leaves out columns 100 to 123 from row 324 down, where the pointer covers the
                // menu.
                if (x >= 100 && x < 124 && y >= 324) continue;
                if (shown.rgb[std::size_t(y) * 640 + std::size_t(x)] !=
                    rgb_of(expected[std::size_t(y) * 640 + std::size_t(x)])) {
                    difference =
                        "first difference at " + std::to_string(x) + "," + std::to_string(y);
                    return false;
                }
            }
        return true;
    };
    WindowPicture shown;
    EXPECT_TRUE(eventually([&] { return same_as_headless(shown = capture()); }))
        << "window " << shown.width << "x" << shown.height << ", " << difference;

    // Create, advance color1 to blue, click a grid cell: cell (8, 9) turns blue.
    xdotool("mousemove --window " + window + " 320 175");
    xdotool("key c");
    xdotool("key F7");
    // xdotool returns once the events are sent, not once the program has handled them. The pause
    // lets both keys take effect before the click.
    std::this_thread::sleep_for(300ms);
    xdotool("mousemove --window " + window + " 100 100 click 1");
    // Left of and above the pointer tip, which stands at (100, 100).
    const std::size_t cell = std::size_t(cell_top(9) + 1) * 640 + std::size_t(cell_left(8) + 1);
    EXPECT_TRUE(eventually([&] {
        shown = capture();
        return shown.width == 640 && shown.rgb[cell] == rgb_of(1);
    })) << "the click painted nothing";

    // ESC asks, Y leaves the edit mode, Q ends the program.
    xdotool("key Escape");
    // Y answers the question ESC raises and Q belongs to the menu behind it, so each key waits for
    // the one before.
    std::this_thread::sleep_for(300ms);
    xdotool("key y");
    std::this_thread::sleep_for(300ms);
    xdotool("key q");
    EXPECT_EQ(wait_for_exit(), 0);
}

TEST_F(WindowProgram, ClosingTheWindowWithNothingUnsavedEnds) {
    start({});
    std::this_thread::sleep_for(300ms);
    // Unhandled, SIGTERM would kill the process and wait_for_exit() would give -1. An exit code of
    // 0 shows that the program caught the request and ended by itself.
    kill(pid, SIGTERM);
    EXPECT_EQ(wait_for_exit(), 0);
}

// The title the window manager shows, read back from the X server in each mode.
TEST_F(WindowProgram, TitleTellsTheIconAndItsUnsavedChanges) {
    write_icon_file(folder, "ONE.ICO", IconImage{});
    start({"--no-mouse", "ONE.ICO"});
    // Polls, since the title changes some time after the key is sent, and keeps the last title
    // read for the failure message.
    auto title_becomes = [&](const std::string& expected) {
        std::string title;
        const bool seen = eventually([&] {
            title = trimmed(icon_test::run_command("xdotool getwindowname " + window).output);
            return title == expected;
        });
        EXPECT_TRUE(seen) << "title \"" << title << "\", expected \"" << expected << "\"";
    };
    title_becomes("Pixolant - ONE.ICO");
    xdotool("key space");
    title_becomes("*Pixolant - ONE.ICO");
    xdotool("key F3");
    title_becomes("Pixolant - ONE.ICO");
    xdotool("key Escape");
    title_becomes("Pixolant");
    xdotool("key e");
    std::this_thread::sleep_for(300ms);
    // The name is typed in lower case without an extension, yet the title must show ONE.ICO.
    xdotool("type one");
    xdotool("key Return");
    title_becomes("Pixolant - ONE.ICO");
    xdotool("key Escape");
    std::this_thread::sleep_for(300ms);
    xdotool("key e");
    std::this_thread::sleep_for(300ms);
    // No such file exists in the folder, so the load fails, the title names no icon, and Q must
    // still end the program from there.
    xdotool("type missing");
    xdotool("key Return");
    title_becomes("Pixolant");
    xdotool("key q");
    EXPECT_EQ(wait_for_exit(), 0);
}

} // namespace
