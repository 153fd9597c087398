// Thousands of seeded random command lines (options, values, icon files,
// PNGs, scripts, lists of names, directories, devices) run against the real
// binary in a scratch
// directory: it always ends by itself with status 0, 1 or 2, never by a
// signal, and writes nothing but the outputs the command line or its script
// names (a conversion: files of the extension it writes, and no temporary). With PIXOLANT_ARGUMENT_FUZZ_REPORT set, each shard prints how many
// runs ended with each status.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "document/icon.h"
#include "document/icon_png.h"
#include "platform/png/png_bytes.h"
#include "support/icon_scratch.h"
#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace fs = std::filesystem;
using namespace program_test;

namespace {

// Each shard seeds its own generator and repeats one round: empty the work directory, fill it with
// known files, take a snapshot, run the program on random arguments, take another and compare. The
// argument pools name the files seed_files writes, and named_outputs and may_change work out from
// the same arguments which paths may differ. The snapshots cover the directory above work too, so
// that a write beside it shows.
constexpr int shard_count = 10;
// Ten shards of 300 make 3000 command lines. Adding to a pool or reordering it changes what every
// seed draws, so a failure repeats only with the same pools.
constexpr int runs_per_shard = 300;
// Has to stand before `files`, which is built from it when the program starts; globals of one
// source file are initialised in the order they are written.
const std::string long_directory = "a-directory-with-a-rather-long-name";

// What the scripts write, wherever the program stands.
const char* const script_outputs[] = {"N.ICO", "shot.png", "d.json"};

// Options that take a value appear bare and joined with "=". A bare one gets whatever argument is
// drawn next, or none at the end of the line.
const std::vector<std::string> options = {"--help",
                                          "--version",
                                          "--headless",
                                          "--no-mouse",
                                          "--aspect",
                                          "--fullscreen",
                                          "--scale",
                                          "--script",
                                          "--screenshot",
                                          "--adapter",
                                          "--",
                                          "-",
                                          "-x",
                                          "--bogus",
                                          "--headless=1",
                                          "--scale=3",
                                          "--script=saves.txt",
                                          "--adapter=ega",
                                          "--screenshot=out.png",
                                          "--check",
                                          "--lenient",
                                          "--export-png",
                                          "--import-png",
                                          "--output-dir",
                                          "--output-dir=DIR",
                                          "--force",
                                          "--files-from",
                                          "--files-from=list.txt",
                                          "--files-from=list0.txt",
                                          "--null",
                                          "--fit",
                                          "--dither",
                                          "--all-images",
                                          "--all-images=1",
                                          "--into",
                                          "--into=MULTI.ICO",
                                          "--into=A.ICO"};
// Among these are a name of 300 bytes, longer than common file systems allow, one that is not
// valid UTF-8, and a path into `sub`, which seed_files does not create.
const std::vector<std::string> values = {"0",
                                         "1",
                                         "16",
                                         "17",
                                         "-1",
                                         "x",
                                         "",
                                         "vga",
                                         "ega",
                                         "other",
                                         "vga-no-mode16",
                                         "cga",
                                         std::string(300, 'n'),
                                         "a name with blanks",
                                         "\xff\xfe.ico",
                                         "out.png",
                                         "sub/out.png"};
// Must keep step with seed_files, apart from names such as missing.ico that are meant not to
// exist. DIR.ICO is a directory in spite of its extension.
const std::vector<std::string> files = {"A.ICO",
                                        "MULTI.ICO",
                                        "a",
                                        "BAD.ICO",
                                        "SHORT.ICO",
                                        "DIR",
                                        "DIR.ICO",
                                        "DIR/",
                                        long_directory + "/X.ICO",
                                        long_directory + "/",
                                        "missing.ico",
                                        "NOTE.TXT",
                                        "saves.txt",
                                        "bad.txt",
                                        "empty.txt",
                                        "list.txt",
                                        "list0.txt",
                                        "PIC.PNG",
                                        "WIDE.PNG",
                                        "-"};
// /dev/zero never comes to an end when read, and /dev/full fails every write as a full disk would.
const std::vector<std::string> devices = {"/dev/null", "/dev/zero", "/dev/full"};

// Expects `work` to exist and be empty. The seeded icons and PNGs have upper-case extensions,
// which matters to may_change: a conversion is allowed ".ico" and ".png" in lower case only, so
// overwriting A.ICO or PIC.PNG counts as a failure unless the command line names it as an output.
void seed_files(const fs::path& work) {
    IconImage picture{};
    picture.pixels[pixel_index(31, 31)] = 12;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        write_host_file((work / name).string(), bytes);
    };
    for (const std::string& directory :
         {std::string("DIR"), std::string("DIR.ICO"), long_directory})
        fs::create_directory(work / directory);
    write("A.ICO", encoded_icon(picture));
    write(long_directory + "/X.ICO", encoded_icon(picture));
    write("BAD.ICO", std::string(766, 'x'));
    // Two 32 x 32 and a 16 x 16 16-colour image and an 8-bit one, for --all-images.
    const auto multi = icon_test::multi_icon_file({icon_test::bitmap_image(32, 4, 1), icon_test::bitmap_image(16, 4, 2),
                                                   icon_test::bitmap_image(32, 8, 3), icon_test::bitmap_image(32, 4, 4)});
    write("MULTI.ICO", std::string(multi.begin(), multi.end()));
    write("SHORT.ICO", std::string(765, 0));
    write("NOTE.TXT", "a note");
    // The files this script writes are the ones in script_outputs; one that writes another name
    // needs it added there, or the test reports the file.
    write("saves.txt", "dump d.json\nkey SPACE\nkey F4\nkey BKSP BKSP BKSP BKSP BKSP\n"
                       "type N\nkey ENTER\nscreenshot shot.png\nkey ESC\ntype y\ntype q\n");
    write("bad.txt", "key SPACE\nkey NOSUCH\n");
    write("empty.txt", "");
    // Mixes good names with an empty line, a directory, a missing file and a name of 5000
    // characters.
    write("list.txt", "A.ICO\nMULTI.ICO\nBAD.ICO\n\nDIR\nPIC.PNG\nWIDE.PNG\nmissing.ico\n" + std::string(5000, 'l') + "\n");
    // The length is given because a C string would end at the first NUL. The four names with their
    // NULs take 31 bytes and the 32nd is the literal's own terminator, so the list ends in an
    // empty name.
    write("list0.txt", std::string("A.ICO\0PIC.PNG\0WIDE.PNG\0DIR.ICO\0", 32));
    const std::string icon = encoded_icon(picture);
    const IconPngExport exported =
        export_icon_png(reinterpret_cast<const std::uint8_t*>(icon.data()), icon.size());
    write("PIC.PNG", std::string(exported.png.begin(), exported.png.end()));
    // A picture of another size, for --fit: the export's pixels as 64 x 16.
    const std::uint8_t indices[64 * 16] = {};
    // All indices are 0, so the picture is solid opaque red and no pixel uses the transparent
    // second entry.
    const PngColour palette[2] = {{0xFF, 0, 0, 0xFF}, {0, 0, 0, 0}};
    std::vector<std::uint8_t> wide;
    encode_indexed_png({64, 16, indices, palette, 2, nullptr}, wide);
    write("WIDE.PNG", std::string(wide.begin(), wide.end()));
}

