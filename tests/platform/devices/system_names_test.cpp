// The project's names stand in a namespace of their own, so a translation unit
// can hold a system library's headers beside the devices': Xlib's Display and
// KeyCode and the project's are different types, both usable here.
#include <gtest/gtest.h>

#include <type_traits>

// After the test framework, whose names Xlib's macros (None, Bool) would hit.
#include <X11/Xlib.h>

#include "platform/devices/display.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"

static_assert(!std::is_same_v<::Display, pixolant::Display>);
static_assert(!std::is_same_v<::KeyCode, pixolant::KeyCode>);

TEST(SystemNames, XlibAndTheDevicesNameTheirOwnTypes) {
    ::KeyCode x_code = 38; // an X key code is one byte
    pixolant::KeyCode bios_code{30, 'a'};
    EXPECT_EQ(sizeof x_code, 1u);
    EXPECT_EQ(bios_code.character, 'a');
    pixolant::reset_display();
    EXPECT_EQ(pixolant::display.beeps, 0u);
}
