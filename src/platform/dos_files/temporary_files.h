#pragma once
// The temporary file a save writes before it replaces its target. Where the
// file system allows it the file has no name until it is complete (Linux
// O_TMPFILE): a save killed on the way leaves nothing behind. It then gets a
// hidden name beside the target (.NAME.tmpXXXXXX), only to be renamed over
// the target at once; elsewhere it is made under that name from the start.
// While a save writes, it holds a lock on its file from the moment the file
// has a name, so the leftovers of saves that died can be told from the files
// of saves still running and removed.
// The operations that look into a directory write `directory_listings`.
#include <string>

namespace pixolant {

struct TemporaryFile {
    int descriptor = -1;
    bool unnamed = false;
    std::string path; // its name beside the target, once it has one
};

// Opened for writing in the directory of `target`; false when none can be made.
bool make_temporary(const std::string& target, bool unnamed_allowed, TemporaryFile& file);
// Gives a complete unnamed file its name beside the target (a named one has it).
bool name_temporary(TemporaryFile& file, const std::string& target);
// Gives a complete temporary file the target's name: an unnamed file that may
// replace nothing is linked there at once (which fails where the target has
// appeared); any other is named beside the target and renamed over it.
bool move_into_place(TemporaryFile& file, const std::string& target, bool replace);
// Removes the temporary files of this program's naming beside `target` that no
// running save holds.
void remove_leftovers(const std::string& target);

} // namespace pixolant
