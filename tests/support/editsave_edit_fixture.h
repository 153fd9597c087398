#pragma once
// The editor screen with a scripted input, for the edit mode tests.
#include <gtest/gtest.h>

#include "app/edit_mode.h"
#include "document/icon.h"
#include "support/step_host.h"

namespace edit_keys {
inline constexpr int f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f4 = 0x3E, f5 = 0x3F, f6 = 0x40, f7 = 0x41,
                     f8 = 0x42, f9 = 0x43, f10 = 0x44, up = 0x48, left = 0x4B, right = 0x4D,
                     down = 0x50, insert = 0x52, del = 0x53;
}

class EditModeTest : public ::testing::Test {
  protected:
    StepHost input;

    void SetUp() override;
    void TearDown() override;

    void with_mouse();
    // Puts the picture on the screen as loading would, then sets both colours.
    void show_picture(const IconImage& picture, int color1, int color2);
    static int pixels_of_colour(EgaColour colour);
};
