#pragma once
// The editor screen with a scripted input, for the edit mode tests.
#include <gtest/gtest.h>

#include "app/edit_mode.h"
#include "document/icon.h"
#include "support/step_host.h"

using namespace pixolant;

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
