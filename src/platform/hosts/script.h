#pragma once
// Input scripts of the headless host: one command a line, read into a list of
// single steps. A `key` line with several names and a `type` line give one
// step per key, and a `click` gives three (move, press, release), so that the
// host can hand them to the program one at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices/keyboard.h"

namespace pixolant {

enum class ScriptAction : std::uint8_t { Key, Move, Buttons, Screenshot, Dump, Drop };

struct ScriptCommand {
    ScriptAction action = ScriptAction::Key;
    KeyCode key = {};          // Key
    int x = 0, y = 0;          // Move
    std::uint16_t buttons = 0; // Buttons
    std::string file = {};     // Screenshot, Dump, Drop
    long line = 0;             // where in the script it came from
};

// The commands of one line (none for a blank line or a # comment), appended.
// False, with a message naming the line ("line 3: ..."), on a bad line.
bool parse_script_line(std::string line, long line_number, std::vector<ScriptCommand>& commands,
                       std::string& error);

// ESC, ENTER, F1, ... (any case) to the codes the key gives; CTRL+ or ALT+ and
// a letter, a digit or a key name to the codes of the combination.
bool key_by_name(const std::string& name, KeyCode& key);
// A printable ASCII character to its codes on a US PC keyboard.
bool key_for_character(char character, KeyCode& key);

} // namespace pixolant
