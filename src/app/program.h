#pragma once

namespace pixolant {
// The program: command line, host choice, start-up, the mode loop and the exit.
// The exit status.
// writes: all program-wide state (reset first), editor.FileName from the command line
int run_program(int argc, char** argv);

} // namespace pixolant
