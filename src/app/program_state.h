#pragma once

namespace pixolant {
// The program-wide state of every layer below the hosts, as a fresh start of
// the program has it. One list, used by the program and by the tests, so that
// no run starts from what an earlier one left.

// The editor state and mirror drawing off; strict loading rules; the display (a VGA with mode 16), the keyboard, the mouse driver
// (it finds a mouse when `host_has_mouse`) and no quit request; no file
// faults and no 8.3 names handed out; the text field; the main flow and the browser. The host is the
// machine, not state of a run, and stays as set; the program's entry then sets
// the loading rules, and the display and mouse its host needs.
// writes: editor, mirror_mode, load_rules, ink_keys, preview_backdrop, display,
//         keyboard, mouse, file_faults, text_field, main_flow, browser,
//         the quit and drop requests, the 8.3 names
void reset_program_state(bool host_has_mouse = true);

} // namespace pixolant
