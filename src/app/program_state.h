#pragma once
// The program-wide state of every layer below the hosts, as a fresh start of
// the program has it. One list, used by the program and by the tests, so that
// no run starts from what an earlier one left.

// The icon, the editor state and the change record; the file buffer; the
// display (a VGA with mode 16), the keyboard, the mouse driver (it finds a
// mouse when `host_has_mouse`) and no quit request; no file faults; the text
// field; the main flow and the browser. The host is the machine, not state of
// a run, and stays as set; the program resets the display and the mouse again
// as its host needs them.
// writes: every record named above
void reset_program_state(bool host_has_mouse = true);
