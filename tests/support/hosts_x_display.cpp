/*
 * Settles once per process whether an X display can be had, starting a virtual server if the
 * environment names none. The child reports its display number through a pipe, and the parent puts
 * it in DISPLAY for clients opened later.
 */
#include "support/hosts_x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

pid_t xvfb_pid = 0;

void stop_xvfb() {
    if (xvfb_pid <= 0) return;
    kill(xvfb_pid, SIGTERM);
    waitpid(xvfb_pid, nullptr, 0);
    // Clearing the pid lets the exit handler run again without effect after a failed start has
    // already called this.
    xvfb_pid = 0;
}

// Xvfb tells the display number it chose through -displayfd once it is ready.
bool start_xvfb() {
    int ready[2];
    if (pipe(ready) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(ready[0]);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    // While the parent held this end open, a child that died would not show as end of file.
    close(ready[1]);
    xvfb_pid = pid;
    std::atexit(stop_xvfb);
    std::string number;
    pollfd wait = {ready[0], POLLIN, 0};
    char c;
    while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) {
        stop_xvfb();
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

} // namespace

bool have_x_display() {
    static const bool available = [] {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) return true;
        return start_xvfb();
    }();
    return available;
}
