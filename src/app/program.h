#pragma once
// The program: command line, host choice, start-up, the mode loop and the exit.
int run_program(int argc, char** argv); // the exit status
