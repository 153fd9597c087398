// The script is read as the run needs it, a line at a time, from a regular
// file, a FIFO or a terminal; anything else, an endless line or a bad line is
// a command-line error (status 2, one line on stderr), never a crash.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/fed_script.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;
using namespace program_test;

namespace {

TEST(ScriptFile, WhatIsNoScriptIsRefusedInOneLine) {
    ScratchDirectory folder;
    folder.make_subdirectory("folder");
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"folder", "pixolant: script 'folder' is a directory\n"},
        {"/dev/zero", "pixolant: script '/dev/zero' is no regular file, FIFO or terminal\n"},
        {"missing", "pixolant: cannot read script 'missing': No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const auto run = run_plain(folder.path(), {"--headless", "--script", c.script});
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
}

// The lines before a bad one are carried out; the end screenshot is not taken.
TEST(ScriptFile, ALineOverTheLimitEndsTheRunThere) {
    ScratchDirectory folder;
    folder.write("s.txt", "dump d.json\ntype " + std::string(1 << 20, 'a') + "\ntype q\n");
    const auto run =
        run_plain(folder.path(), {"--headless", "--script", "s.txt", "--screenshot", "end.png"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "pixolant: line 2: longer than 65536 bytes\n");
    EXPECT_TRUE(fs::exists(folder.file("d.json")));
    EXPECT_FALSE(fs::exists(folder.file("end.png")));
}

// An endless line of zero bytes: the program stops reading soon after the
// limit, however much more there is.
TEST(ScriptFile, AnEndlessStreamOfZerosIsRefusedAfterTheLimit) {
    ScratchDirectory folder;
    FedScript program(folder.path(), {});
    const std::string zeros(64 * 1024, '\0');
    std::size_t offered = 0;
    constexpr std::size_t plenty = std::size_t(256) << 20;
    while (offered < plenty && program.send(zeros)) offered += zeros.size();
    EXPECT_LT(offered, std::size_t(16) << 20);
    EXPECT_EQ(program.finish(), 2);
    EXPECT_EQ(program.error_output(), "pixolant: line 1: longer than 65536 bytes\n");
}

// Each line is carried out when it arrives, also in pieces and after pauses.
TEST(ScriptFile, AFifoFedSlowlyIsFollowedLineByLine) {
    ScratchDirectory folder;
    FedScript program(folder.path(), {"--no-mouse"});
    ASSERT_TRUE(program.send("# start\ndump one.json\n"));
    ASSERT_TRUE(program.wait_for(folder.file("one.json")));
    for (const char* piece : {"ty", "pe ", "c\n", "key SP", "ACE\ndump ", "two.json\n"}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(program.send(piece));
    }
    ASSERT_TRUE(program.wait_for(folder.file("two.json")));
    EXPECT_EQ(dump_field(folder.file("two.json"), "cursor_column"), "0");
    EXPECT_TRUE(program.send("key ESC\ntype q\n"));
    EXPECT_EQ(program.finish(), 0) << program.error_output();
}

} // namespace
