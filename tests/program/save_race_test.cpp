// A save onto the file loaded, and --into, while another program changes that
// file: replaced, grown, truncated, deleted, a link planted in its place, or
// another image of it rewritten within the same time stamp. The save asks
// " File changed. Replace?"; N leaves the folder exactly as the other program
// left it, Y writes the edit (a deleted file anew, a planted link replaced by
// the file, never written through). --into, which has no one to ask, writes
// nothing and says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/import_into.h"
#include "document/icon_png.h"
#include "support/document_icon_bytes.h"
#include "support/fed_script.h"
#include "support/icon_scratch.h"
#include "support/multi_icon_bytes.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"
#include "support/screen_text.h"

using namespace pixolant;

namespace fs = std::filesystem;
namespace {

using icon_test::Bytes;

const char changed_question[] = " File changed. Replace? Y=Yes or N=No ";

std::string text_of(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A 4-bit image of `side` with palette A, its pixels and mask following `seed`.
Bytes standard_image(int side, unsigned seed) {
    Bytes image = icon_test::bitmap_image(side, 4, seed);
    const auto single = icon_test::compose_icon_file(icon_test::known_palettes[0].rgb, icon_test::all_indices_pattern());
    std::copy(single.begin() + 62, single.begin() + 126, image.begin() + 40);
    return image;
}

Bytes several_images(int count) {
    std::vector<Bytes> images;
    for (int i = 0; i < count; ++i) images.push_back(standard_image(i % 2 == 0 ? 32 : 16, 7u + static_cast<unsigned>(i)));
    return icon_test::multi_icon_file(images, 3, 5);
}

IconImage striped_picture(int period) {
    IconImage picture{};
    for (int i = 0; i < icon_pixels; ++i) picture.pixels[i] = EgaColour(i % period);
    return picture;
}

enum class Kind { Single, Several };

// The icon first loaded as race.ico.
std::string first_icon(Kind kind) {
    return kind == Kind::Single ? encoded_icon(striped_picture(7)) : text_of(several_images(2));
}

// What stands in the folder: each entry's bytes, or "-> target" for a link;
// not the run's screenshots and dumps, nor the script's FIFO and its stderr.
using FolderState = std::map<std::string, std::string>;

FolderState folder_state(const ScratchDirectory& folder) {
    FolderState state;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".png" || entry.path().extension() == ".json") continue;
        if (name == ".stderr" || fs::is_fifo(entry.symlink_status())) continue;
        state[name] = fs::is_symlink(entry.symlink_status()) ? "-> " + fs::read_symlink(entry.path()).string()
                                                               : read_host_file(entry.path());
    }
    return state;
}

// Rewrites `count` bytes at `offset` in place, the file's time stamp kept as
// it was: as on a file system whose clock is coarser than the two writes.
void rewrite_in_place(const std::string& path, std::size_t offset, std::size_t count) {
    const auto stamp = fs::last_write_time(path);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    for (std::size_t i = 0; i < count; ++i) file.put(static_cast<char>(0x5A ^ i));
    file.close();
    fs::last_write_time(path, stamp);
}

struct Race {
    const char* what;
    Kind kind;
    std::function<void(const ScratchDirectory&)> change; // another program, after the loading
};

const Race races[] = {
    {"replaced by another icon", Kind::Single,
     [](const ScratchDirectory& d) {
         d.write("other.tmp", encoded_icon(striped_picture(5)));
         fs::rename(d.file("other.tmp"), d.file("race.ico"));
     }},
    {"grown in place", Kind::Single,
     [](const ScratchDirectory& d) { std::ofstream(d.file("race.ico"), std::ios::app | std::ios::binary) << "tail"; }},
    {"truncated in place", Kind::Single, [](const ScratchDirectory& d) { fs::resize_file(d.file("race.ico"), 100); }},
    {"deleted", Kind::Single, [](const ScratchDirectory& d) { fs::remove(d.file("race.ico")); }},
    {"a link planted in its place", Kind::Single,
     [](const ScratchDirectory& d) {
         d.write("target.ico", encoded_icon(striped_picture(3)));
         fs::remove(d.file("race.ico"));
         fs::create_symlink("target.ico", d.file("race.ico"));
     }},
    {"two images replaced by nine", Kind::Several,
     [](const ScratchDirectory& d) {
         d.write("nine.tmp", text_of(several_images(9)));
         fs::rename(d.file("nine.tmp"), d.file("race.ico"));
     }},
    {"the other image rewritten, same size and time", Kind::Several,
     [](const ScratchDirectory& d) {
         const Bytes file = several_images(2);
         // The second entry's offset: its pixels lie 40 + 64 bytes on.
         rewrite_in_place(d.file("race.ico"), icon_test::get_le(file, icon_test::entry_at(1) + 12, 4) + 104, 16);
     }},
    {"two images truncated", Kind::Several,
     [](const ScratchDirectory& d) { fs::resize_file(d.file("race.ico"), 300); }},
};

