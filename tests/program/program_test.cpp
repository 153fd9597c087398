// The whole program, end to end: the real binary run headless from scripts, as
// a user's automation would run it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "document/icon.h"
#include "document/icon_format.h"
#include "support/document_icon_bytes.h"
#include "support/document_tools.h"
#include "support/icon_scratch.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace fs = std::filesystem;
using namespace program_test;

namespace {

// A picture with every colour in it and light red (12) at the bottom right.
IconImage every_colour_picture() {
    IconImage picture{};
    // Each row starts 3 colours further on than the row above: row 0 begins 0, 1, 2 and row 1
    // begins 3, 4, 5. Within a row all 16 colours come round every 16 pixels.
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x)
            picture.pixels[pixel_index(x, y)] = EgaColour((x + 3 * y) % 16);
    // The pattern gives 12 here as well, (31 + 3 * 31) % 16 = 124 % 16. Setting it outright keeps
    // the tests that expect color1 to be 12 independent of the formula.
    picture.pixels[pixel_index(31, 31)] = 12;
    // 5 is neither the 12 of color1 nor the 0 of color2, so painting this pixel with either one
    // shows up as a change.
    picture.pixels[pixel_index(0, 0)] = 5;
    return picture;
}

// Decodes a file into the test document; the outcome.
DecodeOutcome decode_file(const fs::path& path) {
    // The test document is shared by the whole test binary. Resetting it first means that whatever
    // a caller reads afterwards comes from this file and not from an earlier decode.
    reset_test_document();
    const std::string bytes = read_host_file(path);
    return decode_icon(test_image(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), load_rules);
}

// GoogleTest builds a new fixture object for every test, so the folder is constructed before each
// test body and destroyed after it. The program is started on this folder, and the tests look
// there for the dumps, screenshots and icons a run leaves behind.
class ProgramTest : public ::testing::Test {
  protected:
    ScratchDirectory folder;
    fs::path dir() const { return folder.path(); }
    fs::path at(const char* name) const { return folder.file(name); }
    void write_icon(const char* name, const PaletteVariant& variant = variant_a) const {
        write_icon_file(folder, name, every_colour_picture(), variant);
    }
};

TEST_F(ProgramTest, TypicalRunLoadsPaintsSavesAndQuits) {
    write_icon("FOO.ICO");
    // Must be read before the run, since F3 writes over the same file.
    auto before = read_host_file(at("FOO.ICO"));
    // The order of the script matters: the dump comes before SPACE to record the state as loaded,
    // and saved.png comes right after F3 while the message is still up. "FOO" is given without an
    // extension and is expected to open FOO.ICO.
    auto run = run_headless(dir(), {"--no-mouse", "--screenshot", "end.png", "FOO"},
                            "dump loaded.json\n"
                            "key SPACE\n"
                            "key F3\n"
                            "screenshot saved.png\n"
                            "key ESC\n"
                            "type q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");

    // Dump values are compared as raw JSON text, so a string keeps its quotes while a number is
    // bare digits.
    EXPECT_EQ(dump_field(at("loaded.json"), "file_name"), "\"FOO.ICO\"");
    EXPECT_EQ(dump_field(at("loaded.json"), "cursor_column"), "0");
    EXPECT_EQ(dump_field(at("loaded.json"), "cursor_row"), "0");
    EXPECT_EQ(dump_field(at("loaded.json"), "color2"), "0");
    EXPECT_EQ(dump_field(at("loaded.json"), "color1"), "12"); // the bottom-right pixel

    auto saved = read_screenshot(at("saved.png"));
    EXPECT_TRUE(text_shows(saved, 25, 46, 10, " file saved"));
    EXPECT_TRUE(text_shows(saved, 24, 43, 9, "FOO.ICO"));

    // ASSERT rather than EXPECT, because the pixel read next means nothing unless the decode
    // succeeded.
    ASSERT_EQ(decode_file(at("FOO.ICO")), DecodeOutcome::Loaded);
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), 12); // painted with color1
    auto after = read_host_file(at("FOO.ICO"));
    // Equal sizes also keep the index in the loop below within both strings.
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    // A comparison counts as 0 or 1, so the sum is the number of bytes that differ.
    for (std::size_t i = 0; i < after.size(); ++i) differing += after[i] != before[i];
    EXPECT_EQ(differing, 1); // one nibble of the top-left byte

    auto end = read_screenshot(at("end.png"));
    EXPECT_TRUE(text_shows(end, 7, 57, 15, "Select option:       "));
}

