// The command-line tools and headless runs load no display library: SDL and
// the X11, Wayland, D-Bus and sound libraries behind it come in with the
// window module alone, when a window is asked for. The dynamic loader's own
// record of every file it maps (LD_DEBUG=files) is the proof, dlopen included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/document_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using program_test::ProgramRun;

const char* const display_libraries[] = {"libSDL2",   "libX11",   "libxcb",  "libwayland",
                                         "libdbus",   "libasound", "libpulse", "libxkbcommon",
                                         "libdecor",  "libXext",  "libXcursor", "pixolant-window"};

struct LightRun {
    const char* name;
    std::vector<std::string> args;
    const char* script; // a headless run's script, or nullptr
};

class TracedRun : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto file = icon_test::compose_icon_file(icon_test::known_palettes[3].rgb,
                                                       icon_test::all_indices_pattern(), 0);
        folder.write("a.ico", std::string(file.begin(), file.end()));
        folder.make_subdirectory("png");
        ASSERT_EQ(program_test::run_plain(folder.path(), {"--export-png", "--output-dir", "png", "a.ico"}).status, 0)
            << "the PNG the import reads";
    }

    // The run with the loader's record; the name of every file it loaded,
    // without its folder.
    std::vector<std::string> traced(const std::vector<std::string>& args, const char* script, bool no_display,
                       ProgramRun& run) {
        const std::string record = logs.file("loaded");
        setenv("LD_DEBUG", "files", 1);
        setenv("LD_DEBUG_OUTPUT", record.c_str(), 1);
        run = script ? program_test::run_headless(folder.path(), args, script)
                     : program_test::run_plain(folder.path(), args, no_display);
        unsetenv("LD_DEBUG");
        unsetenv("LD_DEBUG_OUTPUT");
        std::vector<std::string> loaded;
        for (const auto& name : logs.entries()) { // loaded.PID
            const std::string text = logs.read(name);
            for (std::size_t at = text.find("file="); at != std::string::npos; at = text.find("file=", at)) {
                at += 5;
                std::string path = text.substr(at, text.find_first_of(" \n", at) - at);
                loaded.push_back(path.substr(path.rfind('/') + 1));
            }
        }
        return loaded;
    }

    static bool loads(const std::vector<std::string>& loaded, const std::string& library) {
        for (const auto& name : loaded)
            if (name.starts_with(library)) return true;
        return false;
    }

    ScratchDirectory folder;
    ScratchDirectory logs;
};

class LibrariesLoaded : public TracedRun, public ::testing::WithParamInterface<LightRun> {};

TEST_P(LibrariesLoaded, NoDisplayLibrary) {
    ProgramRun run;
    const auto loaded = traced(GetParam().args, GetParam().script, false, run);
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(loads(loaded, "libc.so.6")) << "no record of the loader";
    for (const char* library : display_libraries) EXPECT_FALSE(loads(loaded, library)) << library;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LibrariesLoaded,
    ::testing::Values(LightRun{"Version", {"--version"}, nullptr}, LightRun{"Help", {"--help"}, nullptr},
                      LightRun{"Check", {"--check", "a.ico"}, nullptr},
                      LightRun{"Export", {"--export-png", "--force", "a.ico"}, nullptr},
                      LightRun{"Import", {"--import-png", "--output-dir", ".", "--force", "png/a.png"}, nullptr},
                      LightRun{"Headless", {"--no-mouse", "a.ico"}, "key F3\nkey ESC\ntype q\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The control: asked for a window, the program loads its module and SDL
// with it, even where no display lets one open, so the record above does see
// what dlopen brings in.
TEST_F(TracedRun, AWindowAskedForLoadsTheModuleAndSdl) {
    ProgramRun run;
    const auto loaded = traced({}, nullptr, true, run);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(loads(loaded, "pixolant-window.so")) << run.err;
    EXPECT_TRUE(loads(loaded, "libSDL2")) << run.err;
}

} // namespace