std::vector<std::string> options_of(Kind kind) {
    return kind == Kind::Single ? std::vector<std::string>{"--no-mouse", "race.ico"}
                                : std::vector<std::string>{"--no-mouse", "--lenient", "race.ico"};
}

const char paint[] = "key F7\nkey SPACE\ndump painted.json\n";

// What F3 writes of the painted icon when nothing changed under it, and that
// it asked nothing then.
std::string saved_without_race(Kind kind) {
    ScratchDirectory folder;
    folder.write("race.ico", first_icon(kind));
    const auto run = program_test::run_headless(folder.path(), options_of(kind),
                                                std::string(paint) + "key F3\nscreenshot saved.png\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto shot = program_test::read_screenshot(folder.file("saved.png"));
    EXPECT_FALSE(text_shows(shot, 24, 4, 12, changed_question));
    EXPECT_TRUE(text_shows(shot, 25, 46, 10, " file saved"));
    const std::string saved = folder.read("race.ico");
    EXPECT_NE(saved, first_icon(kind)) << "the paint changed nothing";
    return saved;
}

// F3, and Save As accepting the loaded name, each answered N and Y.
TEST(SaveRace, AsksBeforeReplacingAFileChangedSinceLoading) {
    const std::map<Kind, std::string> edited = {{Kind::Single, saved_without_race(Kind::Single)},
                                                {Kind::Several, saved_without_race(Kind::Several)}};
    for (const Race& race : races)
        for (const char* save : {"key F3\n", "key F4\nkey ENTER\n"})
            for (const char answer : {'n', 'y'}) {
                SCOPED_TRACE(std::string(race.what) + ", " + save + " answered " + answer);
                ScratchDirectory folder;
                folder.write("race.ico", first_icon(race.kind));
                program_test::FedScript program(folder.path(), options_of(race.kind));
                ASSERT_TRUE(program.send(paint));
                ASSERT_TRUE(program.wait_for(folder.file("painted.json")));
                race.change(folder);
                const FolderState changed = folder_state(folder);
                // Y: a second save asks nothing, the file being the one just written.
                ASSERT_TRUE(program.send(std::string(save) + "screenshot asked.png\ntype " + answer +
                                         "\nscreenshot answered.png\nkey F3\nscreenshot again.png\n" +
                                         (answer == 'n' ? "type n\nkey ESC\ntype y\n" : "key ESC\n") + "type q\n"));
                EXPECT_EQ(program.finish(), 0) << program.error_output();

                const auto asked = program_test::read_screenshot(folder.file("asked.png"));
                const auto answered = program_test::read_screenshot(folder.file("answered.png"));
                const auto again = program_test::read_screenshot(folder.file("again.png"));
                EXPECT_TRUE(text_shows(asked, 24, 4, 12, changed_question));
                EXPECT_EQ(text_shows(answered, 25, 46, 10, " file saved"), answer == 'y');
                EXPECT_EQ(text_shows(again, 24, 4, 12, changed_question), answer == 'n');
                FolderState expected = changed;
                if (answer == 'y') expected["race.ico"] = edited.at(race.kind);
                EXPECT_EQ(folder_state(folder), expected);
            }
}

// A file loaded through a link: the save replaces the file the link leads to
// and keeps the link, asking first when that file changed; a link pointed
// elsewhere meanwhile is replaced itself.
TEST(SaveRace, AFileLoadedThroughALinkIsWrittenThroughItOnlyWhileItLeadsThere) {
    const std::string edited = saved_without_race(Kind::Single);
    struct Case {
        const char* what;
        std::function<void(const ScratchDirectory&)> change;
        bool asks;
        const char* written; // where the edit lands
    };
    const Case cases[] = {
        {"unchanged", [](const ScratchDirectory&) {}, false, "real.ico"},
        {"the file grown",
         [](const ScratchDirectory& d) { std::ofstream(d.file("real.ico"), std::ios::app | std::ios::binary) << "x"; },
         true, "real.ico"},
        {"the link pointed elsewhere",
         [](const ScratchDirectory& d) {
             d.write("elsewhere.ico", encoded_icon(striped_picture(3)));
             fs::remove(d.file("race.ico"));
             fs::create_symlink("elsewhere.ico", d.file("race.ico"));
         },
         true, "race.ico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory folder;
        folder.write("real.ico", first_icon(Kind::Single));
        fs::create_symlink("real.ico", folder.file("race.ico"));
        program_test::FedScript program(folder.path(), options_of(Kind::Single));
        ASSERT_TRUE(program.send(paint));
        ASSERT_TRUE(program.wait_for(folder.file("painted.json")));
        c.change(folder);
        FolderState expected = folder_state(folder);
        ASSERT_TRUE(program.send(std::string("key F3\nscreenshot asked.png\n") + (c.asks ? "type y\n" : "") +
                                 "key ESC\ntype q\n"));
        EXPECT_EQ(program.finish(), 0) << program.error_output();
        EXPECT_EQ(text_shows(program_test::read_screenshot(folder.file("asked.png")), 24, 4, 12, changed_question),
                  c.asks);
        expected[c.written] = edited;
        EXPECT_EQ(folder_state(folder), expected);
    }
}

// --into reads the icon, then the list of PNGs, then writes: the list, read
// through this stream, changes the icon on its first read, between the two.
struct ListChangingIcon {
    std::function<void()> change;
    std::string names;
    std::size_t given = 0;
};

ssize_t read_list(void* cookie, char* buffer, std::size_t size) {
    auto& list = *static_cast<ListChangingIcon*>(cookie);
    if (list.given == 0 && list.change) list.change();
    const std::size_t count = std::min(size, list.names.size() - list.given);
    std::copy_n(list.names.data() + list.given, count, buffer);
    list.given += count;
    return static_cast<ssize_t>(count);
}

TEST(SaveRace, IntoWritesNothingWhenTheIconChangedWhileThePngsWereRead) {
    const std::string picture = encoded_icon(striped_picture(4));
    const auto png = export_icon_png(reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size()).png;
    const Race unchanged{"unchanged", Kind::Single, {}};
    std::vector<const Race*> all = {&unchanged};
    for (const Race& race : races) all.push_back(&race);
    for (const Race* race : all) {
        SCOPED_TRACE(race->what);
        ScratchDirectory folder;
        folder.write("race.ico", first_icon(race->kind));
        folder.write("new.png", text_of(png));
        FolderState changed; // as the other program left it
        ListChangingIcon list{race->change ? std::function<void()>([&] {
            race->change(folder);
            changed = folder_state(folder);
        })
                                           : std::function<void()>(),
                              folder.file("new.png") + "\n"};
        std::FILE* stream = fopencookie(&list, "r", {read_list, nullptr, nullptr, nullptr});
        ASSERT_NE(stream, nullptr);
        const std::vector<std::string> no_arguments;
        InputNames names{&no_arguments, 0, stream, "list", '\n', 0};
        const IntoRequest request{folder.file("race.ico"), "race.ico",
                                  race->kind == Kind::Single ? strict_rules : lenient_rules, false};
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const FolderState before = folder_state(folder);
        const int status = import_pngs_into(request, names, out, err);
        std::fclose(stream);
        std::rewind(err);
        char line[256] = {};
        const std::string said = std::fgets(line, sizeof line, err) ? line : "";
        std::fclose(out);
        std::fclose(err);
        if (!race->change) {
            EXPECT_EQ(status, 0) << said;
            EXPECT_EQ(folder.read("race.ico"), picture);
            continue;
        }
        EXPECT_NE(changed, before);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(said, "pixolant: race.ico changed while the PNGs were read; not written\n");
        EXPECT_EQ(folder_state(folder), changed);
    }
}

} // namespace
