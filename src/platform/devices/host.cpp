/*
 * Holds the current host, a silent one until set_host replaces it, and two requests that wait for
 * the program's next input call. request_quit and an accepted request_drop only record;
 * check_host_requests later turns the record into an exception or a bell. The host is kept by
 * pointer, so it must outlive its use.
 */
#include "platform/devices/host.h"

#include <csignal>
#include <cstring>

#include "platform/devices/display.h"

namespace pixolant {

namespace {

class NullHost final : public Host {
public:
    void poll(InputCall, bool blocking) override {
        // Returning here would leave wait_for_key looping on an empty buffer.
        if (blocking) throw RunEnded();
    }
    void beep() override {}
};

NullHost the_null_host;
Host* current_host = &the_null_host;
volatile std::sig_atomic_t quit_flag = 0;

constexpr std::size_t drop_path_size = 4096;
struct DropRequest {
    char path[drop_path_size];
    bool waiting;
    bool welcome;
};
DropRequest drop_request = {};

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

void request_drop(const char* host_path) {
    const std::size_t length = std::strlen(host_path);
    // The longest path kept is 4095 bytes, leaving room for the closing zero.
    if (drop_request.waiting || length == 0 || length >= drop_path_size) {
        beep();
        return;
    }
    std::memcpy(drop_request.path, host_path, length + 1);
    drop_request.waiting = true;
}

bool welcome_drops(bool welcome) {
    const bool before = drop_request.welcome;
    drop_request.welcome = welcome;
    return before;
}

const char* dropped_file() {
    return drop_request.path;
}

void clear_drop_request() {
    drop_request = {};
}

void check_host_requests() {
    // When this throws, a waiting drop stays waiting for the next call.
    check_quit_request();
    if (!drop_request.waiting) return;
    drop_request.waiting = false;
    if (drop_request.welcome) throw FileDropped();
    beep();
}

} // namespace pixolant
