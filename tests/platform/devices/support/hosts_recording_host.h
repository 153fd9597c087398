#pragma once
// A host for device tests: records the calls the devices make and can feed
// keys on blocking polls, or ask to quit on a chosen poll.
#include <vector>

#include "platform/devices/host.h"
#include "platform/devices/keyboard.h"

using namespace pixolant;

struct RecordingHost final : Host {
    struct Poll {
        InputCall call;
        bool blocking;
    };
    std::vector<Poll> polls;
    std::vector<KeyCode> keys_on_blocking_poll; // one pushed per blocking poll
    std::vector<int> warps;                     // x, y pairs
    int quit_on_poll = -1;                      // index of the poll that asks to quit

    void poll(InputCall call, bool blocking) override {
        if (int(polls.size()) == quit_on_poll) request_quit();
        polls.push_back({call, blocking});
        if (blocking && !keys_on_blocking_poll.empty()) {
            keyboard_push(keys_on_blocking_poll.front());
            keys_on_blocking_poll.erase(keys_on_blocking_poll.begin());
        }
    }
    void beep() override {}
    void pointer_warped(int x, int y) override {
        warps.push_back(x);
        warps.push_back(y);
    }
};
