/*
 * Checks how host file names appear as DOS 8.3 names, first on plain lists of names and then
 * through paths to real files in a scratch directory. A file made by make_file holds its own
 * relative name, so the contents read back through a DOS path tell which host file the path
 * reached. Saving goes the same way, and the directory is then listed to see whether a file was
 * replaced or added.
 */
#include "platform/dos_files/dos_view.h"
#include "platform/dos_files/file_faults.h"
#include "platform/dos_files/files.h"
#include "platform/dos_files/short_names.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace pixolant;

namespace {

// A valid name is just put in upper case. Others lose the characters that DOS names lack, are cut
// to six letters and three of extension, and get a number: name.html becomes NAME~1.HTM. Just the
// last dot separates, so a.b.c.d gives ABC~1.D. The name readme is valid, but README already holds
// that spelling, so it becomes README~1.
TEST(ShortNames, ValidNamesStandForThemselvesAndOthersGetStableAliases) {
    struct Case {
        const char* host;
        const char* short_name;
    } cases[] = {
        {"AB-CD.ICO", "ABCD~1.ICO"},
        {"Long File Name.txt", "LONGFI~1.TXT"},
        {"Long File Names.txt", "LONGFI~2.TXT"},
        {"Mixed.Ico", "MIXED.ICO"},
        {"README", "README"},
        {"VERYLONGNAME.ICO", "VERYLO~1.ICO"},
        {"a.b.c.d", "ABC~1.D"},
        {"foo.ico", "FOO.ICO"},
        {"my-icons", "MYICON~1"},
        {"name.html", "NAME~1.HTM"},
        {"readme", "README~1"},
        {"x y.ico", "XY~1.ICO"},
        {"{ok}~#!.$%&", "{OK}~#!.$%&"},
        {"\xc3\xa9.ico", "~1.ICO"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9.ico", "~2.ICO"},
        {"\xc3\xb1"
         "and\xc3\xba.ico",
         "AND~1.ICO"},
    };
    std::vector<std::string> names;
    for (const Case& c : cases) names.emplace_back(c.host);
    // Numbers follow the order of the list, so the table has to stay in byte order: capitals
    // before small letters, and bytes such as 0xC3 last. A new case in the wrong place stops the
    // test here.
    ASSERT_TRUE(std::is_sorted(names.begin(), names.end()));
    const std::vector<std::string> short_names = assign_short_names(names);
    ASSERT_EQ(short_names.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(short_names[i], cases[i].short_name) << cases[i].host;
    // The same list must give the same aliases a second time.
    EXPECT_EQ(assign_short_names(names), short_names);
}

TEST(ShortNames, AliasesAvoidRealNamesAndShortenTheBaseForLongerNumbers) {
    std::vector<std::string> names{"LONGNA~1.ICO"};
    // The zero in 01 to 09 keeps the list in sorted order. The real LONGNA~1.ICO holds number 1,
    // so long name 01 starts at ~2 and 08 gets ~9. From ~10 on the base loses a letter, as
    // LONGN~10 is already eight characters.
    for (int i = 1; i <= 11; ++i)
        names.push_back("long name " + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".ico");
    const std::vector<std::string> short_names = assign_short_names(names);
    EXPECT_EQ(short_names[0], "LONGNA~1.ICO");
    EXPECT_EQ(short_names[1], "LONGNA~2.ICO");
    EXPECT_EQ(short_names[8], "LONGNA~9.ICO");
    EXPECT_EQ(short_names[9], "LONGN~10.ICO");
    EXPECT_EQ(short_names[11], "LONGN~12.ICO");
}

// Small letters are valid, as case does not count here. The invalid names each break one rule,
// among them a base over eight characters, an extension over three, a second dot, a hyphen, an
// empty base or extension, and a byte outside ASCII.
TEST(ShortNames, KnowsAValidName) {
    for (const char* valid : {"A", "ABCDEFGH.ICO", "a.b", "~1.ICO", "(X)@^_`.{}'"})
        EXPECT_TRUE(is_valid_short_name(valid)) << valid;
    for (const char* invalid :
         {"", "ABCDEFGHI", "A.ICON", "A.B.C", "A B.ICO", "A+B", "AB-CD.ICO", "FOO.", ".ICO", "\xc3\xa9.ICO"})
        EXPECT_FALSE(is_valid_short_name(invalid)) << invalid;
}

class DosView : public testing::Test {
  protected:
    void SetUp() override { reset_file_faults(); }

    std::string contents_of(const std::string& dos_path) {
        const FileHandle file = open_for_reading(dos_path.c_str());
        // The marker keeps a file that cannot be opened apart from an empty one, which gives an
        // empty string.
        if (file == no_file) return "(not found)";
        std::string bytes;
        // A negative value ends the file; the bytes themselves come as 0 or more.
        for (int byte; (byte = read_byte(file)) >= 0;) bytes += static_cast<char>(byte);
        close_file(file);
        return bytes;
    }

    bool save(const std::string& dos_path, const std::string& bytes) {
        const FileHandle file = open_for_writing(dos_path.c_str());
        if (file == no_file) return false;
        write_block(file, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        return close_file(file);
    }

    // A failed ASSERT leaves just this helper, not the test that called it.
    void make_dir(const std::string& name) {
        ASSERT_EQ(mkdir((dir + "/" + name).c_str(), 0755), 0);
    }
    void make_file(const std::string& name) { scratch.write(name, name); }

    // The paths below are made from this member, so it has to be declared first.
    ScratchDirectory scratch;
    const std::string dir = scratch.path();
    const std::string dos_dir = to_backslashes(dir); // the same directory with backslashes
};

TEST_F(DosView, FindsNamesAndDirectoriesWhateverTheirCase) {
    make_dir("folder");
    make_file("folder/Folder.ico");
    make_file("lower.ico");
    make_file("Icon.ico");
    make_file("icon.ico");
    EXPECT_EQ(contents_of(dos_dir + "\\FOLDER\\FOLDER.ICO"), "folder/Folder.ico");
    EXPECT_EQ(contents_of(dir + "/Folder/folder.ICO"), "folder/Folder.ico");
    EXPECT_EQ(contents_of(dos_dir + "\\LOWER.ICO"), "lower.ico");
    // A trailing dot asks for an empty extension, so it does not find lower.ico.
    EXPECT_EQ(contents_of(dos_dir + "\\LOWER."), "(not found)");
    // Icon.ico and icon.ico are the same name to DOS. The exact spelling wins; any other goes to
    // the first in name order, and the second file is reached in upper case by its alias.
    EXPECT_EQ(contents_of(dos_dir + "\\icon.ico"), "icon.ico");
    EXPECT_EQ(contents_of(dos_dir + "\\ICON.ICO"), "Icon.ico"); // the first in name order
    EXPECT_EQ(contents_of(dos_dir + "\\ICON~1.ICO"), "icon.ico");
    EXPECT_EQ(contents_of(dos_dir + "\\FOLDER\\..\\LOWER.ICO"), "lower.ico");
}

TEST_F(DosView, ADrivePrefixIsNeverFound) {
    make_file("lower.ico");
    // The rest of the path names a file that exists, so the prefix alone must make both reading
    // and saving fail.
    EXPECT_EQ(contents_of("C:" + dos_dir + "\\LOWER.ICO"), "(not found)");
    EXPECT_FALSE(save("C:" + dos_dir + "\\LOWER.ICO", "x"));
    EXPECT_EQ(contents_of("C:LOWER.ICO"), "(not found)");
}

TEST_F(DosView, OpensLongNamesByTheirAliases) {
    make_dir("My Icons");
    make_file("My Icons/Very long name.ico");
    make_file("My Icons/Very long name 2.ico");
    make_file("My Icons/\xc3\xa9t\xc3\xa9.ico");
    make_file("My Icons/\xc3\xa9.ico");
    // The space in "Very long name 2.ico" sorts before the dot in "Very long name.ico", so the
    // name with the 2 gets the first number.
    EXPECT_EQ(contents_of(dos_dir + "\\MYICON~1\\VERYLO~1.ICO"), "My Icons/Very long name 2.ico");
    EXPECT_EQ(contents_of(dos_dir + "\\myicon~1\\verylo~2.ico"), "My Icons/Very long name.ico");
    // Accented letters are dropped: one name keeps just its T and the other has no base left but
    // the number.
    EXPECT_EQ(contents_of(dos_dir + "\\MYICON~1\\T~1.ICO"), "My Icons/\xc3\xa9t\xc3\xa9.ico");
    EXPECT_EQ(contents_of(dos_dir + "\\MYICON~1\\~1.ICO"), "My Icons/\xc3\xa9.ico");
    EXPECT_EQ(contents_of(dos_dir + "\\MYICON~1\\VERYLO~3.ICO"), "(not found)");
}

TEST_F(DosView, SavingByAnotherCaseOrAnAliasReplacesTheFileThatIsThere) {
    make_file("lower.ico");
    make_file("A long name.ico");
    ASSERT_TRUE(save(dos_dir + "\\LOWER.ICO", "saved"));
    ASSERT_TRUE(save(dos_dir + "\\ALONGN~1.ICO", "by alias"));
    ASSERT_TRUE(save(dos_dir + "\\NEW.ICO", "new"));
    // A file LOWER.ICO beside lower.ico would show up here. Saving keeps the host's spelling of a
    // file that is there, and just the new name is created as typed.
    EXPECT_EQ(scratch.entries(),
              (std::vector<std::string>{"A long name.ico", "NEW.ICO", "lower.ico"}));
    EXPECT_EQ(scratch.read("lower.ico"), "saved");
    EXPECT_EQ(scratch.read("A long name.ico"), "by alias");
    EXPECT_EQ(scratch.read("NEW.ICO"), "new");
}

TEST_F(DosView, ResolvesRelativeNamesFromTheCurrentDirectory) {
    make_dir("sub");
    make_file("sub/x.ico");
    char old_directory[4096];
    ASSERT_NE(getcwd(old_directory, sizeof old_directory), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // Results are kept in variables and checked after the return to the old directory, so a failed
    // check cannot leave later tests in the scratch directory.
    std::string host_path;
    const bool found = resolve_existing("SUB\\X.ICO", host_path);
    std::string target;
    const bool writable = resolve_target("Sub/New.ico", target);
    const bool in_current = resolve_target("ROOT.ICO", target) && target == "ROOT.ICO";
    ASSERT_EQ(chdir(old_directory), 0);
    EXPECT_TRUE(found);
    // The path found is still relative, but spelled as the host has it.
    EXPECT_EQ(host_path, "sub/x.ico");
    EXPECT_TRUE(writable);
    EXPECT_TRUE(in_current);
}

TEST_F(DosView, HiddenEntriesAreOnlyFoundAsTyped) {
    make_file(".hidden.ico");
    EXPECT_EQ(contents_of(dos_dir + "\\.hidden.ico"), ".hidden.ico");
    EXPECT_EQ(contents_of(dos_dir + "\\.HIDDEN.ICO"), "(not found)");
    std::vector<DosEntry> entries;
    // Names starting with a dot are left out of the DOS listing and so have no DOS name; they open
    // just by their exact host spelling.
    ASSERT_TRUE(read_dos_directory(dir, entries));
    EXPECT_TRUE(entries.empty());
}

} // namespace

// An alias once handed out goes on naming its file while the file exists,
// whatever is added beside it; a new file gets the next free number.
TEST_F(DosView, AnAliasKeepsNamingItsFileWhileItExists) {
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<const char*, const char*>> names; // DOS name, contents
    };
    // The steps build on one another in a single directory. In sorted order application-old.ico
    // comes before application.ico, so numbering afresh would swap their aliases at the second
    // step. Removing application.ico frees number 1, which application-new.ico takes. Then a real
    // APPLIC~2.ICO claims its own name, and application-old.ico has to move to 3, the next free
    // number.
    const Step steps[] = {
        {"one long name",
         [&] { make_file("application.ico"); },
         {{"APPLIC~1.ICO", "application.ico"}}},
        {"a name that sorts first added",
         [&] { make_file("application-old.ico"); },
         {{"APPLIC~1.ICO", "application.ico"}, {"APPLIC~2.ICO", "application-old.ico"}}},
        {"saved through the alias",
         [&] { ASSERT_TRUE(save(dos_dir + "\\APPLIC~1.ICO", "saved")); },
         {{"APPLIC~1.ICO", "saved"}, {"APPLIC~2.ICO", "application-old.ico"}}},
        {"its file removed",
         [&] { std::remove((dir + "/application.ico").c_str()); },
         {{"APPLIC~1.ICO", "(not found)"}, {"APPLIC~2.ICO", "application-old.ico"}}},
        {"the free number given on",
         [&] { make_file("application-new.ico"); },
         {{"APPLIC~1.ICO", "application-new.ico"}, {"APPLIC~2.ICO", "application-old.ico"}}},
        {"a file of that very name",
         [&] { make_file("APPLIC~2.ICO"); },
         {{"APPLIC~2.ICO", "APPLIC~2.ICO"}, {"APPLIC~3.ICO", "application-old.ico"}}},
    };
    for (const Step& step : steps) {
        // The change runs here, not when the table is built, and the names are looked up before
        // the next one, so aliases are already in use when files are added. An ASSERT that fails
        // inside a change leaves just that lambda, and the names are still checked.
        step.change();
        for (const auto& [name, contents] : step.names)
            EXPECT_EQ(contents_of(dos_dir + "\\" + name), contents) << step.what << ": " << name;
    }
}
