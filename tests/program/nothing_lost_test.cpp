// Nothing lost and nothing written unasked, end to end through the real binary:
// the save prompt's quit answer, Save As over another file, and buttons held or
// pressed where they must do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "document/icon.h"
#include "document/icon_format.h"
#include "support/icon_scratch.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"

using namespace pixolant;

namespace fs = std::filesystem;
using namespace program_test;

namespace {

const char lose_question[] = " Lose changes? Y=Yes or N=No ";
const char start_menu[] = "Select B=Browse C=Create E=Edit Q=Quit";

IconImage striped_picture() {
    IconImage picture{};
    for (int i = 0; i < icon_pixels; ++i) picture.pixels[i] = EgaColour(i % 7);
    return picture;
}

class NothingLost : public ::testing::Test {
  protected:
    ScratchDirectory folder;
    fs::path at(const std::string& name) const { return folder.file(name); }
    void write_icon(const std::string& name) const { write_icon_file(folder, name, striped_picture(), variant_a); }
    // The icon files in the folder, by name, with their bytes.
    std::vector<std::pair<std::string, std::string>> icons() const {
        std::vector<std::pair<std::string, std::string>> all;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().extension() == ".ICO")
                all.emplace_back(entry.path().filename().string(), read_host_file(entry.path()));
        std::sort(all.begin(), all.end());
        return all;
    }
    ProgramRun run(const std::vector<std::string>& args, const std::string& script) const {
        std::vector<std::string> all = {"--no-mouse"};
        all.insert(all.end(), args.begin(), args.end());
        return run_headless(folder.path(), all, script);
    }
};

// The quit answer at the save prompt, with and without unsaved changes.
struct QuitCase {
    const char* name;
    const char* icon;      // the file opened first, or "" for a new icon
    bool paint;            // a change before F4
    const char* at_prompt; // script lines typed at the save prompt
    const char* answer;    // the answer to the question, "" when none is asked
    const char* saved;     // the file a save wrote, or "" when nothing is saved
    const char* name_box;  // what the name box shows afterwards
};

class SavePromptQuit : public NothingLost, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(SavePromptQuit, AsksBeforeLosingAndSavesOnlyNames) {
    const QuitCase& c = GetParam();
    if (*c.icon) write_icon(c.icon);
    const auto before = icons();
    std::string script = *c.icon ? "" : "type c\n";
    if (c.paint) script += "key SPACE\n";
    script += "key F4\n" + std::string(c.at_prompt) + "screenshot asked.png\n";
    if (*c.answer) script += "type " + std::string(c.answer) + "\n";
    script += "screenshot after.png\ndump after.json\nkey ESC\nscreenshot leaving.png\n";
    const ProgramRun result = run(*c.icon ? std::vector<std::string>{c.icon} : std::vector<std::string>{}, script);
    ASSERT_EQ(result.status, 0) << result.err;

