#pragma once
// The input names of a command-line tool: its arguments, then, with
// `--files-from LIST`, the names of a list read as a stream (one a line, or
// NUL-separated), so that any number of files needs no argument list and no
// more memory than one name.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace pixolant {

inline constexpr std::size_t longest_listed_name = 4096;

struct InputNames {
    const std::vector<std::string>* arguments;
    std::size_t next_argument;
    std::FILE* list;   // null: the arguments alone
    std::string label; // the list as the user named it, for messages
    char separator;    // '\n', or '\0' with --null
    std::size_t line;  // the list's entries read so far
};

// A list may hold at most this many empty entries in a row, as an entry holds
// at most longest_listed_name bytes: an endless list of separators (--null
// over /dev/zero) ends the run as an endless line does.
inline constexpr std::size_t most_empty_entries = longest_listed_name;

enum class NextName { Name, End, TooLong, TooManyEmpty, Unreadable };

// An empty entry of the list names nothing and is passed over.
NextName next_input_name(InputNames& names, std::string& name);
// The message for a list that ended in TooLong, TooManyEmpty or Unreadable.
std::string list_failure(const InputNames& names, NextName failure);

// The arguments alone.
InputNames argument_names(const std::vector<std::string>& arguments);
// Opens `path` ("-": standard input) as the list; false with a message when
// it is missing or a directory. `arguments` must outlive `names`.
bool open_input_names(const std::vector<std::string>& arguments, const std::string& path, bool null_separated,
                      InputNames& names, std::string& error);
void close_input_names(InputNames& names);

} // namespace pixolant
