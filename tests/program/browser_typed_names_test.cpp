// Every name a browser page shows can be typed back: at the browser's own E
// prompt and, with the folder, at the start menu's Edit prompt. The folder and
// its files bear names the name field refuses ('-', blanks) or that are too
// long, so all of them are shown, and typed, by their aliases.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/mode_loop.h"
#include "document/icon.h"
#include "support/icon_scratch.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"
#include "support/session_run.h"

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
        if (std::memcmp(icon_image.pixels, numbered(i).pixels, sizeof icon_image.pixels) == 0) return i;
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

} // namespace
