#pragma once
// Sessions of user input, decoded from a string of bytes so that a fuzzer's
// inputs and a seeded random generator drive the same choices: keys (letters,
// digits, names of the scratch directory's files, ESC, ENTER, F1..F12, the
// cursor and editing keys, undo, redo and the Ctrl and Alt tool keys, Y and N), pointer moves, button changes and clicks
// on the zones that mean something (grid, palette, help rows, the start menu
// strip, the browser's thumbnails and buttons).
//
// No event ever types a path separator: every name stays inside the current
// directory, so a session cannot write anywhere else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_files/file_faults.h"

using namespace pixolant;

struct SessionPlan {
    bool with_mouse;
    std::string start_name; // FileName at start-up, as the command line gives it
    FileFaults faults;      // in force for the whole session
    bool saves_fail;        // the faults make every save fail
    long disturb_every;     // polls between two disturbances of the screen; 0 for none
    long quit_every;        // polls between two quit requests (window closed); 0 for none
    bool display_works;     // false: an adapter without the 640 x 350 16-colour mode
    bool with_drops;        // files dropped on the window among the events
    std::string script;     // for the headless host (support/script_text.h)
    int events;
    bool transparency;      // --lenient --transparency, with the ink keys among the events
};

// The first byte chooses the mouse and the start name, the second the file
// faults (none in most sessions), the third how often something outside the
// program disturbs the screen or asks it to quit, and rarely a display it
// cannot use (in most sessions none of these); each event takes one to five more. Decoding stops at
// the end of the bytes or after `max_events`.
// With `transparency` the same bytes also choose Alt+9, Alt+0 and Alt+B, and
// the run has --lenient --transparency. With `with_drops` some events drop a
// file (or two at once) on the window; the same bytes without it give the
// same plan as ever.
SessionPlan plan_session(const std::uint8_t* bytes, std::size_t size, int max_events,
                         bool transparency = false, bool with_drops = false);

// The bytes of one reproducible random session.
std::vector<std::uint8_t> random_session_bytes(std::uint32_t seed, std::size_t count);
