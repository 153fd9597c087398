#pragma once
// The 8.3 names handed out so far for the entries of each host directory, kept
// for the rest of the run: a name the program has shown or resolved goes on
// naming the same file while that file exists, whatever is added beside it.
// Only names that differ from their host names are kept (an upper-case 8.3
// host name always stands for itself). A directory is known by its real path.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos_files/short_names.h"

namespace pixolant {

struct KeptNames {
    KeptShortNames short_of_host;
    std::unordered_map<std::string, std::string> host_of_short;
};

KeptNames& kept_names(const std::string& host_directory);
// The names of a fresh listing replace those kept, so that the names of
// entries gone are free again.
void keep_names(KeptNames& kept, const std::vector<std::string>& host_names,
                const std::vector<std::string>& short_names);

} // namespace pixolant
