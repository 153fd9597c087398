/*
 * Exercises reading and saving against real files in a scratch directory, with failures switched
 * on through the shared file_faults. The fixture clears those faults around each test, and its
 * helpers read a file byte by byte or save it in the order open, write_block, close_file. The save
 * tests expect the old contents to stay readable until close_file puts the new ones in place, and
 * a failed save to leave the target as it was. Two parameterised fixtures repeat the save under
 * each listed fault and with named and unnamed temporary files.
 */
#include "platform/dos_files/file_faults.h"
#include "platform/dos_files/files.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pixolant;

namespace {

class FileIo : public testing::Test {
  protected:
    // file_faults outlives the fixture object, so it is reset on both sides of a test: a fault
    // left on would make the next test fail for no reason of its own.
    void SetUp() override { reset_file_faults(); }
    void TearDown() override { reset_file_faults(); }
    std::string path(const std::string& name) const { return scratch.file(name); }

    // Gives "(none)" when the open is refused, which an empty file's "" cannot be confused with.
    // The default limit is 16 MiB, so a reader that never reports the end still stops.
    std::string read_all(const std::string& name, std::size_t limit = 1u << 24) {
        const FileHandle file = open_for_reading(path(name).c_str());
        if (file == no_file) return "(none)";
        std::string bytes;
        // The size is tested before the read, so a limit of 767 makes exactly 767 calls to
        // read_byte and leaves the rest of the file unread. A negative result ends the loop, while
        // a zero byte is data.
        for (int byte; bytes.size() < limit && (byte = read_byte(file)) >= 0;)
            bytes += static_cast<char>(byte);
        EXPECT_TRUE(close_file(file));
        return bytes;
    }

