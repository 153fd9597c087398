// What a directory can hold besides icons, met in the browser and at the name
// prompts: a directory named like an icon, a FIFO, a broken symbolic link, a
// file nobody may read, names with bytes beyond ASCII, and ten thousand files.
// None of them may hang the program, crash it or be taken for an icon.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/browser.h"
#include "document/icon.h"
#include "support/screen_text.h"
#include "support/session_directory.h"
#include "support/session_run.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// Plays key and mouse scripts against a directory of awkward entries, then inspects what the run
// left behind. run_scripted is expected to return an empty string, after which the tests read the
// global browser and editor state, the text on the screen and the picture's pixels. Each run
// replaces that state, so whatever a later run needs from an earlier one has to be copied first.
// This helper gathers the names on the browser's current page, leaving out empty slots.
std::set<std::string> selectable_names() {
    std::set<std::string> names;
    for (const char* name : browser.PageNames)
        if (name[0] != 0) names.insert(name);
    return names;
}

class HostileEntries : public ::testing::Test {
  protected:
    void SetUp() override {
        // The browser is global, so names from an earlier test would otherwise still stand in its
        // slots.
        browser = {};
        write_host_file("ONE.ICO", session_icon_bytes(0, variant_a));
        ASSERT_EQ(mkdir("X.ICO", 0755), 0);
        write_host_file("X.ICO/INSIDE.ICO", session_icon_bytes(1, variant_a));
        // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would wait
        // forever.
        ASSERT_EQ(mkfifo("F.ICO", 0644), 0);
        ASSERT_EQ(symlink("NOWHERE.ICO", "L.ICO"), 0);
        write_host_file("caf\xC3\xA9.ico", session_icon_bytes(2, variant_a));
        // These two bytes can never occur in UTF-8, while the name above is valid UTF-8; both must
        // be handled as plain bytes.
        write_host_file("\xFF\xFE.ICO", session_icon_bytes(3, variant_b));
    }
    SessionDirectory directory_;
};

TEST_F(HostileEntries, BrowserShowsOnlyTheReadableIcons) {
    ASSERT_EQ(run_scripted({.start_name = "", .script = "type B\nkey ENTER\n"}), "");
    const std::set<std::string> names = selectable_names();
    EXPECT_EQ(names.size(), 3u) << "ONE and the two names beyond ASCII";
    EXPECT_EQ(names.count("ONE"), 1u);
    for (const char* not_an_icon : {"X", "F", "L", "NOWHERE"})
        EXPECT_EQ(names.count(not_an_icon), 0u);
}

// Each name that is not ONE, clicked on, opens in the edit mode with its picture.
TEST_F(HostileEntries, NamesBeyondAsciiOpenFromTheBrowser) {
    ASSERT_EQ(run_scripted({.start_name = "", .script = "type B\nkey ENTER\n"}), "");
    int opened = 0;
    for (int slot = 0; slot < 16; ++slot) {
        // A copy, because the run below fills PageNames again. The loop relies on each of those
        // runs listing the same page in the same order.
        const std::string name = browser.PageNames[slot];
        if (name.empty() || name == "ONE") continue;
        SCOPED_TRACE(name);
        // Slots lie four to a row at a pitch of 70, and the click lands 10 pixels inside: slot 5
        // gives x = 124 and y = 116.
        const int x = 44 + 70 * (slot % 4) + 10;
        const int y = 36 + 70 * (slot / 4) + 10;
        const std::string script =
            "type B\nkey ENTER\nclick " + std::to_string(x) + " " + std::to_string(y) + "\n";
        ASSERT_EQ(run_scripted({.start_name = "", .script = script, .with_mouse = true}), "");
        // The extension is upper case for both files, although one of them ends in .ico on disk.
        EXPECT_EQ(std::string(editor.FileName), name + ".ICO");
        EXPECT_FALSE(text_shows(25, 46, 12, " not found"));
        // If both corners still held the grey 8, their OR would be 8 too.
        EXPECT_NE(pixel_at(test_picture(), 31, 0) | pixel_at(test_picture(), 0, 31), 8) << "the browser's grey, not the picture";
        ++opened;
    }
    // Without this count the test would pass even if the browser listed neither name, since the
    // loop would skip every slot.
    EXPECT_EQ(opened, 2);
}

TEST_F(HostileEntries, EditPromptRefusesWhatIsNoFile) {
    for (const char* name : {"X.ICO", "X", "F.ICO", "F", "L.ICO", "X.ICO\\"}) {
        SCOPED_TRACE(name);
        const std::string script = std::string("type E\ntype ") + name + "\nkey ENTER\n";
        ASSERT_EQ(run_scripted({.start_name = "", .script = script}), "");
        EXPECT_TRUE(text_shows(25, 46, 12, " not found"));
    }
}

