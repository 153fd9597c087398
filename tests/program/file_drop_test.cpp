// Files dropped on the window, through the headless script's `drop` lines: an
// icon opens as E opens it, by exactly the path dropped (no ".ICO" added, no
// other case; a directory or a loop of links refused, nothing lost), a PNG
// becomes a new unnamed icon as --import-png converts it, unsaved changes are
// asked about first, and anywhere but the start menu and the edit mode's own
// wait a drop only rings the bell.
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/mode_loop.h"
#include "document/icon.h"
#include "document/icon_png.h"
#include "platform/devices/display.h"
#include "support/document_png.h"
#include "screen/status_line.h"
#include "support/icon_scratch.h"
#include "support/png_chunks.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"
#include "support/session_run.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// Pixel i gets colour (i / step) % 16: with step 3, pixels 0 to 2 are 0, pixels 3 to 5 are 1, and
// pixel 48 starts again at 0. The step identifies a picture, so SetUp uses a different one for
// each icon and the table names pictures by it.
IconImage striped(int step) {
    IconImage picture{};
    for (int i = 0; i < icon_pixels; ++i) picture.pixels[i] = EgaColour((i / step) % 16);
    return picture;
}

bool picture_is(const IconImage& expected) {
    return test_picture() == expected;
}

// The script of LongHostPathWithBlanks spells this directory out in its own literal, so the two
// must be changed together.
const std::string long_directory = "a directory with blanks and a long name";

class FileDrop : public ::testing::Test {
  protected:
    void SetUp() override {
        write_icon_file(folder_, "ONE.ICO", striped(3));
        write_icon_file(folder_, "TWO.ICO", striped(5));
        folder_.write("BAD.ICO", "short");
        write_icon_file(folder_, "myicon", striped(13));
        write_icon_file(folder_, "myicon.ico", striped(2));
        ASSERT_EQ(symlink("LOOP", folder_.file("LOOP").c_str()), 0);
        const std::string inner = folder_.make_subdirectory(long_directory);
        write_host_file(inner + "/My Icon.ico", encoded_icon(striped(7)));
        const std::string exported = encoded_icon(striped(11));
        const IconPngExport png = export_icon_png(
            reinterpret_cast<const std::uint8_t*>(exported.data()), exported.size());
        folder_.write("EXPORTED.PNG", std::string(png.png.begin(), png.png.end()));
        icon_test::RgbaPicture off{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0)};
        for (std::size_t i = 0; i < off.rgba.size(); i += 4) {
            off.rgba[i] = 250; // a red that is no standard colour: nearest light red (12)
            off.rgba[i + 1] = 90;
            off.rgba[i + 2] = 80;
            off.rgba[i + 3] = 255;
        }
        icon_test::write_png(folder_.file("PHOTO.PNG"), off);
        icon_test::RgbaPicture wide{40, 32, std::vector<std::uint8_t>(40 * 32 * 4, 255)};
        icon_test::write_png(folder_.file("WIDE.PNG"), wide);
    }
    // Runs the script without a mouse, beeps counted from the start.
    void run(const std::string& script) {
        ASSERT_EQ(run_scripted({.start_name = "", .script = script}), "");
    }
    ScratchDirectory folder_{ScratchUse::AsCurrentDirectory};
};

struct DropCase {
    const char* name;
    const char* script;
    const char* file_name; // FileName afterwards, null: not looked at
    int picture; // the stripes of the picture afterwards, 0 all black, -1 the painted cell
                 // kept, -2 not looked at
    char mode;             // the main flow's mode afterwards
    // Compared exactly, so a drop that is accepted must also stay silent.
    unsigned beeps;
    const char* status;    // on the status line (row 25, column 46), colour 12; "" for none
};