    // Writes the bytes as the save does: open, one block, close.
    bool save(const std::string& name, const std::string& bytes) {
        const FileHandle file = open_for_writing(path(name).c_str());
        if (file == no_file) return false;
        const std::size_t written =
            write_block(file, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // Closes after a short write too, since otherwise the handle would stay taken. The save
        // counts as done only if the whole block was accepted and the close reported no failure,
        // because errors may first show there.
        const bool closed = close_file(file);
        return written == bytes.size() && closed;
    }

    // Each test has a fixture object of its own and so a directory of its own, which is why tests
    // can compare entries() with a complete list of names.
    ScratchDirectory scratch;
};

TEST_F(FileIo, ReadsEveryByteThenReportsTheEnd) {
    // The length 5 is given because the text holds a zero byte, where a plain C string would end.
    // Byte 0xFF must come back as 255, not as the -1 that marks the end.
    write_host_file(path("a.bin"), std::string("ab\0\xff\x80", 5));
    const FileHandle file = open_for_reading(path("a.bin").c_str());
    ASSERT_NE(file, no_file);
    for (int expected : {int{'a'}, int{'b'}, 0, 255, 128}) EXPECT_EQ(read_byte(file), expected);
    EXPECT_EQ(read_byte(file), -1);
    // The end is reported again on each further call, and the closed handle below answers with -1
    // as well.
    EXPECT_EQ(read_byte(file), -1);
    EXPECT_TRUE(close_file(file));
    EXPECT_EQ(read_byte(file), -1);
}

TEST_F(FileIo, ReadsTheStartOfALargeFileAndHandlesAreReused) {
    std::string big(1 << 20, 0);
    // i * 7 alone repeats its low byte every 256 places. The i / 251 term shifts it: byte 0 is 0,
    // but byte 256 is 1792 + 1, whose low byte is 1. A block read twice or skipped therefore
    // shows.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
    write_host_file(path("big.ico"), big);
    // Each round closes the file after 767 bytes of 1 MiB. Fifty rounds are more than there are
    // handles, so the loop passes only if an early close gives its handle back.
    for (int round = 0; round < 50; ++round)
        ASSERT_EQ(read_all("big.ico", 767), big.substr(0, 767));
    EXPECT_EQ(read_all("big.ico"), big);
}

TEST_F(FileIo, RefusesToReadWhatIsNoPlainFile) {
    ASSERT_EQ(mkdir(path("dir.ico").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(path("fifo.ico").c_str(), 0644), 0); // opening must not wait for a writer
    ASSERT_EQ(symlink("nowhere.ico", path("broken.ico").c_str()), 0);
    for (const char* name : {"dir.ico", "fifo.ico", "broken.ico", "missing.ico", ""})
        EXPECT_EQ(open_for_reading(path(name).c_str()), no_file) << name;
    // The device exists and can be opened by anyone, so this refusal has to come from a look at
    // the kind of file and not from a failed open.
    EXPECT_EQ(open_for_reading("/dev/null"), no_file);
}

TEST_F(FileIo, RefusesAnUnreadableFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    write_host_file(path("locked.ico"), "x");
    chmod(path("locked.ico").c_str(), 0);
    EXPECT_EQ(open_for_reading(path("locked.ico").c_str()), no_file);
}

TEST_F(FileIo, ReadsThroughASymlinkToAPlainFile) {
    write_host_file(path("real.ico"), "data");
    // The target is a relative name, which the system resolves from the directory that holds the
    // link, not from the working directory of the test.
    ASSERT_EQ(symlink("real.ico", path("link.ico").c_str()), 0);
    EXPECT_EQ(read_all("link.ico"), "data");
}

TEST_F(FileIo, ReadFailureAfterTheLimitIsReportedOnClose) {
    write_host_file(path("a.ico"), std::string(100, 'z'));
    // Ten reads succeed and the eleventh fails, although 90 bytes are left.
    file_faults.read_limit = 10;
    const FileHandle file = open_for_reading(path("a.ico").c_str());
    ASSERT_NE(file, no_file);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(read_byte(file), 'z');
    // -1 means the end as well as an error, so a caller learns that the data was cut short only
    // from the result of close_file.
    EXPECT_EQ(read_byte(file), -1);
    EXPECT_FALSE(close_file(file));
}

TEST_F(FileIo, SavingReplacesTheFileOnlyWhenClosedAndKeepsItsPermissions) {
    write_host_file(path("icon.ico"), "old contents");
    // The mode is set by hand so that the check for 0640 after the save shows it was taken over
    // from the old file.
    chmod(path("icon.ico").c_str(), 0640);
    const FileHandle file = open_for_writing(path("icon.ico").c_str());
    ASSERT_NE(file, no_file);
    // Byte 0x1A is the old DOS mark for the end of a text file. Here it is plain data, and all 766
    // bytes must be stored unchanged.
    const std::string bytes(766, '\x1a');
    EXPECT_EQ(write_block(file, reinterpret_cast<const std::uint8_t*>(bytes.data()), 766), 766u);
    // The block has been accepted by now, yet whoever opens the target must still find the old
    // bytes; only close_file makes the change visible.
    EXPECT_EQ(read_host_file(path("icon.ico")), "old contents");
    ASSERT_TRUE(close_file(file));
    EXPECT_EQ(read_host_file(path("icon.ico")), bytes);
    EXPECT_EQ(host_mode(path("icon.ico")), 0640u);
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"icon.ico"});
}

TEST_F(FileIo, SavingKeepsTheOwnerOfTheReplacedFile) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
    write_host_file(path("icon.ico"), "old");
    // Owner and group differ from each other, so mixing them up would show, and the owner differs
    // from the 0 that a file made by root starts with.
    ASSERT_EQ(chown(path("icon.ico").c_str(), 1234, 2345), 0);
    ASSERT_TRUE(save("icon.ico", "new"));
    struct stat status {};
    ASSERT_EQ(stat(path("icon.ico").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 1234u);
    EXPECT_EQ(status.st_gid, 2345u);
}

TEST_F(FileIo, AReadOnlyFileIsNotReplaced) {
    write_host_file(path("locked.ico"), "kept");
    // Replacing a file by a rename needs write permission on the directory only, so the system
    // would let the save through. open_for_writing has to look at the file itself, and as the test
    // is not skipped for root, the refusal is expected there too.
    chmod(path("locked.ico").c_str(), 0444);
    EXPECT_EQ(open_for_writing(path("locked.ico").c_str()), no_file);
    EXPECT_EQ(read_host_file(path("locked.ico")), "kept");
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"locked.ico"});
}

TEST_F(FileIo, ANewFileGetsTheUsualPermissions) {
    // The mask belongs to the whole process, so it is put back before the first assertion that
    // could leave the test. A mask of 027 takes 0666 down to the 0640 expected below.
    const mode_t old_mask = umask(027);
    const bool saved = save("new.ico", "fresh");
    umask(old_mask);
    ASSERT_TRUE(saved);
    EXPECT_EQ(read_host_file(path("new.ico")), "fresh");
    EXPECT_EQ(host_mode(path("new.ico")), 0640u);
}