// Two entries are equal when kind and contents are, so a file rewritten with the same bytes does
// not count as changed. The flag tells an empty file from a directory.
struct Entry {
    bool directory;
    std::string bytes;
    bool operator==(const Entry&) const = default;
};
using Tree = std::map<std::string, Entry>;

// Keys are paths relative to `root`, such as "work/A.ICO". Only regular files are read; anything
// else is kept with empty contents.
Tree snapshot(const fs::path& root) {
    Tree tree;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(item.path(), root).string();
        tree[name] = {item.is_directory(),
                      item.is_regular_file() ? read_host_file(item.path()) : ""};
    }
    return tree;
}

// Draws from `random` alone, so a shard's seed fixes all its command lines. Eight in ten start
// with --headless, then come none to five arguments: 40 in 100 are options, 20 values, 30 files
// and 10 devices. The list can be empty.
std::vector<std::string> random_arguments(std::mt19937& random) {
    auto pick = [&](const std::vector<std::string>& pool) {
        return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
    };
    std::vector<std::string> args;
    if (std::uniform_int_distribution<int>(0, 9)(random) < 8) args.push_back("--headless");
    const int count = std::uniform_int_distribution<int>(0, 5)(random);
    for (int i = 0; i < count; ++i) {
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
        case 1:
        case 2:
        case 3:
            args.push_back(pick(options));
            break;
        case 4:
        case 5:
            args.push_back(pick(values));
            break;
        case 6:
        case 7:
        case 8:
            args.push_back(pick(files));
            break;
        default:
            args.push_back(pick(devices));
            break;
        }
    }
    return args;
}

// Outputs the command line names: the value after --screenshot or --into, or in it;
// and for a conversion the extension of what it writes.
struct Named {
    std::vector<std::string> outputs;
    std::string converted; // ".png", ".ico" or empty
};

