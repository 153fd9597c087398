// Alt+N in the edit mode: the next image of the file, named on the status line
// and in the window title, with its own history, or a view that no key
// changes; in a file of one image, or a 766-byte one, it does nothing at all.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/edit_mode.h"
#include "app/load_save.h"
#include "app/mode_loop.h"
#include "document/icon_format.h"
#include "platform/devices/display.h"
#include "platform/devices/key_codes.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"
#include "support/document_icon_bytes.h"
#include "support/editsave_edit_fixture.h"
#include "support/editsave_screen.h"
#include "support/multi_icon_bytes.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

using icon_test::bitmap_image;
using icon_test::Bytes;
using icon_test::multi_icon_file;

const KeyCode ctrl_z{44, ctrl_z_character};
const KeyCode alt_n = function_key(alt_n_scan);

// Messages that name an image use this colour, which sets them apart from the refusals in
// error_colour.
constexpr int image_colour = 11;

// The message, and the frame segment right of it: no tail of a longer one.
bool status_shows(int colour, const std::string& text) {
    // The field is 33 cells wide. " image 2 of 4: 16x16" takes 20, so 13 frame characters must
    // follow from column 66. A text over 33 characters would wrap the unsigned subtraction and
    // must not be passed.
    return text_shows(25, 46, colour, text) &&
           text_shows(25, 46 + static_cast<int>(text.size()), 6, std::string(33 - text.size(), '\xCD'));
}

class ImageKeyTest : public EditModeTest {
  protected:
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};

    // Brings a file to the state in which edit_mode() can start. Set load_rules before calling it,
    // since the load obeys them, and color1 after it, since show_icon overwrites color1. The fatal
    // assertion leaves only this helper, not the calling test.
    void open(const Bytes& file) {
        scratch.write("M.ICO", std::string(file.begin(), file.end()));
        std::strcpy(editor.FileName, "M.ICO");
        ASSERT_EQ(load_icon(test_document()), 1);
        show_icon(test_picture());
        editor.cursor_column = 0;
        editor.cursor_row = 0;
        main_flow.mode = 'E';
    }
    // Returned as a std::string so that EXPECT_EQ compares the text.
    static std::string title() { return main_flow.title.name; }
};

TEST_F(ImageKeyTest, StepsToTheNextImageNamesItAndKeepsEachHistory) {
    load_rules = lenient_rules;
    // Three images have 4 bits and can be edited; the third has 32 bits and can only be viewed.
    open(multi_icon_file({bitmap_image(32, 4, 1), bitmap_image(16, 4, 2), bitmap_image(48, 32, 3),
                          bitmap_image(16, 4, 4)}));
    const IconImage first = test_picture();
    editor.color1 = 12;
    IconImage second{};
    // The lambdas run later, inside edit_mode(), as their steps come up. They hold the locals by
    // reference, so the first one can store the second image for the later ones to compare with.
    input.add({space_key(), alt_n, then([&] {
                   second = test_picture();
                   EXPECT_EQ(test_picture().side, 16);
                   EXPECT_TRUE(status_shows(image_colour, " image 2 of 4: 16x16"));
                   EXPECT_EQ(title(), "M.ICO (image 2 of 4, 16x16)");
                   // The mark covers the whole file, so it stays on although the image now shown
                   // is untouched.
                   EXPECT_TRUE(main_flow.title.unsaved) << "the first image holds a change";
                   EXPECT_EQ(editor.color1, 12) << "color1 stays";
               }),
               space_key(), ctrl_z, then([&] { EXPECT_EQ(test_picture(), second); }), ctrl_z,
               then([&] {
                   // The first Ctrl+Z took back the space painted in this image; the second found
                   // nothing and beeped, without reaching into the first image's history.
                   EXPECT_EQ(display.beeps, 1u) << "nothing left in the second image's history";
                   EXPECT_EQ(test_picture(), second);
               }),
               alt_n, then([] {
                   EXPECT_TRUE(status_shows(image_colour, " image 3 of 4: 48x48 32-bit, view"));
                   EXPECT_EQ(title(), "M.ICO (image 3 of 4, 48x48, view)");
               }),
               alt_n, then([] { EXPECT_TRUE(status_shows(image_colour, " image 4 of 4: 16x16")); }),
               alt_n, then([&] {
                   // Alt+N on the last image wraps round to the first, where the cell painted at
                   // the start still holds colour 12.
                   EXPECT_EQ(test_picture().side, 32);
                   EXPECT_EQ(pixel_at(test_picture(), 0, 0), 12) << "the first image's change kept";
                   EXPECT_TRUE(grid_shows_icon());
                   EXPECT_EQ(title(), "M.ICO (image 1 of 4, 32x32)");
               }),
               ctrl_z, then([&] { EXPECT_EQ(test_picture(), first); }), function_key(f4_scan)});
    EXPECT_EQ(edit_mode(test_document()), SaveAs);
}

TEST_F(ImageKeyTest, LeavingAsksWhileAnyImageHoldsChanges) {
    load_rules = lenient_rules;
    open(multi_icon_file({bitmap_image(32, 4, 1), bitmap_image(16, 4, 2)}));
    editor.color1 = 12;
    // The change is in the first image while the second is shown. F10 must ask all the same;
    // answering n returns to editing and y leaves.
    input.add({space_key(), alt_n, function_key(f10_scan), typed('n'),
               then([] { EXPECT_EQ(test_picture().side, 16) << "still editing"; }), function_key(f10_scan),
               typed('y')});
    EXPECT_EQ(edit_mode(test_document()), Quit);
}

