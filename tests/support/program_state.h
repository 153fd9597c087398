#pragma once
// The program-wide state as a fresh start of the program has it: the icon and
// editor state, the display, the keyboard, the mouse (a driver or none), the
// text field, no file faults, no 8.3 names handed out and no quit request.
void reset_program_state(bool with_mouse);
