#pragma once
// Headless host: the screen lives in memory and input comes from a script.
// Commands are carried out one at a time, each at an input call made while the
// keyboard buffer is empty; when the script runs out, the run ends (RunEnded).
#include <cstddef>
#include <string>
#include <vector>

#include "platform/host.h"

struct ScriptCommand; // defined in script.h

class HeadlessHost final : public Host {
public:
    HeadlessHost();
    ~HeadlessHost() override;
    // Replaces the script. False, with a message naming the line, on a bad line.
    bool load_script(const std::string& text, std::string& error);
    // Written just before the video mode of program start is restored.
    void set_screenshot_path(std::string path);

    void poll(InputCall call, bool blocking) override;
    void beep() override {}
    void before_mode_restore() override;

    std::size_t commands_left() const;

private:
    struct Impl;
    Impl* impl_;
};

// Fields of the state dump that platform/ cannot know (the editor state): a
// function returning them as a JSON fragment, `"color1": 0, ...` without braces.
using StateDumpFields = std::string (*)();
void set_state_dump_fields(StateDumpFields fields);

// PNG, 640 x 350, palette-indexed with the default EGA colours.
bool write_screenshot(const char* path);
bool write_state_dump(const char* path);
