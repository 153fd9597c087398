#pragma once
// Headless host: the screen lives in memory and input comes from a script.
// Commands are carried out one at a time, each at an input call made while the
// keyboard buffer is empty; when the script runs out, the run ends (RunEnded).
//
// Each key of a `key` or `type` line is a command of its own, so a script never
// overfills the 16-key buffer. A mouse change (move, buttons, each half of a
// click) holds the next command until a read_pointer has returned it, while a
// mouse is installed and the program is not waiting for a key. A command held
// back by a waiting key or an unseen mouse change goes ahead after 10,000 polls.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/devices/display.h"
#include "platform/devices/host.h"

namespace pixolant {

struct ScriptCommand; // defined in script.h

class HeadlessHost final : public Host {
  public:
    HeadlessHost();
    ~HeadlessHost() override;
    // Replaces the script by one read from a file a line at a time, as the run
    // needs it (see script_file.h). False, with a message, when it cannot be
    // opened. A bad line, one too long or a read error found later ends the
    // run there (RunEnded), told on stderr, with no screenshot at the end.
    bool open_script(const std::string& path, std::string& error);
    // Written just before the video mode of program start is restored.
    void set_screenshot_path(std::string path);
    // Where the script's screenshot and dump paths are written, and which
    // files its drops name: the path as the resolver gives it (by default, as
    // the script has it).
    using OutputPath = std::string (*)(const std::string& path);
    void set_output_paths(OutputPath resolver);

    void poll(InputCall call, bool blocking) override;
    void beep() override {}
    void before_mode_restore() override;

    // A screenshot or dump could not be written (each failure is also told on stderr).
    bool output_failed() const;
    // The script file held a bad line or could not be read to its end.
    bool script_failed() const;

  private:
    struct Impl;
    Impl* impl_;
};

inline constexpr int held_command_polls = 10000;

// --adapter vga (the default), ega, other (no usable display) or vga-no-mode16
// (mode 16 does not take effect). False for any other word.
bool parse_adapter(const char* word, AdapterKind& adapter, bool& mode16_works);

// Fields of the state dump that platform/ cannot know (the editor state): a
// function returning them as a JSON fragment, `"color1": 0, ...` without braces.
using StateDumpFields = std::function<std::string()>;
// writes: the dump's fields
void set_state_dump_fields(StateDumpFields fields);
// A JSON string literal of any bytes; bytes outside printable ASCII become \u00XX.
std::string json_string(const char* text);
std::string state_dump_json();

// PNG, 640 x 350, palette-indexed with the default EGA colours. Both are
// written whole or not at all (see output_file.h); false with the reason in
// `why` when given.
// writes: directory_listings (the sweep beside the target)
bool write_screenshot(const char* path, std::string* why = nullptr);
// writes: directory_listings (the sweep beside the target)
bool write_state_dump(const char* path, std::string* why = nullptr);

} // namespace pixolant