// The screenshot is the first script event, so it shows what the failed load left on screen. The
// name box is expected to hold the name with ".ICO" added, although no such file exists.
TEST_F(ProgramTest, MissingFileShowsNotFoundAndTheNameThenTheStartMenu) {
    auto run = run_headless(dir(), {"--no-mouse", "MISSING"}, "screenshot s.png\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    auto s = read_screenshot(at("s.png"));
    EXPECT_TRUE(text_shows(s, 25, 46, 12, " not found"));
    EXPECT_TRUE(text_shows(s, 24, 43, 9, "MISSING.ICO"));
    EXPECT_TRUE(text_shows(s, 24, 3, 15, "Select B=Browse C=Create E=Edit Q=Quit"));
}

// Unlike a name typed at the save prompt, which the cases further down expect in capitals, a name
// from the command line stays as given.
TEST_F(ProgramTest, CommandLineNameKeepsItsCase) {
    write_icon("Mixed.ico");
    auto run = run_headless(dir(), {"--no-mouse", "Mixed.ico"}, "dump d.json\nkey ESC\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dump_field(at("d.json"), "file_name"), "\"Mixed.ico\"");
}

// With no name to save under, F3 has to ask for one instead of writing. Nothing was painted, so
// the script leaves the prompt with ESC and has no Y to type.
TEST_F(ProgramTest, CreateThenF3OpensTheSavePromptWithAnEmptyField) {
    auto run = run_headless(dir(), {"--no-mouse"},
                            "type c\nkey F3\nscreenshot p.png\ndump p.json\nkey ESC\nkey ESC\n");
    EXPECT_EQ(run.status, 0) << run.err;
    auto p = read_screenshot(at("p.png"));
    EXPECT_TRUE(text_shows(p, 24, 4, 15, " Enter filename for save, or Q to Quit"));
    EXPECT_EQ(dump_field(at("p.json"), "file_name"), "\"\"");
    // The run itself leaves p.png and p.json here, so the check looks for the extension instead of
    // expecting an empty folder.
    for (const auto& entry : fs::directory_iterator(dir()))
        EXPECT_NE(entry.path().extension(), ".ICO") << entry.path();
}

// At the save prompt only "Q" alone (or ESC) is the quit answer; any name is
// saved. The icon holds a change, so the quit answer is asked about first.
struct SaveAnswer {
    // The text typed at the prompt; the script sends ENTER separately.
    const char* typed;
    const char* saved_as; // nullptr: nothing saved
    // What the name box is expected to show afterwards, for a quit answer too: there the typed
    // letter stays in it as a capital.
    const char* name_box;
};

// ProgramTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SavePromptAnswer : public ProgramTest, public ::testing::WithParamInterface<SaveAnswer> {};

TEST_P(SavePromptAnswer, SavesExactlyWhenANameIsGiven) {
    const SaveAnswer& a = GetParam();
    // SPACE makes the change that is at stake. Only a quit answer leads to the question about
    // losing it, so only then is Y typed; after a save the same key would go to the editor
    // instead.
    std::string script = "type c\nkey SPACE\nkey F4\ntype " + std::string(a.typed) + "\nkey ENTER\n" +
                         (a.saved_as ? "" : "type y\n") + "screenshot s.png\nkey ESC\ntype q\n";
    auto run = run_headless(dir(), {"--no-mouse"}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    int files = 0;
    // Counts whatever the save left, under any name, so a file written under a wrong name is
    // noticed too. Names starting with a dot and the run's own s.png are left out.
    for (const auto& entry : fs::directory_iterator(dir()))
        files += entry.path().filename().string()[0] != '.' && entry.path().extension() != ".png";
    if (a.saved_as) {
        EXPECT_EQ(files, 1);
        // Decoding under the expected name checks both that the file is called that and that it
        // holds a complete icon.
        EXPECT_EQ(decode_file(at(a.saved_as)), DecodeOutcome::Loaded);
        EXPECT_TRUE(text_shows(read_screenshot(at("s.png")), 25, 46, 10, " file saved"));
    } else {
        EXPECT_EQ(files, 0);
        EXPECT_TRUE(text_shows(read_screenshot(at("s.png")), 24, 3, 15,
                               "Select B=Browse C=Create E=Edit Q=Quit"));
    }
    EXPECT_TRUE(text_shows(read_screenshot(at("s.png")), 24, 43, 9, a.name_box));
}

// "quilt.ico" starts like the quit answer but must still be saved, and "bar" must gain its
// extension on disk. Both cases of the lone letter have to quit.
INSTANTIATE_TEST_SUITE_P(Answers, SavePromptAnswer,
                         ::testing::Values(SaveAnswer{"q", nullptr, "Q"},
                                           SaveAnswer{"Q", nullptr, "Q"},
                                           SaveAnswer{"quilt.ico", "QUILT.ICO", "QUILT.ICO"},
                                           SaveAnswer{"bar", "BAR.ICO", "BAR"}),
                         [](const auto& test) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique. The dot is dropped and the index
                             // added, so "quilt.ico" becomes "quiltico_2". The cast is needed
                             // because std::isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* p = test.param.typed; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name + "_" + std::to_string(test.index);
                         });

// Leaving this way replaces the first letter of the name with Q, so FOO.ICO is shown as QOO.ICO.
// The file itself must stay the same byte for byte.
TEST_F(ProgramTest, EscAtTheSavePromptSavesNothingAndMarksTheName) {
    write_icon("FOO.ICO");
    auto before = read_host_file(at("FOO.ICO"));
    auto run = run_headless(dir(), {"--no-mouse", "FOO.ICO"},
                            "key SPACE\nkey F4\nkey ESC\ntype y\nscreenshot s.png\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_host_file(at("FOO.ICO")), before);
    auto s = read_screenshot(at("s.png"));
    EXPECT_TRUE(text_shows(s, 24, 43, 9, "QOO.ICO"));
    EXPECT_TRUE(text_shows(s, 24, 3, 15, "Select B=Browse C=Create E=Edit Q=Quit"));
}

// The leading Q here belongs to a real name and must not be taken for the mark left by quitting.
// Pixel (0, 0) was written as 5, so reading 12 proves that the save took place.
TEST_F(ProgramTest, F3SavesAFileWhoseNameBeginsWithQ) {
    write_icon("QUEEN.ICO");
    auto run =
        run_headless(dir(), {"--no-mouse", "QUEEN.ICO"}, "key SPACE\nkey F3\nkey ESC\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(decode_file(at("QUEEN.ICO")), DecodeOutcome::Loaded);
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), 12);
}

// Two saves in one session: the palette must survive the first to be used by the second. Pixel (1,
// 0) starts as 1 and is painted only between the saves, so a 12 there can come only from the
// second one.
TEST_F(ProgramTest, KeepEditingAfterASaveKeepsPaletteB) {
    write_icon("B.ICO", variant_b);
    auto run = run_headless(
        dir(), {"--no-mouse", "B.ICO"},
        "key SPACE\nkey F3\nkey RIGHT\nkey SPACE\nkey F3\ndump k.json\nkey ESC\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dump_field(at("k.json"), "current_variant"), "\"B\"");
    EXPECT_EQ(dump_field(at("k.json"), "cursor_column"), "1");
    ASSERT_EQ(decode_file(at("B.ICO")), DecodeOutcome::Loaded);
    EXPECT_EQ(test_image().palette.variant, &variant_b);
    EXPECT_EQ(pixel_at(test_picture(), 1, 0), 12);
}

TEST_F(ProgramTest, UnusableDisplayPrintsTheTwoTextsAndExitsWithOne) {
    for (const char* adapter : {"other", "vga-no-mode16"}) {
        auto run = run_headless(dir(), {"--adapter", adapter, "--screenshot", "s.png"}, "");
        EXPECT_EQ(run.status, 1) << adapter;
        EXPECT_EQ(run.out, "\n\n Sorry, I need EGA/VGA display.\n ***************************** \n"
                           " .....hit any key to quit.\n")
            << adapter;
        auto s = read_screenshot(at("s.png"));
        // Without this an empty screenshot would pass the next check, as 0 zeros equal a size of
        // 0.
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(std::count(s.begin(), s.end(), 0), long(s.size())) << adapter;
    }
}

TEST_F(ProgramTest, NoDisplayToOpenAWindowOnTakesTheNoDisplayPath) {
    auto run = run_plain(dir(), {}, true);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "\n\n Sorry, I need EGA/VGA display.\n ***************************** \n"
                       " .....hit any key to quit.\n");
}