const DropCase drop_cases[] = {
    {"IconAtTheStartMenu", "drop ONE.ICO\n", "ONE.ICO", 3, 'K', 0, ""},
    {"IconWhileEditing", "type e\ntype one\nkey ENTER\ndrop TWO.ICO\n", "TWO.ICO", 5, 'K', 0, ""},
    {"NameWithoutExtensionOpensNoOtherFile", "drop ONE\n", "ONE", 0, 'S', 0, " not found"},
    {"ExtensionlessFileBesideItsIco", "drop myicon\n", "myicon", 13, 'K', 0, ""},
    {"OtherCaseOpensNoOtherFile", "drop one.ico\n", "one.ico", 0, 'S', 0, " not found"},
    {"Directory", "drop a directory with blanks and a long name\n", "", 0, 'S', 0,
     " not a regular file"},
    {"DirectoryWhileEditingLosesNothing",
     "type c\nkey F8\nkey BKSP\ndrop a directory with blanks and a long name\n", "", -1, 'K', 0,
     " not a regular file"},
    {"LinkLoop", "drop LOOP\n", "", 0, 'S', 0, " not a regular file"},
    {"LongHostPathWithBlanks", "drop a directory with blanks and a long name/My Icon.ico\n",
     "My Icon.ico", 7, 'K', 0, ""},
    {"ExportedPngLosslessly", "drop EXPORTED.PNG\n", "", 11, 'K', 0, ""},
    {"UnsavedChangesAnsweredYes", "type c\nkey SPACE\ndrop ONE.ICO\ntype y\n", "ONE.ICO", 3, 'K', 0,
     ""},
    {"UnsavedChangesAnsweredNo", "type c\nkey F8\nkey BKSP\ndrop ONE.ICO\ntype n\n", "", -1, 'K', 0,
     ""},
    {"AtTheFileNamePrompt", "type e\ndrop TWO.ICO\ntype one\nkey ENTER\n", "ONE.ICO", 3, 'E', 1,
     ""},
    {"AtTheLoseChangesQuestion", "type c\nkey F8\nkey BKSP\nkey ESC\ndrop ONE.ICO\ntype n\n", "",
     -1, 'C', 1, ""},
    {"OnTheF11Page", "type c\nkey F11\ndrop ONE.ICO\nkey SPACE\n", "", 0, 'C', 1, ""},
    {"InTheBrowser", "type b\nkey ENTER\ndrop ONE.ICO\nkey ESC\n", nullptr, -2, 'S', 1, ""},
    {"TwoFilesAtOnceTakeTheFirst", "drop TWO.ICO\ndrop ONE.ICO\n", "TWO.ICO", 5, 'K', 1, ""},
    {"IconThatFailsToLoad", "drop BAD.ICO\n", "BAD.ICO", 0, 'S', 0, " not 766 bytes"},
    {"MissingFile", "drop NOWHERE.ICO\n", "NOWHERE.ICO", 0, 'S', 0, " not found"},
    {"PngThatCannotBeImportedChangesNothing", "type e\ntype one\nkey ENTER\ndrop WIDE.PNG\n",
     "ONE.ICO", 3, 'K', 0, " not 32 x 32 (40 x 32)"},
};

// Joins the fixture to the table, so SetUp writes a fresh set of files for each row.
class FileDropCases : public FileDrop, public ::testing::WithParamInterface<DropCase> {};

TEST_P(FileDropCases, TakeTheFileOnlyWhereTheModesWait) {
    const DropCase& c = GetParam();
    run(c.script);
    if (c.file_name != nullptr) {
        EXPECT_STREQ(editor.FileName, c.file_name);
    }
    if (c.picture > 0) {
        EXPECT_TRUE(picture_is(striped(c.picture)));
    }
    if (c.picture == 0) {
        EXPECT_TRUE(picture_is(IconImage{}));
    }
    if (c.picture == -1) {
        EXPECT_EQ(test_image().change, Changed) << "the painted cell is kept";
        EXPECT_EQ(pixel_at(test_picture(), 0, 0), 1);
    }
    EXPECT_EQ(main_flow.mode, c.mode);
    EXPECT_EQ(display.beeps, c.beeps);
    if (*c.status != 0) {
        EXPECT_TRUE(text_shows(25, 46, 12, c.status)) << text_at(25, 46, 20, 12);
    }
}