    const auto asked = read_screenshot(at("asked.png"));
    EXPECT_EQ(text_shows(asked, 24, 4, 12, lose_question), *c.answer != 0) << c.name;
    const auto after = read_screenshot(at("after.png"));
    EXPECT_TRUE(text_shows(after, 24, 43, 9, c.name_box)) << c.name;
    const auto leaving = read_screenshot(at("leaving.png"));
    if (*c.saved) {
        EXPECT_TRUE(text_shows(after, 25, 46, 10, " file saved")) << c.name;
        EXPECT_EQ(read_host_file(at(c.saved)).size(), icon_file_size) << c.name;
        for (const auto& [name, bytes] : before) {
            if (name == c.saved) continue;
            EXPECT_EQ(read_host_file(at(name)), bytes) << c.name;
        }
    } else {
        EXPECT_EQ(icons(), before) << c.name; // nothing written, nothing created
    }
    if (std::string(c.answer) == "n") {
        // Editing resumes on the same icon, still holding its change, under its old name.
        EXPECT_EQ(dump_field(at("after.json"), "file_name"), "\"" + std::string(c.name_box) + "\"") << c.name;
        EXPECT_TRUE(text_shows(leaving, 24, 4, 12, lose_question)) << c.name;
    } else if (!*c.saved) {
        EXPECT_TRUE(text_shows(after, 24, 3, 15, start_menu)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavePromptQuit,
    ::testing::Values(
        QuitCase{"esc_changed_yes", "DOT.ICO", true, "key ESC\n", "y", "", "QOT.ICO"},
        QuitCase{"esc_changed_no", "DOT.ICO", true, "key ESC\n", "n", "", "DOT.ICO"},
        QuitCase{"esc_unchanged", "DOT.ICO", false, "key ESC\n", "", "", "QOT.ICO"},
        QuitCase{"q_over_dot_yes", "DOT.ICO", true, "type q\nkey ENTER\n", "y", "", "QOT.ICO"},
        QuitCase{"q_over_dot_no", "DOT.ICO", true, "type q\nkey ENTER\n", "n", "", "DOT.ICO"},
        QuitCase{"Q_over_queen_yes", "QUEEN.ICO", true, "type Q\nkey ENTER\n", "y", "", "QUEEN.ICO"},
        QuitCase{"q_alone_unchanged", "", false, "type q\nkey ENTER\n", "", "", "Q"},
        QuitCase{"quilt_over_dot", "DOT.ICO", true, "type quilt.ico\nkey ENTER\n", "", "QUILT.ICO", "QUILT.ICO"},
        QuitCase{"queen_as_it_stands", "QUEEN.ICO", true, "key ENTER\n", "", "QUEEN.ICO", "QUEEN.ICO"},
        QuitCase{"quick_typed", "", true, "type quick\nkey ENTER\n", "", "QUICK.ICO", "QUICK"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NothingLost, QueenAcceptedAsItStandsIsSavedOverItself) {
    write_icon("QUEEN.ICO");
    const std::string before = read_host_file(at("QUEEN.ICO"));
    ASSERT_EQ(run({"QUEEN.ICO"}, "key SPACE\nkey F4\nkey ENTER\nkey ESC\n").status, 0);
    const std::string after = read_host_file(at("QUEEN.ICO"));
    EXPECT_NE(after, before);
    EXPECT_EQ(after.size(), icon_file_size);
}

// Wildcards can be typed where a browse pattern is asked for, and only there.
TEST_F(NothingLost, BrowsePatternsTakeWildcards) {
    for (const char* name : {"BAR.ICO", "BIG.ICO", "FOO.ICO"}) write_icon(name);
    ASSERT_EQ(run({}, "type b\ntype b*.ico\nkey ENTER\nscreenshot b.png\ntype q\n"
                      "type b\ntype ?oo.ico\nkey ENTER\nscreenshot f.png\ntype q\n"
                      "type e\ntype f*o?o\nkey ENTER\ndump e.json\n")
                  .status,
              0);
    const auto b = read_screenshot(at("b.png"));
    EXPECT_TRUE(text_shows(b, 2, 4, 7, "BAR"));
    EXPECT_TRUE(text_shows(b, 2, 13, 7, "BIG"));
    EXPECT_FALSE(text_shows(b, 2, 22, 7, "FOO"));
    EXPECT_TRUE(text_shows(read_screenshot(at("f.png")), 2, 4, 7, "FOO"));
    // The edit prompt refuses both: "f*o?o" is typed as FOO.
    EXPECT_EQ(dump_field(at("e.json"), "file_name"), "\"FOO.ICO\"");
}

// Save As onto a name that leads to another existing file asks first.
struct ReplaceCase {
    const char* name;
    const char* opened;   // the file edited, or "" for a new icon
    const char* other;    // another file in the folder, or ""
    const char* typed;    // the save-as name, typed into the field
    const char* answer;   // "" when no question may come
    const char* replaced; // the file the save writes, or "" when nothing is saved
};

class SaveAsReplace : public NothingLost, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(SaveAsReplace, AsksBeforeReplacingAFileNotOpened) {
    const ReplaceCase& c = GetParam();
    if (*c.opened) write_icon(c.opened);
    if (*c.other) write_icon_file(folder, c.other, IconImage{}, variant_a);
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        before.emplace_back(entry.path().filename().string(), read_host_file(entry.path()));
    std::string script = *c.opened ? "" : "type c\n";
    script += "key F7 SPACE F4\ntype " + std::string(c.typed) + "\nkey ENTER\nscreenshot asked.png\n";
    if (*c.answer) script += "type " + std::string(c.answer) + "\n";
    script += "dump after.json\nkey ESC\nscreenshot leaving.png\n";
    const ProgramRun result = run(*c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{}, script);
    ASSERT_EQ(result.status, 0) << result.err;

    EXPECT_EQ(text_shows(read_screenshot(at("asked.png")), 24, 4, 12, " File exists. Replace? Y=Yes or N=No "),
              *c.answer != 0)
        << c.name;
    const bool made_new = *c.replaced && std::none_of(before.begin(), before.end(),
                                                      [&](const auto& file) { return file.first == c.replaced; });
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        files += entry.path().extension() != ".png" && entry.path().extension() != ".json";
    EXPECT_EQ(files, before.size() + (made_new ? 1 : 0)) << c.name;
    for (const auto& [name, bytes] : before) {
        if (name == c.replaced) {
            EXPECT_NE(read_host_file(at(name)), bytes) << c.name;
            EXPECT_EQ(read_host_file(at(name)).size(), icon_file_size) << c.name;
        } else {
            EXPECT_EQ(read_host_file(at(name)), bytes) << c.name << ": " << name;
        }
    }
    if (std::string(c.answer) == "n") {
        // Nothing saved: the old name, and the change still unsaved.
        EXPECT_EQ(dump_field(at("after.json"), "file_name"), "\"" + std::string(c.opened) + "\"") << c.name;
        EXPECT_TRUE(text_shows(read_screenshot(at("leaving.png")), 24, 4, 12, lose_question)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAsReplace,
    ::testing::Values(
        ReplaceCase{"other_yes", "DOT.ICO", "OTHER.ICO", "other.ico", "y", "OTHER.ICO"},
        ReplaceCase{"other_no", "DOT.ICO", "OTHER.ICO", "other.ico", "n", ""},
        ReplaceCase{"other_in_another_case", "DOT.ICO", "other.ico", "other.ico", "y", "other.ico"},
        ReplaceCase{"new_icon_onto_a_file", "", "DOT.ICO", "dot", "y", "DOT.ICO"},
        ReplaceCase{"the_current_file", "DOT.ICO", "", "dot.ico", "", "DOT.ICO"},
        ReplaceCase{"a_new_name", "DOT.ICO", "OTHER.ICO", "new.ico", "", "NEW.ICO"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
