// The path the browser hands back is the whole of FileName: nothing of a longer
// path composed before it (another slot's, or a longer typed name) may linger
// behind its end, where the save prompt would show it and typing would join it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document/icon.h"
#include "document/icon_format.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace fs = std::filesystem;
using namespace program_test;

namespace {

void write_icon(const fs::path& path) {
    reset_test_document();
    const auto bytes = encode_icon(test_image());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class BrowserChosenName : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(fs::path(folder.path()) / "ST");
        for (const char* name : {"AAAAAAAA.ICO", "B.ICO", "CCCCCCCC.ICO"})
            write_icon(fs::path(folder.path()) / "ST" / name);
    }
    std::vector<unsigned char> save_prompt_after(const std::string& choosing) {
        auto run = run_headless(folder.path(), {},
                                "type b\ntype st\nkey ENTER\n" + choosing +
                                    "key F4\nscreenshot s.png\nkey ESC\n");
        EXPECT_EQ(run.status, 0) << run.err;
        return read_screenshot(fs::path(folder.path()) / "s.png");
    }
    ScratchDirectory folder;
};

// The field from its second cell (the first holds the block cursor) to its end.
constexpr const char* field_after_cursor = "T\\B.ICO                          ";

TEST_F(BrowserChosenName, AClickedShortNameLeavesNothingOfTheLastSlotBehindIt) {
    const auto screen = save_prompt_after("click 120 50\n");
    EXPECT_TRUE(text_shows(screen, 24, 44, 2, field_after_cursor));
}

TEST_F(BrowserChosenName, ATypedLongNameLeavesNothingOfItsCutEndBehindIt) {
    write_icon(fs::path(folder.path()) / "ST" / "BBBBBBBB.ICO");
    const auto screen = save_prompt_after("type e\ntype bbbbbbbbxxxxxxxxxxxxxxx\nkey ENTER\n");
    EXPECT_TRUE(text_shows(screen, 24, 44, 2, "T\\bbbbbbbb.ICO                   "));
}

} // namespace
