/*
 * Passes the command line to run_program and returns its exit status.
 */
#include "app/main_flow.h"

int main(int argc, char** argv) { return run_program(argc, argv); }