TEST_F(FileIo, SavingThroughASymlinkReplacesTheFileItNames) {
    write_host_file(path("real.ico"), "old");
    ASSERT_EQ(symlink("real.ico", path("link.ico").c_str()), 0);
    ASSERT_TRUE(save("link.ico", "new"));
    EXPECT_EQ(read_host_file(path("real.ico")), "new");
    struct stat status {};
    // lstat looks at the link itself. stat would follow it and report a plain file whether or not
    // the link had survived the save.
    ASSERT_EQ(lstat(path("link.ico").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(scratch.entries(), (std::vector<std::string>{"link.ico", "real.ico"}));
}

// What a read or a write took for the file is what a later look at the path
// finds, through a link too; nothing at all, or a dangling link, is told apart.
TEST_F(FileIo, IdentitiesOfReadsAndWritesMatchTheFileFoundLater) {
    write_host_file(path("real.ico"), "old");
    ASSERT_EQ(symlink("real.ico", path("link.ico").c_str()), 0);
    for (const char* name : {"real.ico", "link.ico"}) {
        SCOPED_TRACE(name);
        const FileHandle reading = open_host_for_reading(path(name));
        // The identity is asked for while the handle is still open; after close_file only the path
        // is left to ask, which is what the next comparison does.
        const HostFileIdentity as_read = identity_of(reading);
        EXPECT_TRUE(close_file(reading));
        EXPECT_EQ(as_read, identity_at(path(name)));
        EXPECT_EQ(as_read.through_link, std::string(name) == "link.ico");
        EXPECT_EQ(as_read.size, 3u);

        // The identity from the read goes into the open, which lets a write through "link.ico"
        // reach the same file that was read through it.
        const FileHandle writing = open_host_for_writing(path(name), as_read);
        ASSERT_NE(writing, no_file);
        ASSERT_EQ(write_block(writing, reinterpret_cast<const std::uint8_t*>("newer"), 5), 5u);
        // Taken after the five bytes are written but before the close, this must equal what the
        // path shows afterwards. The file being written is thus the very one that ends up at the
        // target, not a copy of it.
        const HostFileIdentity written = identity_of(writing);
        ASSERT_TRUE(close_file(writing));
        EXPECT_EQ(written, identity_at(path(name)));
        EXPECT_NE(written, as_read);
        EXPECT_EQ(read_host_file(path("real.ico")), "newer");
        // Puts three bytes back so that the round for the link starts from the same contents and
        // the size check of 3 holds again.
        write_host_file(path("real.ico"), "old");
    }
    EXPECT_FALSE(identity_at(path("none.ico")).present);
    ASSERT_EQ(symlink("none.ico", path("dangling.ico").c_str()), 0);
    const HostFileIdentity dangling = identity_at(path("dangling.ico"));
    // A dangling link counts as present because the link itself is there, but it is not plain, as
    // there is no file behind it.
    EXPECT_TRUE(dangling.present && dangling.through_link && !dangling.plain);
}

// A link found where a plain file was read is replaced itself, never written
// through; so is one that leads elsewhere than the file read through it.
TEST_F(FileIo, AWriteFollowsOnlyTheLinkTheFileWasReadThrough) {
    write_host_file(path("loaded.ico"), "old");
    write_host_file(path("other.ico"), "other");
    const FileHandle reading = open_host_for_reading(path("loaded.ico"));
    // Serves both rounds as a record of what was read: a plain file, reached without a link.
    const HostFileIdentity as_read = identity_of(reading);
    EXPECT_TRUE(close_file(reading));
    for (const char* planted_at : {"loaded.ico", "moved.ico"}) {
        SCOPED_TRACE(planted_at);
        // In the second round there is nothing at "moved.ico" yet, so the failure of this call is
        // expected and its result is not looked at.
        std::remove(path(planted_at).c_str());
        ASSERT_EQ(symlink("other.ico", path(planted_at).c_str()), 0);
        // The second time: read through a link that now leads elsewhere.
        HostFileIdentity through = as_read;
        // Round one keeps this false: a plain file was read, and a link now stands in its place.
        // Round two claims a link was used, but the one at the path leads to "other.ico", which is
        // not the file recorded in as_read. Both times the link must not be followed.
        through.through_link = std::string(planted_at) == "moved.ico";
        const FileHandle writing = open_host_for_writing(path(planted_at), through);
        ASSERT_NE(writing, no_file);
        ASSERT_EQ(write_block(writing, reinterpret_cast<const std::uint8_t*>("new"), 3), 3u);
        ASSERT_TRUE(close_file(writing));
        EXPECT_EQ(read_host_file(path("other.ico")), "other");
        struct stat status {};
        // Looked at without following links, the path must now hold a plain file, so the link
        // itself was replaced and "other.ico" was left alone.
        ASSERT_EQ(lstat(path(planted_at).c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(read_host_file(path(planted_at)), "new");
    }
}

TEST_F(FileIo, RefusesToWriteOverWhatIsNoPlainFile) {
    ASSERT_EQ(mkdir(path("dir.ico").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(path("fifo.ico").c_str(), 0644), 0);
    ASSERT_EQ(symlink("nowhere.ico", path("broken.ico").c_str()), 0);
    // Wildcards are legal in file names here, yet "*.ICO" and "A?.ICO" are refused, so a search
    // pattern never becomes a file. "missing/new.ico" fails for want of its directory.
    for (const char* name : {"dir.ico", "fifo.ico", "broken.ico", "missing/new.ico", "dir.ico/",
                             "*.ICO", "A?.ICO", ""})
        EXPECT_EQ(open_for_writing(path(name).c_str()), no_file) << name;
    // The part after "C:" names a place where a file could be made, so it is the drive letter that
    // causes the refusal.
    EXPECT_EQ(open_for_writing(("C:" + path("c.ico")).c_str()), no_file);
    // None of the nine refused opens may leave anything behind, neither a temporary file nor the
    // "nowhere.ico" that the broken link points to.
    EXPECT_EQ(scratch.entries(), (std::vector<std::string>{"broken.ico", "dir.ico", "fifo.ico"}));
}

// One way to make a save fail. The text in what becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores. inject is a plain function pointer, so the
// lambdas given for it cannot capture anything.
struct Fault {
    const char* what;
    void (*inject)();
};

class FileFault : public FileIo, public testing::WithParamInterface<Fault> {};

TEST_P(FileFault, LeavesTheOldFileByteForByteAndNoTemporaryFile) {
    const std::string old_bytes("old\0icon", 8);
    write_host_file(path("icon.ico"), old_bytes);
    // Called in the test body because SetUp has just cleared all faults, and after the old file
    // has been written.
    GetParam().inject();
    for (int round = 0; round < 6; ++round) // more rounds than handles: none is lost
        EXPECT_FALSE(save("icon.ico", std::string(766, 'n')));
    EXPECT_EQ(read_host_file(path("icon.ico")), old_bytes);
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"icon.ico"});
    // With the fault gone, an ordinary save has to work at once, which shows that six failures
    // left no state behind that blocks the next one.
    reset_file_faults();
    EXPECT_TRUE(save("icon.ico", "new"));
}

// The two write limits are separate cases: 100 cuts the 766-byte block partway, while 0 lets no
// byte through at all.
INSTANTIATE_TEST_SUITE_P(
    Faults, FileFault,
    testing::Values(Fault{"open", [] { file_faults.open_write = true; }},
                    Fault{"full_disk", [] { file_faults.write_limit = 100; }},
                    Fault{"disk_already_full", [] { file_faults.write_limit = 0; }},
                    Fault{"flush", [] { file_faults.flush = true; }},
                    Fault{"rename", [] { file_faults.rename = true; }}),
    [](const testing::TestParamInfo<Fault>& fault) { return std::string(fault.param.what); });

TEST_F(FileIo, AShortWriteTellsHowMuchWasWrittenAndCanBeDiscarded) {
    write_host_file(path("icon.ico"), "old");
    // The limit counts over all blocks together: the first 300 bytes fit, the second block gets
    // the 200 that are left, and the third gets none.
    file_faults.write_limit = 500;
    const FileHandle file = open_for_writing(path("icon.ico").c_str());
    ASSERT_NE(file, no_file);
    const std::string bytes(766, 'n');
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(write_block(file, data, 300), 300u);
    EXPECT_EQ(write_block(file, data, 300), 200u);
    EXPECT_EQ(write_block(file, data, 300), 0u);
    // discard_file gives up the save: the handle is released and the target keeps its old
    // contents, where close_file would put the new ones in place.
    EXPECT_TRUE(discard_file(file));
    EXPECT_EQ(read_host_file(path("icon.ico")), "old");
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"icon.ico"});
}

TEST_F(FileIo, ATemporaryFileThatCannotBeRemovedIsReportedAndTheTargetKept) {
    write_host_file(path("icon.ico"), "old");
    file_faults.rename = true;
    // With the rename failing, the save has to clean up its temporary file, and that fails as
    // well. The two entries counted below are the target and this leftover.
    file_faults.remove = true;
    EXPECT_FALSE(save("icon.ico", "new"));
    EXPECT_EQ(read_host_file(path("icon.ico")), "old");
    EXPECT_EQ(scratch.entries().size(), 2u);

    // Only the rename works again. Removal still fails, and discard_file must say so instead of
    // reporting success.
    file_faults.rename = false;
    const FileHandle file = open_for_writing(path("icon.ico").c_str());
    ASSERT_NE(file, no_file);
    EXPECT_FALSE(discard_file(file));
    EXPECT_EQ(read_host_file(path("icon.ico")), "old");
}

TEST_F(FileIo, AnOpenFailureIsOnlyThatOpen) {
    write_host_file(path("icon.ico"), "old");
    file_faults.open_read = true;
    EXPECT_EQ(open_for_reading(path("icon.ico").c_str()), no_file);
    // The same path opens normally once the fault is cleared, so the failed open left nothing
    // behind that affects later ones.
    reset_file_faults();
    EXPECT_EQ(read_all("icon.ico"), "old");
}

// Saving with unnamed temporary files (where the file system has them) and
// with named ones, as elsewhere.
class TemporaryKind : public FileIo, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        // Must come first: it clears all faults, and would undo the choice of temporary file made
        // on the next line.
        FileIo::SetUp();
        file_faults.no_unnamed_temporary = !GetParam();
        if (GetParam() && !has_unnamed_files()) GTEST_SKIP() << "no O_TMPFILE here";
    }
    bool has_unnamed_files() const {
        // O_TMPFILE takes a directory and makes a file without a name in it, which vanishes when
        // the descriptor is closed. The probe therefore leaves no entry that a test would count.
        const int probe = open(scratch.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
        if (probe >= 0) close(probe);
        // An unnamed file can be given its name later by a link made through /proc/self/fd, so
        // that directory must be usable as well.
        return probe >= 0 && access("/proc/self/fd", X_OK) == 0;
    }
};

