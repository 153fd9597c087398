#pragma once
// Runs of the program, start-up to the end of its input (started again after
// each quit, as a user would), in a fresh scratch directory seeded with icons,
// with the program-wide state reset first. A host wrapped around the headless
// host checks the invariants at every poll:
//   - FileName is zero-terminated within its 36 bytes, and no name leads out of
//     the scratch directory;
//   - the cursor is within 0..31 (with a mouse, the column within 0..36);
//   - the pointer is never more shown than hidden;
//   - both drawing colours are colours 0..15 (0..31, inks and XOR values, in a
//     run with --transparency); every 64th poll, every pixel too,
//     the colour boxes show the drawing colours and, while an icon is being
//     edited, the grid and the preview show the picture;
//   - when " file saved" appears, the file named by FileName holds the picture.
//   - every 64th poll, undoing every step of each image of the document the
//     run edits gives back its picture at its start, and redoing them the
//     picture as it was.
// As often as the plan says, the screen marker pixel is disturbed (so that the
// program rebuilds its screen after its file operations) and the program is
// asked to quit, as by a closed window.
// Under --lenient --transparency a file of several images is among them
// (MULTI.ICO, stepped through with Alt+N): the grid and preview checks follow
// the picture's side, the history check each image's own start, and a save
// must leave the image shown in the file.
// After the run, every file the program did not write is byte for byte as
// seeded, and every file it wrote is a 766-byte icon that decodes as Loaded
// (under --lenient, or a file of several images that opens one);
// under file faults that make every save fail, no file has changed at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/session_events.h"

using namespace pixolant;

struct SessionResult {
    std::vector<std::string> faults;  // empty when every invariant held
    std::vector<std::string> written; // the files the program created or changed
    long polls = 0;
    int restarts = 0;              // runs that ended by a quit, each followed by a new start
};

SessionResult run_session(const SessionPlan& plan);

// The faults, one a line, with the plan's set-up and the script's last events.
std::string describe_faults(const SessionPlan& plan, const SessionResult& result);
