#include "platform/devices/host.h"

#include <csignal>

namespace {

class NullHost final : public Host {
public:
    void poll(InputCall, bool blocking) override {
        if (blocking) throw RunEnded();
    }
    void beep() override {}
};

NullHost the_null_host;
Host* current_host = &the_null_host;
volatile std::sig_atomic_t quit_flag = 0;

} // namespace

Host& null_host() { return the_null_host; }
Host& host() { return *current_host; }
void set_host(Host& h) { current_host = &h; }

bool quit_requested() { return quit_flag != 0; }
void request_quit() { quit_flag = 1; }
void clear_quit_request() { quit_flag = 0; }

void check_quit_request() {
    if (quit_flag) {
        quit_flag = 0;
        throw QuitRequested();
    }
}
