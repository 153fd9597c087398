#pragma once
// A script file read a line at a time as the run needs it, never whole, so
// that an endless source (a FIFO fed slowly, a terminal, a stream of zeros)
// costs bounded memory: a line longer than script_line_limit bytes is refused.
// Only a regular file, a FIFO or a terminal is taken; "-" is standard input.
#include <array>
#include <cstddef>
#include <string>

namespace pixolant {

inline constexpr std::size_t script_line_limit = 64 * 1024;

struct ScriptFile {
    int descriptor = -1;
    bool owned = false; // opened here, so closed here (standard input is not)
    std::array<char, 4096> buffer{};
    std::size_t start = 0, end = 0;
    long line_number = 0; // of the line read last
};

// False, with a one-line message, when the path cannot be opened as a script.
bool open_script_file(const std::string& path, ScriptFile& file, std::string& error);
void close_script_file(ScriptFile& file);

enum class ScriptRead { Line, End, TooLong, Failed };
// The next line without its end (a last line may lack the newline).
ScriptRead read_script_line(ScriptFile& file, std::string& line);

} // namespace pixolant
