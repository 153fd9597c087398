// The window title through a whole session: the name while an icon is
// edited, a "*" while it holds unsaved changes, "Pixolant" alone in the start
// menu and the browser, and nothing left of a name that failed to load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_loop.h"
#include "app/program_state.h"
#include "document/icon.h"
#include "platform/devices/host.h"
#include "platform/hosts/headless_host.h"
#include "support/icon_scratch.h"
#include "support/scratch_directory.h"
#include "support/script_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// The headless host, with every title it is told.
class TitleHost final : public Host {
  public:
    explicit TitleHost(HeadlessHost& inner) : inner_(inner) {}
    std::vector<std::string> titles;
    void poll(InputCall call, bool blocking) override { inner_.poll(call, blocking); }
    void beep() override {}
    void set_title(const char* file_name, bool unsaved) override {
        std::string title = unsaved ? "*Pixolant" : "Pixolant";
        if (*file_name) title += std::string(" - ") + file_name;
        titles.push_back(title);
    }

  private:
    HeadlessHost& inner_;
};

std::vector<std::string> titles_of(const std::string& start_name, const std::string& script) {
    reset_program_state(false);
    reset_test_document();
    std::snprintf(editor.FileName, sizeof editor.FileName, "%s", start_name.c_str());
    HeadlessHost headless;
    std::string error;
    EXPECT_TRUE(load_script(headless, script, error)) << error;
    TitleHost host(headless);
    set_host(host);
    try {
        run_main_flow(test_document(), nullptr);
    } catch (const RunEnded&) {
    }
    set_host(null_host());
    return host.titles;
}

class ProgramTitle : public ::testing::Test {
  protected:
    void SetUp() override { write_icon_file(folder_, "ONE.ICO", IconImage{}); }
    ScratchDirectory folder_{ScratchUse::AsCurrentDirectory};
};

TEST_F(ProgramTitle, FollowsTheModeTheNameAndTheChanges) {
    const std::vector<std::string> expected = {
        "Pixolant",                // the start menu
        "*Pixolant",               // C, then a paint: unsaved, no name
        "Pixolant - NEW.ICO",      // saved under a name
        "*Pixolant - NEW.ICO",     // painted again
        "Pixolant - NEW.ICO",      // F3
        "Pixolant",                // ESC: the start menu
        "Pixolant - ONE.ICO",      // E ONE
        "Pixolant",                // ESC, then E MISSING: refused, back at the menu
    };
    EXPECT_EQ(titles_of("", "type c\nkey SPACE\nkey F4\ntype new\nkey ENTER\nkey SPACE\nkey F3\n"
                            "key ESC\ntype e\ntype one\nkey ENTER\nkey ESC\ntype e\n"
                            "type missing\nkey ENTER\ntype b\nkey ENTER\nkey ESC\n"),
              expected);
}

TEST_F(ProgramTitle, ACommandLineNameThatFailsLeavesNoNameBehind) {
    const std::vector<std::string> expected = {"Pixolant"};
    EXPECT_EQ(titles_of("MISSING.ICO", ""), expected);
    const std::vector<std::string> opened = {"Pixolant - ONE.ICO", "*Pixolant - ONE.ICO",
                                             "Pixolant - ONE.ICO"};
    EXPECT_EQ(titles_of("ONE.ICO", "key SPACE\nkey CTRL+Z\nkey F3\n"), opened);
}

} // namespace
