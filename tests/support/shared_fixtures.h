#pragma once
// The real-world icon files kept beside the project, where they are at hand: a
// user who clones the project alone has none, and the tests that read them skip.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace icon_test {

// A folder of the shared fixtures ("real-icons", "multi-icons", "cursors").
std::filesystem::path shared_fixtures(const char* folder);

// The files of a folder ending in `extension`, sorted by name; none when the folder is absent.
std::vector<std::filesystem::path> icon_files_in(const std::filesystem::path& folder, const char* extension = ".ico");

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path);

} // namespace icon_test
