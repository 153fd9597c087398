// What a headless run's screenshot or dump does to whatever its path names:
// a new file replaces a regular file or a link only when every byte is on
// disk; anything else there (a device, FIFO, socket, directory) is refused
// without being opened, so it neither blocks the run nor loses a byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/hosts/headless_host.h"
#include "platform/hosts/output_file.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace fs = std::filesystem;

namespace {

// The kind of entry at `path`, without following a link.
fs::file_type kind_of(const std::string& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type();
}

struct TargetCase {
    const char* name;
    // Makes the entry at `path`; false when this machine does not allow it.
    bool (*make)(const std::string& path);
    fs::file_type kind;
};

const TargetCase refused_targets[] = {
    {"DeviceNode",
     [](const std::string& path) { return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; },
     fs::file_type::character},
    {"Fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0666) == 0; }, fs::file_type::fifo},
    {"Directory", [](const std::string& path) { return mkdir(path.c_str(), 0777) == 0; },
     fs::file_type::directory},
    {"Socket",
     [](const std::string& path) {
         const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (listener < 0 || path.size() >= sizeof address.sun_path) return false;
         path.copy(address.sun_path, path.size());
         const bool bound = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         close(listener);
         return bound;
     },
     fs::file_type::socket},
};

class RefusedTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(RefusedTarget, IsNeverOpenedAndStaysAsItWas) {
    ScratchDirectory folder;
    const std::string target = folder.file("out");
    if (!GetParam().make(target)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    std::string why;
    EXPECT_FALSE(write_state_dump(target.c_str(), &why));
    EXPECT_EQ(why, "not a regular file");
    EXPECT_FALSE(write_screenshot(target.c_str(), &why));
    EXPECT_EQ(kind_of(target), GetParam().kind);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"out"}) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedTarget, ::testing::ValuesIn(refused_targets),
                         [](const auto& test) { return std::string(test.param.name); });

class OutputFile : public ::testing::Test {
  protected:
    void TearDown() override { output_faults = {false, false}; }
    ScratchDirectory folder;
};

// The disk filling up, or the rename failing: the old file keeps every byte.
TEST_F(OutputFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string target = folder.file("shot.png");
    write_host_file(target, "old picture");
    for (OutputFaults fault : {OutputFaults{true, false}, OutputFaults{false, true}}) {
        output_faults = fault;
        std::string why;
        EXPECT_FALSE(write_screenshot(target.c_str(), &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(read_host_file(target), "old picture");
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"shot.png"});
    }
    output_faults = {false, false};
    EXPECT_TRUE(write_screenshot(target.c_str()));
    EXPECT_EQ(read_host_file(target).substr(1, 3), "PNG");
}

TEST_F(OutputFile, AReplacedFileKeepsItsPermissions) {
    const std::string target = folder.file("state.json");
    write_host_file(target, "{}");
    chmod(target.c_str(), 0640);
    ASSERT_TRUE(write_state_dump(target.c_str()));
    EXPECT_EQ(host_mode(target), 0640u);
    EXPECT_NE(read_host_file(target), "{}");
}

// A link at the output path is replaced; the file it led to, wherever it is, is not touched.
TEST_F(OutputFile, ALinkIsReplacedNotFollowed) {
    const std::string elsewhere = folder.make_subdirectory("elsewhere");
    write_host_file(elsewhere + "/victim.txt", "precious");
    const std::string target = folder.file("state.json");
    fs::create_symlink("elsewhere/victim.txt", target);
    ASSERT_TRUE(write_state_dump(target.c_str()));
    EXPECT_EQ(kind_of(target), fs::file_type::regular);
    EXPECT_EQ(read_host_file(elsewhere + "/victim.txt"), "precious");
}

// As F3 refuses it, whoever runs the program, root too.
TEST_F(OutputFile, AReadOnlyFileIsRefusedAndKept) {
    const std::string target = folder.file("state.json");
    write_host_file(target, "{}");
    chmod(target.c_str(), 0444);
    std::string why;
    EXPECT_FALSE(write_state_dump(target.c_str(), &why));
    EXPECT_EQ(why, "read-only");
    EXPECT_FALSE(write_screenshot(target.c_str(), &why));
    EXPECT_EQ(read_host_file(target), "{}");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"state.json"});
}

// What killed dumps and screenshots left beside their target goes with the
// next write of it, as a save sweeps its own; a leftover still held by a
// running write, and another target's, stay.
TEST_F(OutputFile, KilledWritesLeftoversAreSweptByTheNextWrite) {
    for (const char* left : {".shot.png.tmpAb12Cd", ".shot.png.tmpZz99zz", ".shot.png.tmpHeld01",
                             ".other.png.tmpAb12Cd"})
        write_host_file(folder.file(left), "part");
    const int held = open(folder.file(".shot.png.tmpHeld01").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    ASSERT_TRUE(write_screenshot(folder.file("shot.png").c_str()));
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{".other.png.tmpAb12Cd", ".shot.png.tmpHeld01", "shot.png"}));
    close(held);
}

TEST_F(OutputFile, AMissingDirectorySaysSo) {
    std::string why;
    EXPECT_FALSE(write_state_dump(folder.file("no/such.json").c_str(), &why));
    EXPECT_EQ(why, "No such file or directory");
}

// A small file system of its own, mounted where the machine allows it (as
// root), filled to the last block but for the file that must survive.
class FullFileSystem {
  public:
    explicit FullFileSystem(const std::string& where) : where_(where) {
        mounted_ = mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted_) return;
        write_host_file(where + "/shot.png", "old picture");
        std::ofstream filler(where + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    ~FullFileSystem() {
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;
    bool mounted() const { return mounted_; }

  private:
    std::string where_;
    bool mounted_;
};

TEST(OutputTargets, AFullFileSystemKeepsTheOldFile) {
    ScratchDirectory folder;
    const std::string disk = folder.make_subdirectory("disk");
    FullFileSystem full(disk);
    if (!full.mounted()) GTEST_SKIP() << "no file system can be mounted here (errno " << errno << ")";
    const auto run = program_test::run_headless(folder.path(), {"--screenshot", "disk/shot.png"}, "type q\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "pixolant: cannot write " + folder.file("disk/shot.png") + ": No space left on device\n");
    EXPECT_EQ(read_host_file(disk + "/shot.png"), "old picture");
    EXPECT_EQ(host_entries(disk), (std::vector<std::string>{"filler", "shot.png"}));
}

// The whole program: a FIFO without a reader neither blocks the run nor is
// replaced; the run ends with status 2 and says why.
TEST(OutputTargets, AFifoIsRefusedWithStatusTwo) {
    ScratchDirectory folder;
    ASSERT_EQ(mkfifo(folder.file("f").c_str(), 0666), 0);
    ASSERT_EQ(mkdir(folder.file("d").c_str(), 0777), 0);
    const auto run = program_test::run_headless(folder.path(), {"--screenshot", "d"}, "dump f\ntype q\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "pixolant: line 1: cannot write f: not a regular file\n"
                       "pixolant: cannot write " + folder.file("d") + ": not a regular file\n");
    EXPECT_EQ(kind_of(folder.file("f")), fs::file_type::fifo);
    EXPECT_EQ(kind_of(folder.file("d")), fs::file_type::directory);
}

} // namespace
