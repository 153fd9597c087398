// The real program killed (SIGKILL) at random moments while it saves again and
// again: the target is always the old file or the new one, byte for byte, and
// the next save that completes leaves no temporary file behind. A few dozen
// kills here; PIXOLANT_CRASH_KILLS=N runs N and prints the figures.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "document/icon.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace program_test;

namespace {

IconImage picture(bool painted) {
    IconImage image{};
    image.pixels[pixel_index(31, 31)] = 12; // color1 after loading
    if (painted) image.pixels[pixel_index(0, 0)] = 12;
    return image;
}

int kills_wanted() {
    const char* figure = std::getenv("PIXOLANT_CRASH_KILLS");
    return figure != nullptr && std::atoi(figure) > 0 ? std::atoi(figure) : 40;
}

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
    std::string saves = "key SPACE\n";
    for (int i = 0; i < 200; ++i) saves += "key F3\n";
    folder.write("saves.txt", saves);
    const std::vector<std::string> args = {"--headless", "--no-mouse", "--script", "saves.txt",
                                           "T.ICO"};

    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> delay_us(0, 40000); // start-up, load and the first saves
    const int kills = kills_wanted();
    int old_count = 0, new_count = 0, left_behind = 0;
    for (int i = 0; i < kills; ++i) {
        folder.write("T.ICO", old_bytes);
        const pid_t pid =
            start_program(folder.path(), args, {"/dev/null", "/dev/null", "/dev/null"});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const std::string target = folder.read("T.ICO");
        ASSERT_TRUE(target == old_bytes || target == new_bytes) << "kill " << i;
        (target == old_bytes ? old_count : new_count) += 1;
        left_behind += static_cast<int>(leftovers(folder).size());
    }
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

} // namespace
