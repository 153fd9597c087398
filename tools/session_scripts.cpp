// Writes a fixed set of whole sessions as headless runs of the real program,
// for tools/compare-behaviour: the seeded random sessions of the tests and the
// session fuzzer's seed inputs, each as a script and the command line that
// starts it, beside the icons of the scratch directory they run in. Each seed
// also gives a session of --lenient --transparency (the ink keys and Alt+N
// among its events, a file of several images among its start names) and the
// same session with --lenient alone, where the ink keys do nothing. All run
// among the same icons: those of the tests' transparency sessions (QUILT.ICO
// with mask bits, MULTI.ICO of several images), which the runs without the
// options read as ever (no mask; a file of several images refused).
//
//     session_scripts OUT SEEDS [CORPUS_DIR]
//
// OUT/icons/ gets the scratch directory's files; OUT/sessions/NAME.script the
// script, NAME.args the program's arguments (one a line) and NAME.events the
// number of events. File faults, disturbances and quit requests of a plan have
// no command-line form and are left out.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/session_directory.h"
#include "support/session_events.h"

using namespace pixolant;

namespace fs = std::filesystem;

namespace {

// The random session test's seeds, with bytes enough for all 1,200 events.
constexpr std::size_t bytes_per_session = 4800;
constexpr int events_per_session = 1200;
constexpr int events_per_corpus_session = 2000; // as the session fuzzer

void write_session(const fs::path& directory, const std::string& name, const SessionPlan& plan,
                   const char* options = "") {
    std::ofstream(directory / (name + ".script"), std::ios::binary) << plan.script;
    std::ofstream args(directory / (name + ".args"), std::ios::binary);
    args << options;
    if (!plan.with_mouse) args << "--no-mouse\n";
    if (!plan.display_works) args << "--adapter\nvga-no-mode16\n";
    if (!plan.start_name.empty()) args << "--\n" << plan.start_name << '\n';
    std::ofstream(directory / (name + ".events"), std::ios::binary) << plan.events << '\n';
}

// The scratch directory's seed files, made where the test support makes them.
void write_icons(const fs::path& icons) {
    const fs::path back = fs::current_path();
    fs::create_directories(icons);
    fs::current_path(icons);
    seed_session_files();
    seed_masked_session_file();
    fs::current_path(back);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fputs("usage: session_scripts OUT SEEDS [CORPUS_DIR]\n", stderr);
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    const long seeds = std::strtol(argv[2], nullptr, 10);
    const fs::path sessions = out / "sessions";
    fs::create_directories(sessions);
    write_icons(out / "icons");
    char name[32];
    for (long seed = 0; seed < seeds; ++seed) {
        const auto bytes = random_session_bytes(static_cast<std::uint32_t>(seed), bytes_per_session);
        std::snprintf(name, sizeof name, "seed%04ld", seed);
        write_session(sessions, name, plan_session(bytes.data(), bytes.size(), events_per_session));
        const SessionPlan inks = plan_session(bytes.data(), bytes.size(), events_per_session, true);
        write_session(sessions, std::string("lenient_transparency_") + name, inks, "--lenient\n--transparency\n");
        write_session(sessions, std::string("lenient_") + name, inks, "--lenient\n");
    }
    if (argc == 4) {
        for (const auto& entry : fs::directory_iterator(argv[3])) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            write_session(sessions, "corpus_" + entry.path().filename().string(),
                          plan_session(bytes.data(), bytes.size(), events_per_corpus_session));
        }
    }
    return 0;
}
