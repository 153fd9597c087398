// The undo history through whole runs of the program: it outlives a save and
// goes with the document.
#include <gtest/gtest.h>

#include <filesystem>

#include "document/icon.h"
#include "platform/devices/display.h"
#include "support/icon_scratch.h"
#include "support/scratch_directory.h"
#include "support/session_run.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// A new icon with its top-left pixel blue, saved as A.ICO.
const char* const saved_blue_dot = "type c\nkey F7 SPACE F4\ntype a\nkey ENTER\n";

// The expected picture for the scripts that draw one pixel: colour 1 at the top left and 0
// everywhere else.
IconImage blue_dot() {
    IconImage image{};
    image.pixels[pixel_index(0, 0)] = 1;
    return image;
}

// Two runs tell the picture in memory from the file on disk. In the first, the undo after the save
// clears the pixel in memory while A.ICO keeps it. In the second, F3 saves the undone picture and
// the redo then brings the pixel back in memory only.
TEST(UndoSession, AnUndoLeavesTheSavedFileAsItIsUntilTheNextSave) {
    ScratchDirectory folder(ScratchUse::AsCurrentDirectory);
    ASSERT_EQ(
        run_scripted({.start_name = "", .script = std::string(saved_blue_dot) + "key CTRL+Z\n"}),
        "");
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), 0);
    EXPECT_EQ(folder.read("A.ICO"), encoded_icon(blue_dot()));

    std::filesystem::remove(folder.file("A.ICO")); // a new icon saved over it would be asked about
    ASSERT_EQ(run_scripted({.start_name = "",
                            .script = std::string(saved_blue_dot) + "key CTRL+Z F3 CTRL+Y\n"}),
              "");
    EXPECT_EQ(pixel_at(test_picture(), 0, 0), 1) << "redone after the save";
    EXPECT_EQ(folder.read("A.ICO"), encoded_icon(IconImage{}));
}

// Each script draws a pixel, gives that drawing up for another document and then presses CTRL+Z,
// which must find no step and answer with the run's single beep.
TEST(UndoSession, ANewDocumentStartsWithNothingToUndo) {
    ScratchDirectory folder(ScratchUse::AsCurrentDirectory);
    write_icon_file(folder, "B.ICO", blue_dot());
    struct Case {
        const char* what;
        const char* script;
    };
    const Case cases[] = {
        {"create after quitting", "type c\nkey F7 SPACE ESC\ntype y\ntype c\nkey CTRL+Z\n"},
        {"load another file", "type c\nkey F7 RIGHT SPACE F2\ntype y\ntype b\nkey ENTER CTRL+Z\n"},
        {"edit after browsing", "type c\nkey F7 SPACE ESC\ntype y\ntype b\nkey ENTER\ntype e\n"
                                "type b\nkey ENTER CTRL+Z\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(run_scripted({.start_name = "", .script = c.script}), "");
        EXPECT_EQ(display.beeps, 1u);
        // In the load case RIGHT moves the drawn pixel to (1, 0), which B.ICO leaves at 0, so the
        // abandoned drawing would show here as a 1.
        EXPECT_EQ(pixel_at(test_picture(), 1, 0), 0);
    }
}

} // namespace
