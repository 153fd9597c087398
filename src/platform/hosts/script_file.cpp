/*
 * Opens a script source and hands out its lines through the small buffer in ScriptFile.
 * open_script_file judges what the path names, opens it and judges the open descriptor again;
 * read_script_line takes bytes from the buffer and calls fill when it is used up. fill passes its
 * outcome on in errno, so no other call may come between the two. Open first, read while the
 * result is Line, then close; standard input is only borrowed and stays open.
 */
#include "platform/hosts/script_file.h"
#include "platform/messages/shown_name.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pixolant {

namespace {

bool is_script_kind(int descriptor, const struct stat& status) {
    if (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode)) return true;
    return S_ISCHR(status.st_mode) && isatty(descriptor) == 1;
}

std::string kind_error(const std::string& shown, const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return "script " + shown + " is a directory";
    return "script " + shown + " is no regular file, FIFO or terminal";
}

// A device is opened without blocking and without becoming the controlling
// terminal, and only then looked at; a FIFO waits for its writer as it should.
int open_path(const std::string& path, const struct stat& status) {
    if (!S_ISCHR(status.st_mode)) return open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor >= 0) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

// False at the end of the source or on an error (errno then set, else 0).
bool fill(ScriptFile& file) {
    for (;;) {
        const ssize_t got = read(file.descriptor, file.buffer.data(), file.buffer.size());
        if (got > 0) {
            file.start = 0;
            file.end = static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) {
            // read leaves errno alone at the end of input, so an old value here would make
            // read_script_line report a failure.
            errno = 0;
            return false;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        pollfd ready{file.descriptor, POLLIN, 0}; // a non-blocking standard input
        if (poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
    }
}

} // namespace

bool open_script_file(const std::string& path, ScriptFile& file, std::string& error) {
    // Drops the old descriptor without closing it, so a file still open must go through
    // close_script_file first.
    file = ScriptFile{};
    const std::string shown = "'" + shown_name(path) + "'";
    struct stat status {};
    if (path == "-") {
        if (fstat(STDIN_FILENO, &status) != 0) {
            error =
                "cannot read the script from standard input: " + shown_error(errno);
            return false;
        }
        if (!is_script_kind(STDIN_FILENO, status)) {
            error = kind_error("on standard input", status);
            return false;
        }
        file.descriptor = STDIN_FILENO;
        return true;
    }
    if (stat(path.c_str(), &status) != 0) {
        error = "cannot read script " + shown + ": " + shown_error(errno);
        return false;
    }
    // Every character device passes here, because isatty needs an open descriptor; a socket or
    // block device is refused unopened.
    if (S_ISDIR(status.st_mode) ||
        !(S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) {
        error = kind_error(shown, status);
        return false;
    }
    const int descriptor = open_path(path, status);
    if (descriptor < 0) {
        error = "cannot read script " + shown + ": " + shown_error(errno);
        return false;
    }
    // The name may lead elsewhere since stat, so the descriptor itself is judged; a device that is
    // no terminal is refused here.
    if (fstat(descriptor, &status) != 0 || !is_script_kind(descriptor, status)) {
        close(descriptor);
        error = kind_error(shown, status);
        return false;
    }
    file.descriptor = descriptor;
    file.owned = true;
    return true;
}

// With the descriptor at -1 a second close does nothing and a further read gives End.
void close_script_file(ScriptFile& file) {
    if (file.owned && file.descriptor >= 0) close(file.descriptor);
    file.descriptor = -1;
    file.owned = false;
}

ScriptRead read_script_line(ScriptFile& file, std::string& line) {
    line.clear();
    if (file.descriptor < 0) return ScriptRead::End;
    ++file.line_number;
    bool any = false;
    for (;;) {
        if (file.start == file.end && !fill(file)) {
            if (errno != 0) return ScriptRead::Failed;
            // Bytes before the end form a last line: "ab" without a newline gives Line, and the
            // next call gives End.
            return any ? ScriptRead::Line : ScriptRead::End;
        }
        any = true;
        const char* from = file.buffer.data() + file.start;
        const std::size_t available = file.end - file.start;
        const void* newline = std::memchr(from, '\n', available);
        const std::size_t take =
            newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - from)
                    : available;
        // Tested before appending, so the line never outgrows the limit: 65536 bytes and a newline
        // pass, one byte more is refused.
        if (line.size() + take > script_line_limit) return ScriptRead::TooLong;
        line.append(from, take);
        file.start += take;
        if (newline) {
            // Steps over the newline, which take does not count; otherwise the next call would
            // return an empty line.
            ++file.start;
            return ScriptRead::Line;
        }
    }
}

} // namespace pixolant
