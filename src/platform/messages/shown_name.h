#pragma once
// Names as the command-line tools and error lines print them: whatever bytes a
// file name holds, it shows as one line of plain text that cannot act on the
// terminal. Printable UTF-8 stays as it is; a tab, newline and carriage return
// show as \t, \n and \r, a backslash as \\, and every other control character
// (C0, DEL, the C1 characters U+0080..U+009F) and every byte that is not part
// of valid UTF-8 as \xHH, one for each byte. So a name shown without any
// backslash is the name itself.
#include <string>
#include <string_view>

namespace pixolant {

std::string shown_name(std::string_view name);

// One wording for a path whose links go round in a circle, in every tool.
inline constexpr const char link_loop_text[] = "too many levels of links";
// The reason a file operation failed with `error` (an errno value), as the
// error lines give it: the system's text, but link_loop_text for a loop.
std::string shown_error(int error);

} // namespace pixolant