// Under --lenient a shorter message after a longer one leaves no tail beside
// it, as on a browser page where one refused file follows another.
TEST_F(ImageKeyTest, UnderLenientAShorterMessageLeavesNoTail) {
    load_rules = lenient_rules;
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    scratch.write("OS2.ICO", std::string("CI\x1a\0\0\0\0\0\0\0\0\0", 12));
    const Bytes deep = multi_icon_file({icon_test::png_image_stub(32)}); // no image that can be shown
    scratch.write("DEEP.ICO", std::string(deep.begin(), deep.end()));
    std::strcpy(editor.FileName, "OS2.ICO");
    EXPECT_EQ(load_icon(test_document()), 0);
    EXPECT_TRUE(status_shows(error_colour, " OS/2 icon, not Windows"));
    // The order matters: this message has 19 characters and the one before it 23, so four cells of
    // the old one must turn back into frame.
    std::strcpy(editor.FileName, "DEEP.ICO");
    EXPECT_EQ(load_icon(test_document()), 0);
    EXPECT_TRUE(status_shows(error_colour, " no 16-colour image"));
}

// A file of no 16-colour image opens on a view, saying so; every key that
// would change the picture sounds the bell and changes nothing, and a save
// gives the file back.
TEST_F(ImageKeyTest, AViewTakesNoToolAndASaveKeepsItsBytes) {
    load_rules = lenient_rules;
    const Bytes file = multi_icon_file({bitmap_image(32, 8, 2)});
    open(file);
    EXPECT_TRUE(test_image().view);
    EXPECT_TRUE(status_shows(image_colour, " image 1 of 1: 32x32 8-bit, view"));
    const IconImage shown = test_picture();
    editor.color1 = 12;
    // The list covers painting, filling, replacing, flooding, flipping, rotating, rolling and
    // undo.
    const std::vector<KeyCode> tools = {
        space_key(),                  function_key(insert_scan),    function_key(delete_scan),
        function_key(f5_scan),        function_key(f6_scan),        function_key(f9_scan),
        function_key(alt_f_scan),     function_key(alt_h_scan),     function_key(alt_v_scan),
        function_key(alt_r_scan),     function_key(ctrl_left_scan), function_key(ctrl_down_scan),
        ctrl_z};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        input.add(tools[i]);
        // The index is captured by value because the lambda runs after this loop has ended. One
        // beep per key makes the count i + 1 after key i.
        input.add(then([&, i] {
            EXPECT_EQ(display.beeps, i + 1) << "key " << i;
            EXPECT_EQ(test_picture(), shown) << "key " << i;
            EXPECT_TRUE(grid_shows_icon()) << "key " << i;
            EXPECT_EQ(test_image().change, Unchanged);
            EXPECT_FALSE(main_flow.title.unsaved);
        }));
    }
    input.add(function_key(f3_scan));
    EXPECT_EQ(edit_mode(test_document()), Save);
    save_icon(test_document());
    const std::string saved = scratch.read("M.ICO");
    // Byte for byte the same file, so the 8-bit image was not encoded anew in 16 colours.
    EXPECT_EQ(Bytes(saved.begin(), saved.end()), file);
}

// A file in which Alt+N has no other image to go to, with the rules it is loaded under.
struct NothingCase {
    const char* name;
    bool lenient;
    Bytes file;
};

Bytes single_icon() {
    return icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern());
}

class AltNDoesNothing : public ImageKeyTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(AltNDoesNothing, NotAPixelNotAStateChanges) {
    load_rules = GetParam().lenient ? lenient_rules : strict_rules;
    open(GetParam().file);
    std::vector<EgaColour> before;
    // sizeof counts bytes, which equals the number of pixels only while EgaColour is one byte
    // wide.
    const auto screen = [] { return std::vector<EgaColour>(&display.pixels[0][0], &display.pixels[0][0] + sizeof display.pixels); };
    const IconImage picture = test_picture();
    // The copy is taken as a step, just ahead of Alt+N, so what edit_mode() draws on entry is
    // already in it.
    input.add({then([&] { before = screen(); }), alt_n, then([&] {
                   EXPECT_TRUE(before == screen()) << "the screen as it was";
                   EXPECT_EQ(test_picture(), picture);
                   EXPECT_EQ(test_image().change, Unchanged);
               }),
               function_key(f10_scan)});
    // No answer is queued after F10, so a question about unsaved changes would find no key
    // waiting.
    EXPECT_EQ(edit_mode(test_document()), Quit) << "no change, so no question";
}

// The PNG stub cannot be shown, which leaves the first file with a single image to step through
// although it contains two.
INSTANTIATE_TEST_SUITE_P(Files, AltNDoesNothing,
                         ::testing::Values(NothingCase{"OneFourBitImageLenient", true,
                                                       multi_icon_file({bitmap_image(32, 4, 1),
                                                                        icon_test::png_image_stub(32)})},
                                           NothingCase{"Single766Lenient", true, single_icon()},
                                           NothingCase{"Single766", false, single_icon()}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
