// Names come from the list one at a time through a fixed buffer: a line
// longer than any path is refused as it is read, never held whole.
#include "app/input_names.h"

#include "platform/messages/shown_name.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace pixolant {

// `names` holds the place reached, so each call goes on where the last one stopped: first through
// the arguments, then through the list. `name` is written only when Name is returned.
NextName next_input_name(InputNames& names, std::string& name) {
    if (names.arguments != nullptr && names.next_argument < names.arguments->size()) {
        name = (*names.arguments)[names.next_argument++];
        return NextName::Name;
    }
    if (names.list == nullptr) return NextName::End;
    char buffer[longest_listed_name];
    // `empty` counts the empty entries passed over within this call, so each name found starts the
    // count anew. 4096 of them before a name are accepted; the 4097th gives TooManyEmpty.
    for (std::size_t empty = 0;; ++empty) {
        if (empty > most_empty_entries) return NextName::TooManyEmpty;
        std::size_t length = 0;
        int c;
        // getc_unlocked gives bytes as 0 to 255, so the separator is compared as an unsigned char
        // too.
        while ((c = getc_unlocked(names.list)) != EOF && c != static_cast<unsigned char>(names.separator)) {
            // Tested before the byte is stored: a name of exactly 4096 bytes passes, and byte 4097
            // ends the read. The rest of that entry stays unread in the stream, so a further call
            // would take it for a new name.
            if (length == sizeof buffer) {
                ++names.line;
                return NextName::TooLong;
            }
            buffer[length++] = static_cast<char>(c);
        }
        // Comes before the other tests, so that a name cut short by a read error is not handed out
        // as a whole one.
        if (c == EOF && std::ferror(names.list) != 0) return NextName::Unreadable;
        // Only an end with no bytes before it is the end of the list; a last entry without a
        // separator is still returned as a name.
        if (c == EOF && length == 0) return NextName::End;
        // Empty entries count as well, so the number in a message is the entry's place in the
        // list.
        ++names.line;
        if (length == 0) continue;
        name.assign(buffer, length);
        return NextName::Name;
    }
}

// Any value but TooLong and TooManyEmpty gets the words for an unreadable list, so it is meant
// only for the three failures.
std::string list_failure(const InputNames& names, NextName failure) {
    if (failure == NextName::TooLong)
        return "--files-from " + shown_name(names.label) + ": entry " + std::to_string(names.line) + " is longer than " +
               std::to_string(longest_listed_name) + " bytes";
    if (failure == NextName::TooManyEmpty)
        return "--files-from " + shown_name(names.label) + ": over " + std::to_string(most_empty_entries) +
               " empty entries in a row up to entry " + std::to_string(names.line);
    return "--files-from " + shown_name(names.label) + ": cannot be read";
}

InputNames argument_names(const std::vector<std::string>& arguments) {
    return InputNames{&arguments, 0, nullptr, {}, '\n', 0};
}

bool open_input_names(const std::vector<std::string>& arguments, const std::string& path, bool null_separated,
                      InputNames& names, std::string& error) {
    // `names` is whole before anything can fail: after a false return it still gives the
    // arguments, with no list.
    names = argument_names(arguments);
    names.label = path;
    names.separator = null_separated ? '\0' : '\n';
    if (path.empty()) return true;
    names.list = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (names.list == nullptr) {
        error = "--files-from " + shown_name(path) + ": " + (errno == ENOENT  ? "not found"
                                                            : errno == ELOOP ? link_loop_text
                                                                             : "cannot be read");
        return false;
    }
    struct stat status {};
    // fopen can open a directory for reading, and the error would then come only with the first
    // read. Only directories are turned away here; a pipe or a device may serve as the list.
    if (fstat(fileno(names.list), &status) == 0 && S_ISDIR(status.st_mode)) {
        close_input_names(names);
        error = "--files-from " + shown_name(path) + ": not a regular file";
        return false;
    }
    return true;
}

void close_input_names(InputNames& names) {
    // Standard input was not opened here and stays open. With `list` null afterwards, a second
    // close does nothing.
    if (names.list != nullptr && names.list != stdin) std::fclose(names.list);
    names.list = nullptr;
}

} // namespace pixolant
