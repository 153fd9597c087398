#pragma once
// DOS 8.3 names for the entries of a host directory, files and directories
// alike. A name that already is a valid 8.3 name of characters the name field
// takes stands for itself, upper-cased; every other one (a long name, a blank,
// a '-') gets an alias such as LONGNA~1.ICO or ABCD~1.ICO for AB-CD.ICO. The aliases are numbered in the order of the host
// names' bytes, so one directory always gives the same aliases, and a name
// handed out before keeps naming its file: a file added later takes the next
// free number, not the name of one that sorts after it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pixolant {

bool is_valid_short_name(std::string_view name);
std::string upper_ascii(std::string_view text);
bool equal_ignoring_case(std::string_view a, std::string_view b);

// Host name to the 8.3 name handed out for it.
using KeptShortNames = std::unordered_map<std::string, std::string>;

// `sorted_names` in byte order, without hidden entries; one 8.3 name for each.
// A name in `kept` stays with its file unless an entry has that very name.
std::vector<std::string> assign_short_names(const std::vector<std::string>& sorted_names,
                                            const KeptShortNames& kept = {});

} // namespace pixolant
