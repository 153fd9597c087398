/*
 * Parses test scripts from a string and hands them to the headless host through a file in memory.
 * The loader parses the whole text before it touches the host, so a bad line leaves the host's
 * script alone.
 */
#include "support/script_text.h"

#include <sys/mman.h>
#include <unistd.h>

using namespace pixolant;

bool parse_script(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error) {
    // Commands gather here first, so the caller's vector is unchanged when a later line is bad.
    std::vector<ScriptCommand> read;
    std::size_t at = 0;
    for (long line_number = 1; at < text.size() || line_number == 1; ++line_number) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (!parse_script_line(text.substr(at, end - at), line_number, read, error)) return false;
        at = end + 1;
    }
    commands = std::move(read);
    return true;
}

bool load_script(HeadlessHost& host, const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    if (!parse_script(text, commands, error)) return false;
    const int descriptor = memfd_create("script", MFD_CLOEXEC);
    if (descriptor < 0) {
        error = "no file in memory for the script";
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = write(descriptor, text.data() + written, text.size() - written);
        if (put <= 0) break;
        written += static_cast<std::size_t>(put);
    }
    const bool whole = written == text.size();
    if (!whole) error = "the script could not be written to memory";
    const bool opened = whole && host.open_script("/proc/self/fd/" + std::to_string(descriptor), error);
    close(descriptor); // the host has a descriptor of its own
    return opened;
}

bool script_ran_out(HeadlessHost& host) {
    try {
        host.poll(InputCall::KeyAvailable, false);
    } catch (const RunEnded&) {
        return true;
    }
    return false;
}
