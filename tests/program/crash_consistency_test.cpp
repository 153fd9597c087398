// The real program killed (SIGKILL) at random moments while it saves again and
// again: the target is always the old file or the new one, byte for byte, and
// the next save that completes leaves no temporary file behind. A few dozen
// kills here; PIXOLANT_CRASH_KILLS=N runs N and prints the figures.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "document/icon.h"
#include "support/icon_scratch.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

using namespace program_test;

namespace {

// The two pictures differ only in pixel (0, 0), so loading the old file and painting that one cell
// must give exactly the new file.
IconImage picture(bool painted) {
    IconImage image{};
    image.pixels[pixel_index(31, 31)] = 12; // color1 after loading
    if (painted) image.pixels[pixel_index(0, 0)] = 12;
    return image;
}

// Unset, zero, negative or non-numeric values all give 40, since atoi returns 0 for text that does
// not start with a number.
int kills_wanted() {
    const char* figure = std::getenv("PIXOLANT_CRASH_KILLS");
    return figure != nullptr && std::atoi(figure) > 0 ? std::atoi(figure) : 40;
}

// Matches by prefix, so a temporary counts whatever follows ".tmp" in its name.
std::vector<std::string> leftovers(const ScratchDirectory& folder) {
    std::vector<std::string> found;
    for (const std::string& name : folder.entries())
        if (name.starts_with(".T.ICO.tmp")) found.push_back(name);
    return found;
}

TEST(CrashConsistency, AKilledSaveLeavesTheOldOrTheNewFileAndNoLeftoverAfterTheNext) {
    ScratchDirectory folder;
    const std::string old_bytes = encoded_icon(picture(false));
    const std::string new_bytes = encoded_icon(picture(true));
    // SPACE changes the picture once; the 200 saves after it keep the program writing, so that a
    // kill can land inside a save.
    std::string saves = "key SPACE\n";
    for (int i = 0; i < 200; ++i) saves += "key F3\n";
    folder.write("saves.txt", saves);
    const std::vector<std::string> args = {"--headless", "--no-mouse", "--script", "saves.txt",
                                           "T.ICO"};

    std::mt19937 random(20260101);
    // A kill near 0 comes before anything is saved and leaves the old file, which is a valid
    // result too.
    std::uniform_int_distribution<int> delay_us(0, 40000); // start-up, load and the first saves
    const int kills = kills_wanted();
    int old_count = 0, new_count = 0, left_behind = 0;
    for (int i = 0; i < kills; ++i) {
        // Without this reset the old bytes could not be seen again once a save had completed.
        // Temporaries from earlier rounds are not removed.
        folder.write("T.ICO", old_bytes);
        const pid_t pid =
            start_program(folder.path(), args, {"/dev/null", "/dev/null", "/dev/null"});
        // Must hold before the kill below: kill() with 0 or -1 would signal a whole group of
        // processes, the test included, instead of one child.
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(pid, SIGKILL);
        // Waits until the child is really gone, so nothing can still change the folder while it is
        // read, and no zombie stays behind.
        waitpid(pid, nullptr, 0);
        const std::string target = folder.read("T.ICO");
        ASSERT_TRUE(target == old_bytes || target == new_bytes) << "kill " << i;
        (target == old_bytes ? old_count : new_count) += 1;
        // A sum over the rounds: a temporary that outlasts several kills is counted after each of
        // them.
        left_behind += static_cast<int>(leftovers(folder).size());
    }
    // The last kill may have left either file; the result is the same from both, as the new one
    // already has colour 12 at (0, 0).
    folder.write("save.txt", "key SPACE\nkey F3\nkey ESC\ntype q\n");
    const auto run =
        run_plain(folder.path(), {"--headless", "--no-mouse", "--script", "save.txt", "T.ICO"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("T.ICO"), new_bytes);
    EXPECT_EQ(leftovers(folder), std::vector<std::string>{});
    if (std::getenv("PIXOLANT_CRASH_KILLS") != nullptr)
        std::cout << kills << " kills: target old " << old_count << ", new " << new_count
                  << "; temporary files seen after the kills " << left_behind
                  << "; after one more save " << leftovers(folder).size() << "\n";
}

// A batch killed again and again: every output there is whole, and one more
// run leaves no temporary file in the output directory, whatever the kills left.
TEST(CrashConsistency, AKilledBatchLeavesWholeOutputsAndTheNextRunNoTemporary) {
    ScratchDirectory folder;
    folder.make_subdirectory("icons");
    folder.make_subdirectory("out");
    folder.make_subdirectory("reference");
    std::string list;
    for (int i = 0; i < 2000; ++i) {
        IconImage image{};
        // One coloured pixel an icon, never colour 0, and no two icons alike: icon 1000 has pixel
        // 1000 in colour 11, while icons 0 and 1024 share pixel 0 but have colours 1 and 5. An
        // output written under the wrong name would therefore show.
        image.pixels[static_cast<std::size_t>(i % icon_pixels)] = static_cast<std::uint8_t>(1 + i % 15);
        const std::string name = "icons/i" + std::to_string(i) + ".ico";
        folder.write(name, encoded_icon(image));
        list += name + "\n";
    }
    folder.write("list.txt", list);
    // An uninterrupted run over the same list gives the bytes that each output is compared with
    // later.
    const auto reference =
        run_plain(folder.path(), {"--export-png", "--output-dir", "reference", "--files-from", "list.txt"});
    ASSERT_EQ(reference.status, 0) << reference.err;

    // The output directory is not emptied between rounds, so later runs meet outputs that are
    // already there; hence --force.
    const std::vector<std::string> args = {"--export-png", "--force", "--output-dir", "out",
                                           "--files-from", "list.txt"};
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delay_us(2000, 120000);
    // A fifth of the kills, but at least 4: the default 40 gives 8, and 10 gives 4 rather than 2.
    const int kills = std::max(4, kills_wanted() / 5);
    int left_behind = 0;
    for (int i = 0; i < kills; ++i) {
        const pid_t pid = start_program(folder.path(), args, {"/dev/null", "/dev/null", "/dev/null"});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        // Only outputs that exist are compared, since a killed batch may stop before the rest.
        // Names with a leading dot count as temporaries, and their contents may be incomplete.
        for (const std::string& name : host_entries(folder.file("out"))) {
            if (name.starts_with(".")) {
                ++left_behind;
                continue;
            }
            ASSERT_EQ(read_host_file(folder.file("out/" + name)), read_host_file(folder.file("reference/" + name)))
                << "kill " << i << ": " << name;
        }
    }
    const auto run = run_plain(folder.path(), args);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> hidden;
    for (const std::string& name : host_entries(folder.file("out")))
        if (name.starts_with(".")) hidden.push_back(name);
    EXPECT_EQ(hidden, std::vector<std::string>{});
    // The same names as in the reference run: no output is missing and nothing extra remains.
    EXPECT_EQ(host_entries(folder.file("out")), host_entries(folder.file("reference")));
    if (std::getenv("PIXOLANT_CRASH_KILLS") != nullptr)
        std::cout << kills << " kills of a 2,000-file batch: temporary files seen after the kills " << left_behind
                  << "; after one more run " << hidden.size() << "\n";
}

} // namespace
