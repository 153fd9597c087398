// Faults of the file layer, injected at every point where loading or saving can
// fail, seen end to end through the program: an icon is loaded, painted and
// saved with F3 (or saved under a new name). A failure must leave every file
// on the disk byte for byte as it was and say so on the status line.
#include <gtest/gtest.h>

#include <string>

#include "document/icon.h"
#include "platform/dos_files/file_faults.h"
#include "support/screen_text.h"
#include "support/session_directory.h"
#include "support/session_run.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

struct FaultCase {
    const char* name;
    void (*inject)(FileFaults&);
    bool leaves_temporary_file; // the fault is in removing it
};

const FaultCase save_faults[] = {
    {"OpenForWriting", [](FileFaults& f) { f.open_write = true; }, false},
    {"DiskFullAtOnce", [](FileFaults& f) { f.write_limit = 0; }, false},
    {"DiskFullAfterOneByte", [](FileFaults& f) { f.write_limit = 1; }, false},
    {"DiskFullInThePicture", [](FileFaults& f) { f.write_limit = 400; }, false},
    {"DiskFullOneByteShort", [](FileFaults& f) { f.write_limit = 765; }, false},
    {"Flush", [](FileFaults& f) { f.flush = true; }, false},
    {"Rename", [](FileFaults& f) { f.rename = true; }, false},
    {"RemoveAfterShortWrite",
     [](FileFaults& f) {
         f.write_limit = 100;
         f.remove = true;
     },
     true},
};

class SaveFaults : public ::testing::TestWithParam<FaultCase> {
  protected:
    void SetUp() override {
        seed_session_files();
        before = snapshot_tree();
    }
    SessionDirectory directory_;
    TreeSnapshot before;
    TreeSnapshot after;

    // Runs the script under the fault: the status line says the save failed,
    // and every file is as before unless the fault leaves a temporary one.
    void run_failing_save(const char* start_name, const char* script) {
        ScriptedRun run{.start_name = start_name, .script = script};
        GetParam().inject(run.faults);
        ASSERT_EQ(run_scripted(run), "");

        EXPECT_TRUE(text_shows(25, 46, 12, " ERROR: not saved"));
        after = snapshot_tree();
        if (!GetParam().leaves_temporary_file) {
            EXPECT_EQ(after, before);
        }
    }
};

TEST_P(SaveFaults, KeepTheOldFileAndSaySo) {
    ASSERT_NO_FATAL_FAILURE(
        run_failing_save("ONE.ICO", "key SPACE\nkey RIGHT\nkey BKSP\nkey F3\n"));
    EXPECT_EQ(after.at("ONE.ICO"), before.at("ONE.ICO"));
}

TEST_P(SaveFaults, CreateNoFileUnderANewName) {
    ASSERT_NO_FATAL_FAILURE(
        run_failing_save("", "type C\nkey SPACE\nkey F3\ntype NEW\nkey ENTER\n"));
    EXPECT_EQ(after.count("NEW.ICO"), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, SaveFaults, ::testing::ValuesIn(save_faults),
                         [](const auto& test) { return std::string(test.param.name); });

class FileFaultEdges : public ::testing::Test {
  protected:
    void SetUp() override { seed_session_files(); }
    SessionDirectory directory_;
};

// The disk holds exactly the file: the save goes through.
TEST_F(FileFaultEdges, DiskWithRoomForTheWholeFileSaves) {
    ScriptedRun run{.start_name = "ONE.ICO", .script = "key SPACE\nkey F3\n"};
    run.faults.write_limit = 766;
    ASSERT_EQ(run_scripted(run), "");
    EXPECT_TRUE(text_shows(25, 46, 10, " file saved"));
    const std::string saved = read_host_file("ONE.ICO");
    ASSERT_EQ(saved.size(), 766u);
    EXPECT_NE(saved, session_icon_bytes(0, variant_a));
}

struct LoadFault {
    const char* name;
    void (*inject)(FileFaults&);
};

// A file that cannot be read through is never taken for an icon.
TEST_F(FileFaultEdges, FailedReadsLoadNothingAndChangeNothing) {
    const LoadFault faults[] = {
        {"open", [](FileFaults& f) { f.open_read = true; }},
        {"read at once", [](FileFaults& f) { f.read_limit = 0; }},
        {"read in the header", [](FileFaults& f) { f.read_limit = 40; }},
        {"read one byte short", [](FileFaults& f) { f.read_limit = 765; }},
    };
    const TreeSnapshot before = snapshot_tree();
    for (const LoadFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // The load fails and the start menu waits, the picture still black.
        ScriptedRun run{.start_name = "TWO.ICO", .script = ""};
        fault.inject(run.faults);
        ASSERT_EQ(run_scripted(run), "");
        EXPECT_TRUE(text_shows(25, 46, 12, " not found"));
        EXPECT_EQ(pixel_at(test_picture(), 31, 31), 0);
        EXPECT_EQ(snapshot_tree(), before);
    }
}

} // namespace
