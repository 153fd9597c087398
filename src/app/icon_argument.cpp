/*
 * Fits a host path into the fixed-size editor.FileName, changing the current directory when only
 * the last part of the path fits.
 */
#include "app/icon_argument.h"

#include <unistd.h>

#include <cstring>

#include "app/outcome_texts.h"
#include "document/icon.h"

namespace pixolant {

const char* take_icon_argument(const std::string& arg) {
    const std::size_t limit = file_name_size - 1;
    std::string name = arg;
    if (name.size() > limit) {
        auto separator = name.find_last_of("/\\");
        if (separator == std::string::npos || name.size() - separator - 1 > limit)
            return outcome_texts(FileOutcome::NameTooLong).status;
        // The separator stays, so "/name" yields "/" and not an empty path.
        std::string directory = name.substr(0, separator + 1);
        for (char& c : directory)
            if (c == '\\') c = '/';
        if (chdir(directory.c_str()) != 0) return outcome_texts(FileOutcome::NotFound).status;
        name = name.substr(separator + 1);
        if (name.empty()) return outcome_texts(FileOutcome::NotFound).status;
    }
    // The name has at most `limit` characters here, so the terminating zero copied with it still
    // fits.
    std::memcpy(editor.FileName, name.c_str(), name.size() + 1);
    return nullptr;
}

} // namespace pixolant
