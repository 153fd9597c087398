// Cursors through PNG as a user converts them: every real cursor that
// exports comes back byte for byte from its PNG, and an image of a file of
// several as a cursor of that image alone; icotool and Pillow read what the
// import wrote as they read the original. --cursor makes a cursor of any
// PNG, refusing a hot spot off the picture; --check --lenient names the
// states a cursor's images use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/document_icon_bytes.h"
#include "support/document_tools.h"
#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"
#include "support/shared_fixtures.h"

namespace {

using icon_test::Bytes;
using program_test::run_plain;
namespace fs = std::filesystem;

std::string text_of(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::uint32_t le(const Bytes& file, std::size_t at, std::size_t size) {
    return icon_test::get_le(file, at, size);
}

// `icotool -l` of each file, one line an image, the file's name left out.
std::map<std::string, std::string> icotool_lists(const std::vector<fs::path>& files) {
    std::map<std::string, std::string> lists;
    for (const fs::path& file : files) {
        std::string listed = icon_test::run_command("icotool -l " + icon_test::quoted(file)).output;
        for (std::size_t at; (at = listed.find(file.string())) != std::string::npos;) listed.erase(at, file.string().size());
        lists[file.filename().string()] = listed;
    }
    return lists;
}

// Pillow's RGBA of each file, as "WxH hash", by file name.
std::map<std::string, std::string> pillow_views(const std::vector<fs::path>& files) {
    std::string names;
    for (const fs::path& file : files) names += " " + icon_test::quoted(file);
    const std::string output =
        icon_test::run_command(icon_test::pillow_python() +
                               " -c 'import sys, os, hashlib\nfrom PIL import Image\n"
                               "for n in sys.argv[1:]:\n"
                               "  i = Image.open(n).convert(\"RGBA\")\n"
                               "  print(os.path.basename(n), i.size, hashlib.sha1(i.tobytes()).hexdigest())'" +
                               names)
            .output;
    std::map<std::string, std::string> views;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) views[line.substr(0, line.find(' '))] = line.substr(line.find(' ') + 1);
    return views;
}

TEST(CursorConversion, EveryRealCursorThatExportsComesBackByteForByte) {
    const auto cursors = icon_test::icon_files_in(icon_test::shared_fixtures("cursors"), ".cur");
    if (cursors.empty()) GTEST_SKIP() << "no shared cursor fixtures";
    const ScratchDirectory folder;
    const std::string pngs = folder.make_subdirectory("pngs"), back = folder.make_subdirectory("back");
    std::vector<std::string> args{"--export-png", "--lenient", "--output-dir", pngs};
    for (const fs::path& cursor : cursors) args.push_back(cursor.string());
    const auto exported = run_plain(folder.path(), args);
    std::vector<std::string> import{"--import-png", "--output-dir", back};
    for (const std::string& png : host_entries(pngs)) import.push_back(pngs + "/" + png);
    const auto imported = run_plain(folder.path(), import);
    EXPECT_EQ(imported.status, 0) << imported.err;

    std::size_t exports = 0, single = 0, single_back = 0, several = 0;
    std::vector<fs::path> originals, made;
    for (const fs::path& cursor : cursors) {
        const std::string stem = cursor.stem().string();
        if (!fs::exists(pngs + "/" + stem + ".png")) continue;
        ++exports;
        const Bytes original = icon_test::file_bytes(cursor);
        if (original[2] != 2) continue; // an icon named .cur comes back an icon
        const fs::path again = back + "/" + stem + ".cur";
        const Bytes bytes = icon_test::file_bytes(again);
        if (le(original, 4, 2) == 1) {
            ++single;
            if (bytes == original) ++single_back;
            EXPECT_EQ(bytes, original) << stem;
            originals.push_back(cursor);
            made.push_back(again);
            continue;
        }
        // Of a file of several: that image alone, its entry kept but for the offset.
        ++several;
        ASSERT_GE(bytes.size(), 22u) << stem;
        bool found = false;
        for (std::size_t i = 0; i < le(original, 4, 2) && !found; ++i) {
            const std::size_t entry = 6 + 16 * i, offset = le(original, entry + 12, 4);
            found = std::equal(bytes.begin() + 6, bytes.begin() + 18, original.begin() + static_cast<std::ptrdiff_t>(entry)) &&
                    offset + (bytes.size() - 22) <= original.size() &&
                    std::equal(bytes.begin() + 22, bytes.end(), original.begin() + static_cast<std::ptrdiff_t>(offset));
        }
        EXPECT_TRUE(found) << stem << ": not one of its images";
    }
    // 198 of the 230 export; the others hold no 16-colour or black and white 1-bit image.
    EXPECT_EQ(exports, 198u) << exported.err;
    EXPECT_EQ(single_back, single);
    EXPECT_EQ(single, 170u);
    EXPECT_EQ(several, 25u);

    if (icon_test::on_path("icotool")) {
        const auto before = icotool_lists(originals), after = icotool_lists(made);
        EXPECT_EQ(after, before);
    }
    if (!icon_test::pillow_python().empty()) {
        const auto before = pillow_views(originals), after = pillow_views(made);
        EXPECT_EQ(after.size(), made.size());
        EXPECT_EQ(after, before);
    }
}

TEST(CursorConversion, CursorOptionMakesACursorOfAnyPng) {
    const ScratchDirectory folder;
    const auto icon = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern());
    folder.write("a.ico", text_of(Bytes(icon.begin(), icon.end())));
    ASSERT_EQ(run_plain(folder.path(), {"--export-png", "a.ico"}).status, 0);
    const auto made = run_plain(folder.path(), {"--import-png", "--cursor", "31,2", "a.png"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "imported 1 of 1 files\n");
    const std::string cursor = folder.read("a.cur");
    Bytes expected(icon.begin(), icon.end());
    expected[2] = 2;
    expected[10] = 31;
    expected[12] = 2;
    EXPECT_EQ(cursor, text_of(expected));
    EXPECT_FALSE(fs::exists(folder.file("a.ico.tmp")));

    // Its PNG carries the hot spot: exported and imported back, the same cursor.
    ASSERT_EQ(run_plain(folder.path(), {"--export-png", "--lenient", "--force", "a.cur"}).status, 0);
    fs::remove(folder.file("a.cur"));
    ASSERT_EQ(run_plain(folder.path(), {"--import-png", "a.png"}).status, 0);
    EXPECT_EQ(folder.read("a.cur"), text_of(expected));

    const struct {
        const char* value;
    } refused[] = {{"32,0"}, {"0,32"}, {"5"}, {"-1,3"}, {"3,"}, {"1,2,3"}};
    for (const auto& c : refused) {
        const auto run = run_plain(folder.path(), {"--import-png", "--cursor", c.value, "a.png"});
        EXPECT_EQ(run.status, 2) << c.value;
        EXPECT_NE(run.err.find("--cursor takes X,Y, each from 0 to 31"), std::string::npos) << run.err;
    }
    EXPECT_EQ(run_plain(folder.path(), {"--export-png", "--cursor", "1,1", "a.ico"}).status, 2);
    EXPECT_EQ(run_plain(folder.path(), {"--import-png", "--into", "a.ico", "--cursor", "1,1", "a.png"}).status, 2);
}

// --into a cursor, under --lenient, writes its image and keeps its entry, hot spot and all.
TEST(CursorConversion, IntoACursorKeepsItsHotSpot) {
    const ScratchDirectory folder;
    const auto icon = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern());
    Bytes cursor(icon.begin(), icon.end());
    cursor[2] = 2;
    cursor[10] = 17;
    cursor[12] = 30;
    folder.write("c.cur", text_of(cursor));
    Bytes other(icon.begin(), icon.end());
    std::fill(other.begin() + 126, other.begin() + 638, std::uint8_t{0x9C}); // other pixels, same palette
    folder.write("other.ico", text_of(other));
    ASSERT_EQ(run_plain(folder.path(), {"--export-png", "other.ico"}).status, 0);
    const auto run = run_plain(folder.path(), {"--import-png", "--into", "c.cur", "--lenient", "other.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    Bytes expected = other;
    std::copy(cursor.begin(), cursor.begin() + 22, expected.begin()); // type and entry of the cursor
    EXPECT_EQ(folder.read("c.cur"), text_of(expected));
    EXPECT_EQ(run_plain(folder.path(), {"--import-png", "--into", "c.cur", "other.png"}).status, 1); // not without it
}

TEST(CursorConversion, CheckNamesTheStatesOnlyWithLenient) {
    const ScratchDirectory folder;
    folder.write("four.cur", text_of(icon_test::four_state_cursor()));
    const auto plain = run_plain(folder.path(), {"--check", "four.cur"});
    EXPECT_NE(plain.out.find("cursor of 1 image: 16x16 1-bit hot spot 5,3\n"), std::string::npos) << plain.out;
    const auto lenient = run_plain(folder.path(), {"--check", "--lenient", "four.cur"});
    EXPECT_NE(lenient.out.find("cursor of 1 image: 16x16 1-bit hot spot 5,3 states black/white/screen/inverse; "),
              std::string::npos)
        << lenient.out;
}

} // namespace
