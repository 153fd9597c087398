// F3 writes the file the icon was loaded from, even when another file has
// come to sort before it (and would have taken its alias) or its name has been
// given up meanwhile: a save never lands in a file the user did not load.
// A loaded file gone from its place is a changed file: the save asks first.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/mode_loop.h"
#include "app/program_state.h"
#include "document/icon.h"
#include "document/icon_format.h"
#include "platform/devices/host.h"
#include "support/fed_script.h"
#include "support/icon_scratch.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"
#include "support/step_host.h"
#include "support/test_document.h"

using namespace pixolant;

namespace fs = std::filesystem;
namespace {

// Black with light red at the bottom right: after loading, color1 is light
// red, and SPACE paints the top-left cell with it.
IconImage loaded_picture() {
    IconImage picture{};
    picture.pixels[pixel_index(31, 31)] = 12;
    return picture;
}

IconImage painted_picture() {
    IconImage picture = loaded_picture();
    picture.pixels[pixel_index(0, 0)] = 12;
    return picture;
}

struct Meanwhile {
    const char* what;
    std::function<void(const ScratchDirectory&)> change;  // between the paint and F3
    std::vector<std::pair<const char*, IconImage>> after; // host file, what it holds then
    bool asks;                                            // " File changed. Replace?", answered Y
};

const Meanwhile meanwhile[] = {
    {"a copy that sorts first",
     [](const ScratchDirectory& d) {
         fs::copy_file(d.file("application.ico"), d.file("application-old.ico"));
     },
     {{"application.ico", painted_picture()}, {"application-old.ico", loaded_picture()}},
     false},
    {"the file gone and another taking its alias",
     [](const ScratchDirectory& d) {
         fs::rename(d.file("application.ico"), d.file(".hidden.ico"));
         write_icon_file(d, "application-new.ico", loaded_picture());
     },
     {{"application.ico", painted_picture()}, {"application-new.ico", loaded_picture()}},
     true},
};

std::string typed_session_end(const std::string& name) {
    return "type e\ntype " + name + "\nkey ENTER\nkey SPACE\n";
}

// F3, and Save As accepting the current name as the field offers it.
TEST(SaveTarget, SavingUnderTheLoadedNameWritesTheLoadedFileInProcess) {
    const std::vector<std::vector<KeyCode>> saves = {{function_key(f3_scan)},
                                                     {function_key(f4_scan), enter_key()}};
    for (const Meanwhile& m : meanwhile)
        for (const auto& save_keys : saves) {
            ScratchDirectory folder(ScratchUse::AsCurrentDirectory);
            write_icon_file(folder, "application.ico", loaded_picture());
            reset_program_state(false);
            reset_test_document();
            StepHost input;
            input.add(typed('e'));
            input.type("applic~1.ico");
            input.add({enter_key(), space_key(), then([&] { m.change(folder); })});
            input.add_keys(save_keys);
            if (m.asks) input.add(typed('y'));
            set_host(input);
            EXPECT_THROW(run_main_flow(test_document(), nullptr), RunEnded);
            set_host(null_host());
            for (const auto& [name, picture] : m.after)
                EXPECT_EQ(folder.read(name), encoded_icon(picture))
                    << m.what << ", " << save_keys.size() << " keys: " << name;
        }
}

TEST(SaveTarget, F3WritesTheLoadedFileEndToEnd) {
    for (const Meanwhile& m : meanwhile) {
        ScratchDirectory folder;
        write_icon_file(folder, "application.ico", loaded_picture());
        program_test::FedScript program(folder.path(), {"--no-mouse"});
        ASSERT_TRUE(program.send(typed_session_end("applic~1.ico") + "dump painted.json\n"));
        ASSERT_TRUE(program.wait_for(folder.file("painted.json")));
        m.change(folder);
        ASSERT_TRUE(program.send(std::string("key F3\n") + (m.asks ? "type y\n" : "") + "key ESC\ntype q\n"));
        EXPECT_EQ(program.finish(), 0) << program.error_output();
        for (const auto& [name, picture] : m.after)
            EXPECT_EQ(folder.read(name), encoded_icon(picture)) << m.what << ": " << name;
    }
}

} // namespace
