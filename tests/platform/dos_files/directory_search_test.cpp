/*
 * Runs find_first and find_next over real files in a scratch directory and compares the DOS names
 * found, in order, with the expected ones. The tests create files under host names and hand the
 * pattern to search_all, which drives one search to its end and checks the search's ended flag on
 * the way.
 */
#include "platform/dos_files/file_faults.h"
#include "platform/dos_files/files.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace pixolant;

namespace {

class DirectorySearchTest : public testing::Test {
  protected:
    void SetUp() override { reset_file_faults(); }

    void make_file(const std::string& name) { scratch.write(name, name); }

    std::vector<std::string> search_all(const std::string& pattern) {
        DirectorySearch search;
        std::vector<std::string> found;
        // A search without a match must set ended at once; the caller then gets an empty list,
        // which is also what a directory that cannot be found gives.
        if (!find_first(pattern.c_str(), search)) {
            EXPECT_TRUE(search.ended);
            return found;
        }
        // find_first has already filled in the first match, so the name is taken before find_next
        // is asked. After the last match a further find_next must fail again.
        do {
            EXPECT_FALSE(search.ended);
            found.emplace_back(search.name);
        } while (find_next(search));
        EXPECT_TRUE(search.ended);
        EXPECT_FALSE(find_next(search));
        return found;
    }

    // Members are initialised in this order, and each of the two paths is made from the one above
    // it.
    ScratchDirectory scratch;
    const std::string dir = scratch.path();
    const std::string dos_dir = to_backslashes(dir);
};

using Names = std::vector<std::string>;

TEST_F(DirectorySearchTest, ListsOnlyPlainFilesByTheir83Names) {
    make_file("b.ico");
    make_file("A.ICO");
    make_file("Long name.ico");
    make_file(".hidden.ico");
    // This is the target of LINK.ICO. Having no extension, it does not match the pattern itself,
    // while the link to it is listed as a plain file. The directory, the pipe and the dangling
    // link match by name but must be left out.
    make_file("real");
    ASSERT_EQ(mkdir((dir + "/X.ICO").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir + "/F.ICO").c_str(), 0644), 0);
    ASSERT_EQ(symlink("nowhere", (dir + "/BROKEN.ICO").c_str()), 0);
    ASSERT_EQ(symlink("real", (dir + "/LINK.ICO").c_str()), 0);
    EXPECT_EQ(search_all(dos_dir + "\\*.ICO"),
              (Names{"A.ICO", "B.ICO", "LINK.ICO", "LONGNA~1.ICO"}));
}

TEST_F(DirectorySearchTest, FoundNamesOpenTheFilesTheyStandFor) {
    make_file("Long name one.ico");
    make_file("Long name two.ico");
    make_file("\xc3\xa9\xc3\xa9.ico");
    // Each listed name is put back into a path and opened, so an alias that the search gives must
    // also be one that opening understands.
    for (const std::string& name : search_all(dos_dir + "\\*.ICO")) {
        const FileHandle file = open_for_reading((dos_dir + "\\" + name).c_str());
        ASSERT_NE(file, no_file) << name;
        EXPECT_NE(read_byte(file), -1);
        close_file(file);
    }
}

TEST_F(DirectorySearchTest, MatchesWildcardsAsDosDoes) {
    for (const char* name : {"a.ico", "ab.ico", "abc.icn", "b.ic", "readme", "readme.txt", "x.y"})
        make_file(name);
    struct Case {
        const char* pattern;
        Names found;
    } cases[] = {
        {"*.ICO", {"A.ICO", "AB.ICO"}},
        {"*.ico", {"A.ICO", "AB.ICO"}},
        {"*.IC?", {"A.ICO", "AB.ICO", "ABC.ICN", "B.IC"}},
        {"?.ICO", {"A.ICO"}},
        {"??.ICO", {"A.ICO", "AB.ICO"}},
        {"A*.*", {"A.ICO", "AB.ICO", "ABC.ICN"}},
        {"*.*", {"A.ICO", "AB.ICO", "ABC.ICN", "B.IC", "README", "README.TXT", "X.Y"}},
        {"*", {"README"}},
        {"README.*", {"README", "README.TXT"}},
        {"A*Z.ICO", {"A.ICO", "AB.ICO"}},
        {"Q*.*", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search_all(dos_dir + "\\" + c.pattern), c.found) << c.pattern;
}

// The directory part is matched in either case and with either slash. A missing directory, a drive
// prefix or a file standing in a directory's place gives no names.
TEST_F(DirectorySearchTest, FindsTheDirectoryThroughTheDosViewOrNothing) {
    ASSERT_EQ(mkdir((dir + "/Sub").c_str(), 0755), 0);
    make_file("Sub/one.ico");
    EXPECT_EQ(search_all(dos_dir + "\\SUB\\*.ICO"), Names{"ONE.ICO"});
    EXPECT_EQ(search_all(dir + "/sub/*.ICO"), Names{"ONE.ICO"});
    EXPECT_EQ(search_all(dos_dir + "\\MISSING\\*.ICO"), Names{});
    EXPECT_EQ(search_all("C:" + dos_dir + "\\SUB\\*.ICO"), Names{});
    EXPECT_EQ(search_all(dos_dir + "\\SUB\\ONE.ICO\\*.ICO"), Names{});
}

TEST_F(DirectorySearchTest, SearchesTheCurrentDirectoryWhenThePatternHasNone) {
    make_file("here.ico");
    char old_directory[4096];
    ASSERT_NE(getcwd(old_directory, sizeof old_directory), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    const Names found = search_all("*.ICO");
    // The current directory belongs to the whole process, so it is restored before the result is
    // compared.
    ASSERT_EQ(chdir(old_directory), 0);
    EXPECT_EQ(found, Names{"HERE.ICO"});
}

TEST_F(DirectorySearchTest, TenThousandFilesAreAllFoundOnceInOrder) {
    for (int i = 0; i < 10000; ++i) {
        char name[32];
        // Even numbers give valid names such as I00000.ico. Odd ones give nine-character bases
        // such as icon00001, which need aliases, with 500 files competing for each six-character
        // start like ICON00.
        std::snprintf(name, sizeof name, "%s%05d.ico", i % 2 ? "icon" : "I", i);
        const std::string path = dir + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    const Names found = search_all(dos_dir + "\\*.ICO");
    ASSERT_EQ(found.size(), 10000u);
    // The order is checked first because binary_search below relies on it; the set's size then
    // shows that no alias was given twice.
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()).size(), found.size());
    EXPECT_EQ(found.front(), "I00000.ICO");
    EXPECT_TRUE(std::binary_search(found.begin(), found.end(), "ICON00~1.ICO"));
    // The 5000 names starting with I0 sort before those starting with IC, so found[1] is a plain
    // name and found[5000] and the last are aliases.
    for (const std::string& name : {found[1], found[5000], found.back()}) {
        const FileHandle file = open_for_reading((dos_dir + "\\" + name).c_str());
        EXPECT_NE(file, no_file) << name;
        close_file(file);
    }
}

} // namespace
