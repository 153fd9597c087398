// A folder whose names the name field refuses ('-', blanks) or that are too
// long, all shown by their aliases: every name a browser page shows can be
// typed back, at the browser's own E prompt and, with the folder, at the start
// menu's Edit prompt; and the labels' '~' leave nothing above the grid once
// the browser is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/mode_loop.h"
#include "document/icon.h"
#include "platform/devices/display.h"
#include "screen/grid.h"
#include "support/icon_scratch.h"
#include "support/test_document.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"
#include "support/session_run.h"

using namespace pixolant;

namespace {

const char* const host_names[] = {"AB-CD.ICO", "x y.ico", "application.ico", "application-old.ico",
                                  "a - b.ico", "PLAIN.ICO"};
constexpr int file_count = sizeof host_names / sizeof host_names[0];

IconImage numbered(int number) {
    IconImage picture{};
    picture.pixels[0] = EgaColour(number + 1);
    return picture;
}

// The file whose picture is loaded, -1 for none of them.
int loaded_file() {
    for (int i = 0; i < file_count; ++i)
        if (test_picture() == numbered(i)) return i;
    return -1;
}

class BrowserTypedNames : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.make_subdirectory("my icons-2");
        for (int i = 0; i < file_count; ++i)
            write_host_file(folder_.file(std::string("my icons-2/") + host_names[i]),
                            encoded_icon(numbered(i)));
    }
    static void run(const std::string& script) {
        ASSERT_EQ(run_scripted({.start_name = "", .script = script}), "");
    }
    // The labels of the first page, as the screen shows them.
    static std::vector<std::string> labels() {
        std::vector<std::string> shown;
        for (int slot = 0; slot < file_count; ++slot) {
            std::string label = text_at(2 + 5 * (slot / 4), 4 + 9 * (slot % 4), 8, 7);
            label.erase(label.find_last_not_of("? ") + 1);
            shown.push_back(label);
        }
        return shown;
    }
    ScratchDirectory folder_{ScratchUse::AsCurrentDirectory};
};

constexpr const char* folder_alias = "MYICON~1";

TEST_F(BrowserTypedNames, EveryLabelOpensItsOwnFileAtBothPrompts) {
    const std::string browse = std::string("type b\ntype ") + folder_alias + "\nkey ENTER\n";
    run(browse);
    const std::vector<std::string> shown = labels();
    std::set<int> from_browser, from_start_menu;
    for (const std::string& label : shown) {
        ASSERT_FALSE(label.empty());
        run(browse + "type e\ntype " + label + "\nkey ENTER\n");
        EXPECT_EQ(main_flow.mode, 'E') << label; // editing it
        from_browser.insert(loaded_file());
        run(std::string("type e\ntype ") + folder_alias + "\\" + label + "\nkey ENTER\n");
        EXPECT_EQ(main_flow.mode, 'E') << label; // editing it
        from_start_menu.insert(loaded_file());
    }
    const std::set<int> all = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(from_browser, all) << "each label opens a file of its own";
    EXPECT_EQ(from_start_menu, all);
}

// The band between the top of the screen and the grid's first line, where the
// labels of the first page row reach up.
std::vector<EgaColour> band_above_grid() {
    std::vector<EgaColour> band;
    for (int y = 0; y < grid_line_y(0); ++y)
        band.insert(band.end(), display.pixels[y], display.pixels[y] + grid_line_x(icon_size) + 1);
    return band;
}

// As the start menu, or the icon opened there without the browser, shows it.
TEST_F(BrowserTypedNames, LeavingTheBrowserLeavesTheBandAboveTheGridAsAFreshStart) {
    const std::string browse = std::string("type b\ntype ") + folder_alias + "\nkey ENTER\n";
    run(browse);
    const std::vector<EgaColour> browsing = band_above_grid();
    const struct {
        const char* leaving;
        std::string fresh;
    } cases[] = {
        {"key ESC\n", ""},
        {"type e\ntype PLAIN\nkey ENTER\n", std::string("type e\ntype ") + folder_alias + "\\PLAIN\nkey ENTER\n"},
    };
    for (const auto& c : cases) {
        run(c.fresh);
        const std::vector<EgaColour> fresh = band_above_grid();
        EXPECT_NE(browsing, fresh) << "the labels' '~' reach above the grid";
        run(browse + c.leaving);
        const std::vector<EgaColour> band = band_above_grid();
        EXPECT_EQ(std::mismatch(band.begin(), band.end(), fresh.begin()).first - band.begin(),
                  static_cast<std::ptrdiff_t>(band.size()))
            << "the first pixel that differs; leaving by " << c.leaving;
    }
}

} // namespace
