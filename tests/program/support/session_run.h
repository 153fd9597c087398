#pragma once
// One scripted run of the program for tests that look at a single outcome:
// the program-wide state reset, the file layer's faults set, the program run
// in the current directory from start-up until the script runs out or the
// user quits. The screen is left as the program left it.
#include <string>

#include "platform/dos_files/file_faults.h"

using namespace pixolant;

struct ScriptedRun {
    std::string start_name; // FileName at start-up, as from the command line
    std::string script;     // for the headless host
    bool with_mouse = false;
    FileFaults faults = no_file_faults();

    static FileFaults no_file_faults();
};

// Returns the headless host's complaint about the script, or empty.
std::string run_scripted(const ScriptedRun& run);