// Looks at each argument by itself and does not parse the line as the program would, so an --into
// standing after "--" or as another option's value counts as well. The last argument has no value
// after it, hence the bounds checks.
Named named_outputs(const std::vector<std::string>& args) {
    Named named;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--screenshot" && i + 1 < args.size()) named.outputs.push_back(args[i + 1]);
        // 13 is the length of "--screenshot=", so "--screenshot=out.png" gives "out.png"; 7 below
        // is that of "--into=".
        if (args[i].starts_with("--screenshot=")) named.outputs.push_back(args[i].substr(13));
        if (args[i] == "--into" && i + 1 < args.size()) named.outputs.push_back(args[i + 1]);
        if (args[i].starts_with("--into=")) named.outputs.push_back(args[i].substr(7));
        if (args[i] == "--export-png") named.converted = ".png";
        // Leaves an export already seen in place, while the line above overwrites an import, so
        // with both options ".png" wins in either order.
        if (args[i] == "--import-png" && named.converted.empty()) named.converted = ".ico";
    }
    return named;
}

// `path` is relative to the work directory. A conversion may write its extension in any directory,
// and a script output is matched by file name alone, whether or not a script was given, so
// DIR/shot.png passes. Named outputs are compared in normal form, which makes "./out.png" and
// "out.png" one without touching the disk.
bool may_change(const std::string& path, const Named& named) {
    if (!named.converted.empty() && path.ends_with(named.converted)) return true;
    for (const std::string& output : named.outputs)
        if (fs::path(path).lexically_normal() == fs::path(output).lexically_normal()) return true;
    const std::string name = fs::path(path).filename().string();
    for (const char* output : script_outputs)
        if (name == output) return true;
    return false;
}

// Status, or 128 + signal; -1 when it had to be stopped after 20 s.
int run_to_end(const fs::path& directory, const std::vector<std::string>& args) {
    const pid_t pid = start_program(directory, args, {"/dev/null", "/dev/null", "/dev/null", true});
    if (pid <= 0) return -2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Waits for the killed program to be gone, so that it leaves no zombie and writes
            // nothing while the caller takes its snapshot or empties the directory.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // A program ended by SIGSEGV, signal 11 on Linux, gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Each argument is cut to 40 characters, so the name of 300 does not flood the message; a longer
// one cannot be copied back from it whole.
std::string shown(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) line += " '" + arg.substr(0, 40) + "'";
    return line;
}

class ArgumentFuzz : public ::testing::TestWithParam<int> {};

TEST_P(ArgumentFuzz, EndsWithZeroOneOrTwoAndWritesOnlyWhatIsNamed) {
    ScratchDirectory base;
    const fs::path work = base.make_subdirectory("work");
    base.make_subdirectory("outside");
    // Shares its name with a seeded icon but lies outside the work directory, so a program that
    // strays there is caught by the comparison.
    base.write("outside/A.ICO", "beside");
    // Gives every shard a seed of its own: 1 for shard 0, 7920 for shard 1, 71272 for shard 9.
    std::mt19937 random(static_cast<std::uint32_t>(GetParam()) * 7919u + 1u);
    std::map<int, int> statuses;
    // Stops the shard at its first failing run, so the messages are about one command line.
    for (int run = 0; run < runs_per_shard && !HasFailure(); ++run) {
        // The last run may have overwritten the seeded files, so each starts from fresh ones. The
        // snapshot has to come after the seeding, or every seeded file would look like an output.
        fs::remove_all(work);
        fs::create_directory(work);
        seed_files(work);
        const Tree before = snapshot(base.path());
        const std::vector<std::string> args = random_arguments(random);
        const int status = run_to_end(work, args);
        ++statuses[status];
        EXPECT_TRUE(status >= 0 && status <= 2) << "status " << status << " for" << shown(args);
        const Named named = named_outputs(args);
        const Tree after = snapshot(base.path());
        for (const auto& [path, entry] : after) {
            const auto old = before.find(path);
            if (old != before.end() && old->second == entry) continue;
            // "work/DIR/a.png" becomes "DIR/a.png", the form may_change expects. A path outside
            // work would start with "..", and the prefix check below turns it down first.
            const std::string inside = fs::path(path).lexically_relative("work").string();
            EXPECT_TRUE(path.starts_with("work/") && may_change(inside, named))
                << path << " written by" << shown(args);
        }
        // The loop above sees only what exists after the run, so files that vanished need this
        // pass the other way.
        for (const auto& [path, entry] : before)
            EXPECT_TRUE(after.contains(path)) << path << " removed by" << shown(args);
    }
    if (std::getenv("PIXOLANT_ARGUMENT_FUZZ_REPORT") != nullptr) {
        std::cout << "shard " << GetParam() << ":";
        for (const auto& [status, count] : statuses)
            std::cout << " status " << status << " x" << count;
        std::cout << "\n";
    }
}

// The end of Range is left out, so the shards are 0 to 9. Each is a test of its own, which lets a
// runner spread them over processes.
INSTANTIATE_TEST_SUITE_P(Shards, ArgumentFuzz, ::testing::Range(0, shard_count));

} // namespace
