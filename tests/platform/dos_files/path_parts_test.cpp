/*
 * Checks how split_path cuts a path into drive, directory, name and extension, how join_path puts
 * such parts together in a caller's buffer, and how path_has_extension judges the last component.
 * Splitting runs from a table with one test per row and cuts long names to eight characters and
 * extensions to a dot and three. Joining must either fit completely or leave the buffer untouched.
 */
#include "platform/dos_files/files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

using namespace pixolant;

namespace {

struct SplitCase {
    const char* path;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
};

class SplitPath : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPath, GivesTheFourParts) {
    const SplitCase& c = GetParam();
    PathParts parts;
    // Filled with a letter, not zeros, so that a part which split_path leaves unset or does not
    // terminate fails the comparison.
    std::memset(&parts, 'x', sizeof parts);
    split_path(c.path, parts);
    EXPECT_STREQ(parts.drive, c.drive);
    EXPECT_STREQ(parts.directory, c.directory);
    EXPECT_STREQ(parts.name, c.name);
    EXPECT_STREQ(parts.extension, c.extension);
}

// The last slash, backslash or drive colon ends the directory part, so "A:\ICONS" has the name
// "ICONS" but "A:\ICONS\" has none. The extension starts at the last dot after that point: "A.B.C"
// gives "A.B" and ".C", while the dot in "a/b.c/d" belongs to the directory.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitPath,
    testing::Values(SplitCase{"", "", "", "", ""}, SplitCase{"A:\\ICONS", "A:", "\\", "ICONS", ""},
                    SplitCase{"A:\\ICONS\\", "A:", "\\ICONS\\", "", ""},
                    SplitCase{"A:\\ICONS\\B*.ICO", "A:", "\\ICONS\\", "B*", ".ICO"},
                    SplitCase{"ICONS.NEW", "", "", "ICONS", ".NEW"},
                    SplitCase{"ICONS.NEW\\", "", "ICONS.NEW\\", "", ""},
                    SplitCase{"C:FOO.ICO", "C:", "", "FOO", ".ICO"},
                    SplitCase{"a/b.c/d", "", "a/b.c/", "d", ""},
                    SplitCase{"dir\\sub/file.ico", "", "dir\\sub/", "file", ".ico"},
                    SplitCase{"VERYLONGNAME.ICONS", "", "", "VERYLONG", ".ICO"},
                    SplitCase{"A.B.C", "", "", "A.B", ".C"},
                    SplitCase{"FOO.", "", "", "FOO", "."}),
    // "3_A_ICONS_B_ICO": the case's place, then the path with each character
    // that cannot stand in a test name as "_".
    [](const testing::TestParamInfo<SplitCase>& test) {
        // The index keeps names apart that become equal once their special characters are
        // replaced, and the empty path gets "0_empty".
        std::string name = std::to_string(test.index) + (*test.param.path ? "_" : "_empty");
        for (const char* c = test.param.path; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(SplitPath, CutsAVeryLongDirectoryTo129Characters) {
    // The directory has 201 characters with its backslash. Cutting it to 129 must not disturb the
    // name and extension that follow.
    const std::string path = std::string(200, 'D') + "\\X.ICO";
    PathParts parts;
    split_path(path.c_str(), parts);
    EXPECT_EQ(std::strlen(parts.directory), 129u);
    EXPECT_STREQ(parts.name, "X");
    EXPECT_STREQ(parts.extension, ".ICO");
}

PathParts parts_of(const char* drive, const char* directory, const char* name,
                   const char* extension) {
    // Parts start as zeros. strcpy checks no length, so each text given here must fit its field.
    PathParts parts{};
    std::strcpy(parts.drive, drive);
    std::strcpy(parts.directory, directory);
    std::strcpy(parts.name, name);
    std::strcpy(parts.extension, extension);
    return parts;
}

TEST(JoinPath, AddsTheBackslashAndTheDotWhereMissing) {
    // A separator is added only after a directory that lacks one, and either slash counts as one.
    // A dot is added only before an extension that lacks it, so four empty parts join to an empty
    // path.
    struct Case {
        PathParts parts;
        const char* joined;
    } cases[] = {
        {parts_of("A:", "\\ICONS", "*", "ICO"), "A:\\ICONS\\*.ICO"},
        {parts_of("A:", "\\ICONS\\", "B*", ".ICO"), "A:\\ICONS\\B*.ICO"},
        {parts_of("", "icons/", "x", ".ico"), "icons/x.ico"},
        {parts_of("", "", "*", ".ICO"), "*.ICO"},
        {parts_of("", "", "", ""), ""},
        {parts_of("", "DIR", "", ".ICO"), "DIR\\.ICO"},
    };
    for (const Case& c : cases) {
        char out[64];
        ASSERT_TRUE(join_path(c.parts, out, sizeof out));
        EXPECT_STREQ(out, c.joined);
    }
}

TEST(JoinPath, RefusesWhatDoesNotFitAndLeavesTheOutputAlone) {
    const PathParts parts = parts_of("A:", "\\ICONS\\", "NAME", ".ICO");
    char out[18];
    // Known contents show whether a refused join wrote part of its result before giving up.
    std::strcpy(out, "untouched");
    EXPECT_FALSE(join_path(parts, out, 17)); // 17 characters need 18 bytes
    EXPECT_STREQ(out, "untouched");
    EXPECT_TRUE(join_path(parts, out, 18));
    EXPECT_STREQ(out, "A:\\ICONS\\NAME.ICO");
}

TEST(PathHasExtension, LooksAtTheWholeLastComponent) {
    EXPECT_TRUE(path_has_extension("TEST.BMP"));
    // The dot comes after twelve characters, so the test has to look at the full name and not at
    // one cut to eight.
    EXPECT_TRUE(path_has_extension("A:\\DIR\\VERYLONGNAME.ICO"));
    EXPECT_TRUE(path_has_extension("FOO."));
    EXPECT_FALSE(path_has_extension("TEST"));
    EXPECT_FALSE(path_has_extension("ICONS.NEW\\FOO"));
    EXPECT_FALSE(path_has_extension("dir.d/foo"));
    EXPECT_FALSE(path_has_extension(""));
}

} // namespace
