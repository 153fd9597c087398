/*
 * Runs the program's main flow once against a scripted headless host. Program state, test document
 * and file faults are set before the start; afterwards the null host and the default faults are
 * put back, while document and display keep their final state for the caller to inspect.
 */
#include "support/session_run.h"

#include <cstring>

#include "app/mode_loop.h"
#include "app/program_state.h"
#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/hosts/headless_host.h"
#include "platform/devices/host.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "support/script_text.h"
#include "support/test_document.h"

using namespace pixolant;

// Resets the shared file_faults as a side effect, then returns a copy.
FileFaults ScriptedRun::no_file_faults() {
    reset_file_faults();
    return file_faults;
}

std::string run_scripted(const ScriptedRun& run) {
    reset_program_state(run.with_mouse);
    reset_test_document();
    file_faults = run.faults;
    std::strncpy(editor.FileName, run.start_name.c_str(), sizeof editor.FileName - 1);
    HeadlessHost headless;
    std::string error;
    if (!load_script(headless, run.script, error)) return error;
    set_host(headless);
    try {
        run_main_flow(test_document(), nullptr);
    } catch (const RunEnded&) {
    }
    // headless is a local, so the host is switched before it is destroyed.
    set_host(null_host());
    reset_file_faults();
    return {};
}
