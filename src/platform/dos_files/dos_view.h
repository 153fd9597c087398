#pragma once
// The host's file system as a DOS program sees it. A DOS name may use `\` or
// `/`; every part of it that does not exist as typed is looked up by an 8.3
// name handed out before (see kept_names.h), then without regard to case (the
// first match in name order) and then by its 8.3 name, so
// FOLDER\LONGNA~1.ICO finds folder/Long name.ico. A drive prefix such as A:
// means nothing on this host: such a name is never found. Entries whose names
// begin with a dot are hidden and never found by case or 8.3 name.
// The operations that look into a directory write `directory_listings`.
#include <string>
#include <string_view>
#include <vector>

namespace pixolant {

struct DosEntry {
    std::string host_name;
    std::string short_name; // the 8.3 name, upper case
};

// The visible entries of a host directory in byte order of their names, with
// their 8.3 names. False when the directory cannot be read.
bool read_dos_directory(const std::string& host_directory, std::vector<DosEntry>& entries);

// The host path of an existing file or directory; false when a part is missing.
bool resolve_existing(std::string_view dos_path, std::string& host_path);
// The host path to write a file to: its directory must exist; the last part
// names the existing entry it matches, else a new one as typed (never with
// the wildcards * or ?, and never hidden: a new name begins with no dot).
bool resolve_target(std::string_view dos_path, std::string& host_path);

} // namespace pixolant