TEST_P(TemporaryKind, TheTemporaryFileHasANameOnlyWhereItMust) {
    write_host_file(path("icon.ico"), "old");
    const FileHandle file = open_for_writing(path("icon.ico").c_str());
    ASSERT_NE(file, no_file);
    // While the save is open, an unnamed temporary file leaves just the target to be listed; a
    // named one is listed beside it.
    EXPECT_EQ(scratch.entries().size(), GetParam() ? 1u : 2u);
    write_block(file, reinterpret_cast<const std::uint8_t*>("new"), 3);
    EXPECT_EQ(read_host_file(path("icon.ico")), "old");
    EXPECT_TRUE(close_file(file));
    EXPECT_EQ(read_host_file(path("icon.ico")), "new");
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"icon.ico"});
}

// Leftovers of saves that died go with the next save of their target; a file
// a running save still holds, or one of another pattern, stays.
TEST_P(TemporaryKind, TheNextSaveRemovesTheLeftoversOfItsTarget) {
    // Both names are the target's name with a dot in front and ".tmp" plus exactly six letters or
    // digits behind.
    const std::vector<std::string> gone = {".icon.ico.tmpAbC123", ".icon.ico.tmp000000"};
    // The first name fits the pattern and stays only because it is locked below. The others miss
    // it by one point each: two characters, seven characters, another target, no leading dot.
    const std::vector<std::string> kept = {".icon.ico.tmpHELD00", ".icon.ico.tmpAB",
                                           ".icon.ico.tmpAbC1234", ".other.ico.tmpAbC123",
                                           "icon.ico.tmpAbC123"};
    for (const auto& names : {gone, kept})
        for (const std::string& name : names) write_host_file(path(name), "left");
    // An flock lock belongs to the opened file, not to the process. The save opens the leftover
    // separately and so meets the lock just as if another program held it; it must stay until the
    // save is over.
    const int held = open(path(".icon.ico.tmpHELD00").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_TRUE(save("icon.ico", "new"));
    close(held);
    std::vector<std::string> expected = kept;
    expected.push_back("icon.ico");
    // entries() is compared as a sorted list, and the names that begin with a dot come before
    // "icon.ico".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(scratch.entries(), expected);
}

// Runs each TemporaryKind test twice; true asks for unnamed temporary files and is skipped where
// the system has none.
INSTANTIATE_TEST_SUITE_P(Saves, TemporaryKind, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& unnamed) {
                             return std::string(unnamed.param ? "unnamed" : "named");
                         });

} // namespace