// The dump stands after the quit, so its file would appear if the script went on being played.
TEST_F(ProgramTest, QuitAtTheStartMenuEndsAtOnce) {
    auto run = run_headless(dir(), {}, "type q\ndump never.json\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(at("never.json")));
}

TEST_F(ProgramTest, LongArgumentOpensFromItsDirectory) {
    // The directories must exist before the icon can be written into them. The dump is then
    // expected to hold the bare file name without the path.
    fs::create_directories(at("a-directory-with-a-rather-long-name/sub"));
    write_icon("a-directory-with-a-rather-long-name/sub/LONG.ICO");
    auto run =
        run_headless(dir(), {"--no-mouse", "a-directory-with-a-rather-long-name/sub/LONG.ICO"},
                     "dump d.json\nkey ESC\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dump_field(at("d.json"), "file_name"), "\"LONG.ICO\"");
}

TEST_F(ProgramTest, NameTooLongIsRefusedNotShortened) {
    // 40 letters, before any extension is added. The refusal must leave the name empty rather than
    // cut to fit.
    const std::string name(40, 'X');
    auto run = run_headless(dir(), {"--no-mouse", name}, "screenshot s.png\ndump d.json\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dump_field(at("d.json"), "file_name"), "\"\"");
    auto s = read_screenshot(at("s.png"));
    EXPECT_TRUE(text_shows(s, 25, 46, 12, " name too long"));
    EXPECT_TRUE(text_shows(s, 24, 3, 15, "Select B=Browse C=Create E=Edit Q=Quit"));
}

TEST_F(ProgramTest, CommandLineOptions) {
    auto help = run_plain(dir(), {"--help"});
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(help.out.rfind("Usage: pixolant", 0), 0u);
    auto version = run_plain(dir(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "pixolant " PIXOLANT_VERSION "\n");
    // The first element spells out its type because the list's element type cannot be deduced from
    // bare braces; the others convert to it. Each case must give status 2, exactly one line of
    // error text and no normal output.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--bogus"},
                                         {"--scale", "0"},
                                         {"--scale", "x"},
                                         {"--scale"},
                                         {"--adapter", "cga", "--headless"},
                                         {"--script", "s.txt"},
                                         {"-x"}}) {
        auto run = run_plain(dir(), bad);
        EXPECT_EQ(run.status, 2) << bad[0];
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The session itself ends normally with Q; the failure to write the final picture alone must turn
// the status into 2.
TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenIsAnError) {
    auto run = run_headless(dir(), {"--screenshot", "no/such/dir/s.png"}, "type q\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.err.empty());
}

// Same status as a bad option, and the error has to quote the offending key so that the user can
// find the line.
TEST_F(ProgramTest, BadScriptLineIsACommandLineError) {
    auto run = run_headless(dir(), {}, "key NOSUCHKEY\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("NOSUCHKEY"), std::string::npos) << run.err;
}

} // namespace

namespace {

// Gives composed bytes the type that the scratch folder writes and read_host_file returns.
// Building from a range keeps zero bytes, where a C string would stop at the first.
std::string file_text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST_F(ProgramTest, LenientLoadOfAWindowsOrderIconSavesItsPaletteAndPixelsAgain) {
    const auto indices = icon_test::all_indices_pattern();
    auto file = icon_test::compose_icon_file(icon_test::windows_order(), indices, 0x0F);
    // The bitmap header starts at 6 + 16 = 22 and its image size field lies 20 bytes in, at 42.
    // Pixels take 32 * 32 / 2 = 512 bytes and the mask 128, together 640 or 0x0280; clearing the
    // low byte leaves 0x0200, the pixels alone.
    file[42] = 0x00; // bitmap image size 512, as many editors write it
    folder.write("WIN.ICO", file_text(file));
    // F3 follows the load directly with nothing painted, so every difference in the file comes
    // from loading and saving.
    auto run =
        run_headless(dir(), {"--no-mouse", "--lenient", "WIN.ICO"}, "key F3\nkey ESC\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_host_file(at("WIN.ICO")),
              file_text(icon_test::compose_icon_file(icon_test::windows_order(), indices)))
        << "the header normalised, the mask dropped, palette and pixels as they were";
}

// An icon whose colours were approximated was still opened from its file: saving
// it under its own name is no replacing of a file the user did not open.
TEST_F(ProgramTest, LenientApproximatedIconSavesOverItsOwnFileWithoutAsking) {
    // A copy, so the shared table of known palettes keeps its colours for the comparison at the
    // end.
    auto odd = icon_test::known_palettes[0].rgb;
    odd[1] = {0xBF, 0x00, 0x00};
    folder.write("ODD.ICO", file_text(icon_test::compose_icon_file(odd, {})));
    // F4 opens the prompt even though the icon has a name, and ENTER accepts the name already in
    // the field. That is the route on which a question about replacing could come up.
    auto run = run_headless(dir(), {"--no-mouse", "--lenient", "ODD.ICO"},
                            "key F4\nkey ENTER\nscreenshot saved.png\nkey ESC\ntype q\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto s = read_screenshot(at("saved.png"));
    EXPECT_FALSE(text_shows(s, 24, 4, 12, " File exists. Replace? Y=Yes or N=No "));
    EXPECT_TRUE(text_shows(s, 25, 46, 10, " file saved"));
    // The save writes the known palette, so the odd colour 0xBF, 0x00, 0x00 does not survive in
    // the file.
    EXPECT_EQ(read_host_file(at("ODD.ICO")),
              file_text(icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, {})));
}

TEST_F(ProgramTest, LenientLoadingMessages) {
    auto odd = icon_test::known_palettes[0].rgb;
    odd[1] = {0xBF, 0x00, 0x00};
    folder.write("ODD.ICO", file_text(icon_test::compose_icon_file(odd, {})));
    auto sized = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, {});
    // Offset 54 is 22 + 32, the colour count of the bitmap header. At 4 bits per pixel a 0 there
    // already means 16, so the file describes the same picture in another way.
    sized[54] = 16; // colours used
    folder.write("SIZED.ICO", file_text(sized));
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each file is opened under the strict and the lenient rules. An odd colour is refused or
    // approximated with a message; the spelled-out colour count is refused or accepted without
    // one, which nullptr stands for.
    const Case cases[] = {
        {{"ODD.ICO"}, " colours ? "},
        {{"--lenient", "ODD.ICO"}, " colours approximated"},
        {{"SIZED.ICO"}, " header bad"},
        {{"--lenient", "SIZED.ICO"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args = {"--no-mouse"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // One script serves files that open and files that are refused, and the status must be 0
        // for both.
        auto run = run_headless(dir(), args, "screenshot s.png\nkey ESC\ntype q\n");
        EXPECT_EQ(run.status, 0) << run.err;
        const auto s = read_screenshot(at("s.png"));
        if (c.message != nullptr) {
            EXPECT_TRUE(text_shows(s, 25, 46, 12, c.message));
        } else {
            // A missing message alone would not prove that the file opened, so the name box has to
            // show its name as well.
            EXPECT_TRUE(text_shows(s, 24, 43, 9, "SIZED.ICO"));
            EXPECT_FALSE(text_shows(s, 25, 46, 12, " header bad"));
        }
    }
}
