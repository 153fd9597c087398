/*
 * Finds and reads the shared icon files under a root folder fixed at build time by
 * PIXOLANT_SHARED_FIXTURES.
 */
#include "support/shared_fixtures.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace icon_test {

std::filesystem::path shared_fixtures(const char* folder) {
    return std::filesystem::path(PIXOLANT_SHARED_FIXTURES) / folder;
}

std::vector<std::filesystem::path> icon_files_in(const std::filesystem::path& folder, const char* extension) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps runs comparable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
    // A file that cannot be opened reads as no bytes.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace icon_test