// The row's name becomes part of the test's name, and GoogleTest takes only letters, digits and
// underscores there, so a new row may not have blanks in its name.
INSTANTIATE_TEST_SUITE_P(Drops, FileDropCases, ::testing::ValuesIn(drop_cases),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(FileDrop, AnExtensionlessFileIsSavedUnderItsOwnName) {
    const std::string beside = folder_.read("myicon.ico");
    run("drop myicon\nkey F8\nkey BKSP\nkey F3\n");
    EXPECT_TRUE(text_shows(25, 46, 10, " file saved")) << text_at(25, 46, 20, 10);
    EXPECT_EQ(folder_.read("myicon.ico"), beside);
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), 1);
    EXPECT_EQ(folder_.read("myicon"), encoded_icon(test_picture()));
    EXPECT_EQ(folder_.entries().size(), 10u) << "no file added";
}

TEST_F(FileDrop, ApproximatedPngShowsItsLineAndHasNoName) {
    run("drop PHOTO.PNG\n");
    EXPECT_STREQ(editor.FileName, "");
    EXPECT_EQ(main_flow.mode, 'K');
    EXPECT_EQ(pixel_at(test_picture(), 5, 5), 12);
    // The whole line, largest distance included, where it once was cut after 33 cells.
    EXPECT_TRUE(text_shows(25, 46, 12, " 1024 px approximated, max 120.5")) << text_at(25, 46, 34, 12);
}

TEST_F(FileDrop, RefusedPngTooLongForTheLineLosesItsDetailNotItsEnd) {
    // A 32 x 32 PNG whose first row has filter type 9: libpng refuses it in
    // more words than the status line has room for.
    png_chunks::Bytes png = png_chunks::signature();
    png_chunks::append_chunk(png, "IHDR", png_chunks::header(32, 32, 8, 0));
    png_chunks::Bytes rows(33 * 32, 0);
    rows[0] = 9;
    png_chunks::append_chunk(png, "IDAT", png_chunks::zlib_compress(rows));
    png_chunks::append_chunk(png, "IEND", {});
    write_host_file(folder_.file("FILTER.PNG"), std::string(png.begin(), png.end()));
    const IconPngImport imported = import_icon_png(png.data(), png.size());
    ASSERT_GT(imported.reason.size() + 1, status_line_width) << imported.reason;
    run("drop FILTER.PNG\n");
    EXPECT_EQ(main_flow.mode, 'S');
    EXPECT_EQ(text_at(25, 46, 34, 12), " damaged PNG" + std::string(22, '?'));
}

TEST_F(FileDrop, AShorterMessageCoversTheImportLine) {
    run("drop PHOTO.PNG\nkey ALT+M\n");
    EXPECT_TRUE(text_shows(25, 46, 11, " mirror: left-right"));
    // The import line has 33 characters and covers columns 46 to 78. The mirror message has 19 and
    // ends at column 64, so the 14 columns from 65 on must have been cleared.
    EXPECT_EQ(text_at(25, 65, 14, 12), std::string(14, '?')) << "nothing of the line beside it";
}

// An imported PNG leaves FileName empty, so saving has to ask for a name first.
TEST_F(FileDrop, PngThenF3AsksForAName) {
    run("drop EXPORTED.PNG\nkey F3\n");
    EXPECT_TRUE(text_shows(24, 4, 15, " Enter filename for save, or Q to Quit"));
}

TEST_F(FileDrop, ScriptDropNeedsAPath) {
    // Blanks alone are no path; the non-empty result is the script's error.
    EXPECT_NE(run_scripted({.start_name = "", .script = "drop   \n"}), "");
}

} // namespace
