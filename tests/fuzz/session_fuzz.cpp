// Whole sessions of the program from arbitrary bytes: keys, pointer moves,
// buttons and clicks, at most 2,000 events a run, in a scratch directory of
// icons; an input whose last byte is odd runs with --lenient --transparency. Any broken invariant (see support/session_harness.h) aborts; with
// PIXOLANT_SESSION_SCRIPT=FILE the failing session's script is written there,
// for `pixolant --headless --script FILE` in a copy of the scratch directory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/session_harness.h"

using namespace pixolant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool transparency = size > 0 && (data[size - 1] & 1u) != 0;
    const SessionPlan plan = plan_session(data, size, 2000, transparency);
    const SessionResult result = run_session(plan);
    if (!result.faults.empty()) {
        std::fputs(describe_faults(plan, result).c_str(), stderr);
        if (const char* path = std::getenv("PIXOLANT_SESSION_SCRIPT"))
            std::ofstream(path) << plan.script;
        std::abort();
    }
    return 0;
}
