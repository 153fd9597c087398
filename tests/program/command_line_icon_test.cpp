// An icon named on the command line opens without the new-document reset that
// draws the colour boxes otherwise; both must still show the drawing colours.
#include <gtest/gtest.h>

#include "document/icon.h"
#include "platform/devices/display.h"
#include "support/session_directory.h"
#include "support/session_run.h"

using namespace pixolant;

namespace {

class CommandLineIcon : public ::testing::Test {
  protected:
    void SetUp() override { write_host_file("ONE.ICO", session_icon_bytes(0, variant_a)); }
    SessionDirectory directory_;
};

TEST_F(CommandLineIcon, ColourBoxesShowTheDrawingColours) {
    ASSERT_EQ(run_scripted({.start_name = "ONE.ICO", .script = ""}), "");
    EXPECT_EQ(editor.color2, 0);
    EXPECT_EQ(display.pixels[94 + 8][384 + 16], 0) << "the color2 box";
    EXPECT_EQ(display.pixels[38 + 8][384 + 16], editor.color1) << "the color1 box";
}

} // namespace
