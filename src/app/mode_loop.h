#pragma once
// The main flow proper: start-up on a ready host, the mode loop, the exit.

struct MainFlow {
    char mode;
    bool display_failed; // the no-display path ran
};
extern MainFlow main_flow;

// Runs the program on the current host with FileName already holding the
// command-line name (or empty). `start_message`, when not null, is shown on the
// status line once the screen is up. Returns when the user quits, the display
// cannot be used, or the input ends; the video mode is restored by the caller.
// writes: main_flow, editor.mouse_present, and through the modes all they write
void run_main_flow(const char* start_message);