// Saving onto a directory fails and leaves it as it was; saving onto a FIFO
// or a dangling link never waits for a reader.
TEST_F(HostileEntries, SavePromptNeverHangsAndKeepsDirectories) {
    const TreeSnapshot before = snapshot_tree();
    ASSERT_EQ(run_scripted({.start_name = "",
                            .script = "type C\nkey SPACE\nkey F3\ntype X.ICO\nkey ENTER\n"}),
              "");
    EXPECT_TRUE(text_shows(25, 46, 12, " ERROR: not saved"));
    EXPECT_EQ(snapshot_tree(), before);
    // Either message will do here, as the point is that the run ends. The tree is not compared,
    // since a save that succeeds may change it.
    for (const char* name : {"F.ICO", "L.ICO"}) {
        SCOPED_TRACE(name);
        const std::string script =
            std::string("type C\nkey SPACE\nkey F3\ntype ") + name + "\nkey ENTER\n";
        ASSERT_EQ(run_scripted({.start_name = "", .script = script}), "");
        EXPECT_TRUE(text_shows(25, 46, 12, " ERROR: not saved") ||
                    text_shows(25, 46, 10, " file saved"));
    }
}

TEST_F(HostileEntries, UnreadableFileIsNotFound) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    write_host_file("U.ICO", session_icon_bytes(0, variant_a));
    ASSERT_EQ(chmod("U.ICO", 0), 0);
    ASSERT_EQ(run_scripted({.start_name = "U.ICO", .script = ""}), "");
    EXPECT_TRUE(text_shows(25, 46, 12, " not found"));
    ASSERT_EQ(run_scripted({.start_name = "", .script = "type B\nkey ENTER\n"}), "");
    EXPECT_EQ(selectable_names().count("U"), 0u);
}

// Paths the browser composes from a long directory can outgrow FileName; they
// are refused whole, never cut to another name.
TEST_F(HostileEntries, LongDirectoryRefusesWhatDoesNotFit) {
    const std::string directory = "abcdefghijklmnopqrstuvwxyz";
    ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
    write_host_file(directory + "/ONE.ICO", session_icon_bytes(0, variant_a));   // 34 characters
    // With the 26 letters and the slash, ONE.ICO makes 34 characters and THREE.ICO 36. The first
    // must fit and the second must not, so a change to the size of FileName can upset this test.
    write_host_file(directory + "/THREE.ICO", session_icon_bytes(2, variant_a)); // 36
    const std::string script = "type B\ntype " + directory + "\nkey ENTER\n";
    ASSERT_EQ(run_scripted({.start_name = "", .script = script}), "");
    EXPECT_EQ(selectable_names(), std::set<std::string>{"ONE"});
    EXPECT_TRUE(text_shows(25, 46, 12, " path too long"));

    // This directory alone has 34 characters, so even ONE.ICO, at 42 in all, is too long.
    const std::string longer = directory + "01234567";
    ASSERT_EQ(mkdir(longer.c_str(), 0755), 0);
    write_host_file(longer + "/ONE.ICO", session_icon_bytes(0, variant_a));
    ASSERT_EQ(
        run_scripted({.start_name = "", .script = "type B\ntype " + longer + "\nkey ENTER\n"}), "");
    EXPECT_TRUE(text_shows(25, 46, 12, " path too long"));
    // A terminator must lie within the array, or reading FileName as a string would run past its
    // end.
    EXPECT_NE(std::memchr(editor.FileName, 0, sizeof editor.FileName), nullptr);
}

class TenThousandFiles : public ::testing::Test {
  protected:
    static constexpr int file_count = 10000;
    void SetUp() override {
        browser = {};
        const std::string icon = session_icon_bytes(2, variant_a);
        for (int i = 0; i < file_count; ++i) {
            // Four digits with leading zeros, 0000 to 9999, make the order by name the same as the
            // order by number, which the page checks depend on.
            char name[16];
            std::snprintf(name, sizeof name, "i%04d.ico", i);
            write_host_file(name, icon);
        }
    }
    static std::string page_name(int index) {
        char name[16];
        std::snprintf(name, sizeof name, "I%04d", index);
        return name;
    }
    SessionDirectory directory_;
};

TEST_F(TenThousandFiles, FirstPageThenContinue) {
    ASSERT_EQ(run_scripted({.start_name = "", .script = "type B\nkey ENTER\n"}), "");
    for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(browser.PageNames[slot], page_name(slot));

    // A new run begins at the first page again, so it takes two continues of 16 names each to
    // reach I0032 to I0047.
    ASSERT_EQ(run_scripted({.start_name = "", .script = "type B\nkey ENTER\ntype C\ntype C\n"}),
              "");
    for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(browser.PageNames[slot], page_name(32 + slot));
}

} // namespace
