#pragma once
// An X display for window tests: the one in DISPLAY, or else a private Xvfb
// started for the test process and stopped when it exits. False when neither
// can be had; the tests then skip.
bool have_x_display();
