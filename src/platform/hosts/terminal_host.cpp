#include "platform/hosts/terminal_host.h"

#include <termios.h>
#include <unistd.h>

#include "platform/devices/keyboard.h"

namespace pixolant {

namespace {

// One key from a terminal, without waiting for Enter; the run ends when
// standard input is no terminal or is closed.
class TerminalHost final : public Host {
public:
    void poll(InputCall, bool blocking) override {
        if (!blocking) return;
        if (!isatty(STDIN_FILENO)) throw RunEnded();
        termios saved{};
        tcgetattr(STDIN_FILENO, &saved);
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        unsigned char c = 0;
        const ssize_t got = read(STDIN_FILENO, &c, 1);
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        if (got != 1) throw RunEnded();
        keyboard_push({0, c});
    }
    void beep() override {}
};

TerminalHost the_terminal_host;

} // namespace

Host& terminal_host() { return the_terminal_host; }

} // namespace pixolant
