// File names printed by the command-line tools and the error lines: whatever
// bytes a name holds, one line means one file and nothing reaches the
// terminal as a command; the name stays recognisable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages/shown_name.h"
#include "support/document_icon_bytes.h"
#include "support/document_png.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using program_test::run_headless;
using program_test::run_plain;

// The names are std::string because one case holds a NUL byte, which would end a C string early.
// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct NameCase {
    const char* label;
    std::string name;
    std::string shown;
};

// Bytes that form no valid UTF-8 character are escaped one by one: the surrogate ED A0 80 gives
// three escapes. A backslash is doubled, so a name spelled with the characters \x1b can't pass for
// one holding ESC. Two literals are split before 31m because a hex escape swallows the hex digits
// after it, and OtherC0 gives its length, 6, to get past the NUL.
const NameCase name_cases[] = {
    {"PlainAscii", "icons/app.ico", "icons/app.ico"},
    {"Utf8StaysAsItIs", "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x99\x82.ico", "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x99\x82.ico"},
    {"Escape", "a\x1B[2Jb", "a\\x1b[2Jb"},
    {"CarriageReturnNewlineTab", "a\rb\nc\td", "a\\rb\\nc\\td"},
    {"OtherC0", std::string("a\0b\x07\x08\x1F", 6), "a\\x00b\\x07\\x08\\x1f"},
    {"Delete", "a\x7F", "a\\x7f"},
    {"C1AsUtf8", "a\xC2\x9B" "31m", "a\\xc2\\x9b31m"},
    {"C1ByteAlone", "a\x9B" "31m", "a\\x9b31m"},
    {"InvalidUtf8", "\xFF\xFE", "\\xff\\xfe"},
    {"CutShortSequence", "a\xE2\x82", "a\\xe2\\x82"},
    {"OverlongSlash", "a\xC0\xAF", "a\\xc0\\xaf"},
    {"Surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
    {"AboveUnicode", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"Backslash", "a\\x1b", "a\\\\x1b"},
};

class ShownName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShownName, EscapesExactlyWhatCouldActOnTheTerminal) {
    EXPECT_EQ(shown_name(GetParam().name), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Names, ShownName, ::testing::ValuesIn(name_cases),
                         [](const auto& test) { return std::string(test.param.label); });

// ESC, CR, LF, DEL, a C1 character and a byte that is no UTF-8, all in one name.
const std::string hostile = "x\x1B[31m\r\n\x7F\xC2\x9B\xFF";
// Spelled out by hand, not computed with shown_name, so the program's output is compared with a
// text that function had no part in.
const std::string hostile_shown = "x\\x1b[31m\\r\\n\\x7f\\xc2\\x9b\\xff";

std::string icon_text() {
    const auto file = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb,
                                                   icon_test::all_indices_pattern());
    return std::string(file.begin(), file.end());
}

// The forgery: a name that would print a second, false line.
TEST(NamesShown, CheckPrintsOneLinePerFile) {
    ScratchDirectory folder;
    // Up to its newline the name reads like a finished verdict on forge.ico; printed raw, it would
    // put real on a line of its own.
    const std::string forged = "forge.ico: loads with palette A; --lenient: the same\nreal";
    folder.write(forged, "x");
    folder.write(hostile + ".ico", icon_text());
    const auto run = run_plain(folder.path(), {"--check", forged, hostile + ".ico"}, true);
    EXPECT_EQ(run.status, 1);
    // The newline comes out as a backslash and an n, which leaves three lines: one per file and
    // the summary. The 1 after "not 766 bytes" is the size of the forged file, which holds just
    // "x".
    EXPECT_EQ(run.out, "forge.ico: loads with palette A; --lenient: the same\\nreal: not 766 bytes: 1; "
                       "--lenient: not an icon file\n" +
                           hostile_shown + ".ico: loads with palette A; --lenient: the same\n"
                                           "2 files: 1 load, 1 not 766 bytes; --lenient: 1 load, 1 not an icon file; "
                                           "0 with a mask in use\n");
}

TEST(NamesShown, ConversionsShowInputsAndOutputsEscaped) {
    ScratchDirectory folder;
    folder.write(hostile + ".ico", "short");
    folder.write("b.ico", icon_text());
    // The output name is taken too, yet the one expected error line is about the input's size.
    folder.write(hostile + ".png", "old");
    const auto exported = run_plain(folder.path(), {"--export-png", hostile + ".ico", "b.ico"});
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err, "pixolant: " + hostile_shown + ".ico: not 766 bytes\n");

    icon_test::RgbaPicture picture{icon_size, icon_size, {}};
    for (int i = 0; i < icon_pixels; ++i) picture.rgba.insert(picture.rgba.end(), {0, 0, 0, 255});
    // One pixel becomes (48, 0, 0) among black ones. It lies 48 from black, hence 1 of 1024 pixels
    // and distance 48.0 in the forced run.
    picture.rgba[0] = 0x30;
    ASSERT_TRUE(icon_test::write_png(folder.file(hostile + "2.png"), picture));
    // Takes the name the import derives for its output, so the refusal prints two names and both
    // must be escaped.
    folder.write(hostile + "2.ico", "in the way");
    const auto imported = run_plain(folder.path(), {"--import-png", hostile + "2.png"});
    EXPECT_EQ(imported.status, 1);
    EXPECT_EQ(imported.err, "pixolant: " + hostile_shown + "2.png: " + hostile_shown +
                                "2.ico exists (--force replaces it)\n");
    const auto forced = run_plain(folder.path(), {"--import-png", "--force", hostile + "2.png"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(forced.out, hostile_shown +
                              "2.png: 1 of 1024 pixels approximated, largest distance 48.0\n"
                              "imported 1 of 1 files\n");
}

TEST(NamesShown, ErrorLinesShowNamesEscaped) {
    ScratchDirectory folder;
    // A script line ends at a newline, so this name holds all but that.
    const auto dump = run_headless(folder.path(), {}, "dump no/x\x1B[31m\r\x7F\xC2\x9B\xFFz\ntype q\n");
    // The directory "no" was not made, so the dump fails and its path reaches the error line.
    EXPECT_EQ(dump.status, 2);
    EXPECT_EQ(dump.err,
              "pixolant: line 1: cannot write no/x\\x1b[31m\\r\\x7f\\xc2\\x9b\\xffz: No such file or directory\n");
    const auto option = run_plain(folder.path(), {"--" + hostile});
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.err, "pixolant: unknown option '--" + hostile_shown + "' (try --help)\n");
    const auto script = run_plain(folder.path(), {"--headless", "--script", hostile});
    EXPECT_EQ(script.status, 2);
    EXPECT_EQ(script.err, "pixolant: cannot read script '" + hostile_shown + "': No such file or directory\n");
    // b.ico does not exist either, but the expected line complains of the directory alone.
    const auto directory = run_plain(folder.path(), {"--export-png", "--output-dir", hostile, "b.ico"});
    EXPECT_EQ(directory.status, 2);
    EXPECT_EQ(directory.err, "pixolant: --output-dir " + hostile_shown + " is not a directory\n");
}

} // namespace
