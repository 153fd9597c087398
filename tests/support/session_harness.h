#pragma once
// One whole run of the program, start-up to the end of its input, in a fresh
// scratch directory seeded with icons, with the program-wide state reset
// first. A host wrapped around the headless host checks the invariants at
// every poll:
//   - FileName is zero-terminated within its 36 bytes and holds no separator;
//   - the cursor is within 0..31 (with a mouse, the column within 0..36);
//   - the pointer is never more shown than hidden;
//   - both drawing colours and every pixel are colours 0..15.
// After the run, every file the program did not write is byte for byte as
// seeded, and every file it wrote is a 766-byte icon that decodes as Loaded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/session_events.h"

struct SessionResult {
    std::vector<std::string> faults; // empty when every invariant held
    std::vector<std::string> written; // the files the program created or changed
    long polls = 0;
    std::size_t commands_left = 0; // script steps not yet carried out when the run ended
};

SessionResult run_session(const SessionPlan& plan);

// The faults, one a line, with the plan's set-up and the script's last lines.
std::string describe_faults(const SessionPlan& plan, const SessionResult& result);
