/*
 * Turns one line of script text into the steps the host carries out. parse_script_line passes over
 * blank lines and comments and lets a LineReader fill a list of its own, which joins the caller's
 * only when the whole line is good. Key names go to key_by_name, which tries a combination first
 * and then the table. Within LineReader a fault is a message text, an empty one meaning success;
 * the line number is put in front at the end.
 */
#include "platform/hosts/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/devices/key_codes.h"
#include "platform/hosts/key_combinations.h"
#include "platform/messages/shown_name.h"

namespace pixolant {

/* Script lines are split on blanks and tabs; `type` and the file commands take
   the rest of the line as it stands, so texts and names may hold blanks. */

namespace {

struct NamedKey {
    const char* name;
    KeyCode key;
};

// Names must be in capitals, because same_name raises only the script's side. Keys that give no
// character have 0 there, and control_combination relies on that to go by the scan code for the
// arrows.
const NamedKey named_keys[] = {
    {"ESC", key_escape},           {"ENTER", key_enter},
    {"BKSP", key_backspace},       {"TAB", key_tab},
    {"SPACE", key_space},          {"F1", {f1_scan, 0}},
    {"F2", {f2_scan, 0}},          {"F3", {f3_scan, 0}},
    {"F4", {f4_scan, 0}},          {"F5", {f5_scan, 0}},
    {"F6", {f6_scan, 0}},          {"F7", {f7_scan, 0}},
    {"F8", {f8_scan, 0}},          {"F9", {f9_scan, 0}},
    {"F10", {f10_scan, 0}},        {"F11", {f11_scan, 0}},
    {"F12", {f12_scan, 0}},        {"INS", {insert_scan, 0}},
    {"DEL", {delete_scan, 0}},     {"HOME", {home_scan, 0}},
    {"END", {end_scan, 0}},        {"PGUP", {page_up_scan, 0}},
    {"PGDN", {page_down_scan, 0}}, {"UP", {up_scan, 0}},
    {"DOWN", {down_scan, 0}},      {"LEFT", {left_scan, 0}},
    {"RIGHT", {right_scan, 0}},
};

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && is_blank(line[at])) ++at;
        std::size_t start = at;
        while (at < line.size() && !is_blank(line[at])) ++at;
        // Blanks at the end of the line leave at equal to start, and no empty word is added for
        // them.
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The whole word must be a decimal number: `12x` fails because reading stops before the end. A
// number outside low to high has already been stored in `value` when false is returned, so callers
// must not use it then.
bool parse_number(const std::string& word, int low, int high, int& value) {
    const char* end = word.data() + word.size();
    auto [stop, fault] = std::from_chars(word.data(), end, value);
    return fault == std::errc() && stop == end && value >= low && value <= high;
}

// The text after the command word and one blank; for file names also without
// surrounding blanks.
std::string rest_of_line(const std::string& line, std::size_t command_length) {
    // The caller has already found a word in the line, so this search succeeds. Adding the length
    // leaves start on the blank after the command: `type  a`, with two blanks, gives " a", and a
    // bare `type` gives an empty text.
    std::size_t start = line.find_first_not_of(" \t");
    start += command_length;
    return start < line.size() ? line.substr(start + 1) : std::string();
}

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A word of a bad line as the message shows it: as names are shown (see
// shown_name.h), and no more than a screenful of a huge one.
std::string quoted(const std::string& word) {
    // Counts bytes of the word itself, before shown_name has rendered them.
    constexpr std::size_t shown_limit = 40;
    return "\"" + shown_name(std::string_view(word).substr(0, shown_limit)) +
           (word.size() > shown_limit ? "...\"" : "\"");
}

// Mouse positions are the driver's 16-bit values; it clamps them to its ranges.
constexpr int coordinate_min = -32768;
constexpr int coordinate_max = 32767;
constexpr int all_buttons = 7;

// Reads one good line into steps. It holds the list by reference, so the list must outlive it.
// Steps added before a bad word stay in the list, which is why the caller passes a temporary one.
class LineReader {
  public:
    LineReader(std::vector<ScriptCommand>& commands, long line) : commands_(commands), line_(line) {}

    // An empty result means the line was good.
    std::string read(const std::string& text) {
        std::vector<std::string> words = split_words(text);
        // Relies on the line holding at least one word; parse_script_line returns early for blank
        // lines.
        const std::string& command = words[0];
        std::size_t arguments = words.size() - 1;
        if (command == "key") {
            if (arguments == 0) return "key needs at least one key name";
            for (std::size_t i = 1; i < words.size(); ++i) {
                KeyCode key;
                if (!key_by_name(words[i], key)) return "unknown key name " + quoted(words[i]);
                add_key(key);
            }
        } else if (command == "type") {
            std::string typed = rest_of_line(text, command.size());
            if (typed.empty()) return "type needs a text";
            for (char c : typed) {
                KeyCode key;
                if (!key_for_character(c, key))
                    return "type takes printable ASCII only (use char for code " +
                           std::to_string(static_cast<unsigned char>(c)) + ")";
                add_key(key);
            }
        } else if (command == "char") {
            int code = 0, scan = 0;
            if (arguments < 1 || arguments > 2) return "char needs CODE [SCAN]";
            if (!parse_number(words[1], 0, 255, code))
                return "bad character code " + quoted(words[1]);
            if (arguments == 2 && !parse_number(words[2], 0, 255, scan))
                return "bad scan code " + quoted(words[2]);
            // KeyCode takes the scan code first, the reverse of the command's order. Both numbers
            // are within 0 to 255 here, so the casts lose nothing; without SCAN the scan code is
            // 0.
            add_key({static_cast<std::uint8_t>(scan), static_cast<std::uint8_t>(code)});
        } else if (command == "move" || command == "click") {
            // A click without MASK presses with mask 1.
            int x, y, mask = 1;
            bool is_click = command == "click";
            if (arguments != 2 && !(is_click && arguments == 3))
                return is_click ? "click needs X Y [MASK]" : "move needs X Y";
            if (!parse_number(words[1], coordinate_min, coordinate_max, x))
                return "bad x " + quoted(words[1]);
            if (!parse_number(words[2], coordinate_min, coordinate_max, y))
                return "bad y " + quoted(words[2]);
            if (arguments == 3 && !parse_number(words[3], 0, all_buttons, mask))
                return "bad button mask " + quoted(words[3]);
            // The move comes first so that the press happens at the new place: `click 10 20` gives
            // a move to 10, 20, then buttons 1, then buttons 0.
            add({.action = ScriptAction::Move, .x = x, .y = y});
            if (is_click) {
                add_buttons(mask);
                add_buttons(0);
            }
        } else if (command == "buttons") {
            int mask;
            if (arguments != 1) return "buttons needs MASK";
            if (!parse_number(words[1], 0, all_buttons, mask))
                return "bad button mask " + quoted(words[1]);
            add_buttons(mask);
        } else if (command == "screenshot" || command == "dump") {
            std::string file = trimmed(rest_of_line(text, command.size()));
            if (file.empty()) return command + " needs a file name";
            add({.action = command == "dump" ? ScriptAction::Dump : ScriptAction::Screenshot,
                 .file = file});
        } else if (command == "drop") {
            // A file dropped on the window: the rest of the line is its host
            // path, blanks included.
            std::string file = rest_of_line(text, command.size());
            // Trimmed for the test only: a name of nothing but blanks is refused, while any other
            // keeps the blanks around it.
            if (trimmed(file).empty()) return "drop needs a file name";
            add({.action = ScriptAction::Drop, .file = file});
        } else {
            return "unknown command " + quoted(command);
        }
        return {};
    }

  private:
    // Every step passes through here and gets its line number, which the host names when a
    // screenshot or dump cannot be written.
    void add(ScriptCommand command) {
        command.line = line_;
        commands_.push_back(std::move(command));
    }
    void add_key(KeyCode key) { add({.action = ScriptAction::Key, .key = key}); }
    void add_buttons(int mask) {
        add({.action = ScriptAction::Buttons, .buttons = static_cast<std::uint16_t>(mask)});
    }

    std::vector<ScriptCommand>& commands_;
    long line_;
};

} // namespace

namespace {

bool same_name(const std::string& name, const char* upper) {
    // The lengths must be compared first, as std::equal reads as many characters from `upper` as
    // `name` has.
    return name.size() == std::strlen(upper) &&
           std::equal(name.begin(), name.end(), upper, [](char a, char b) {
               // toupper is undefined for negative values other than EOF, which a plain char above
               // 127 may be.
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

// CTRL+Z, alt+f, ALT+BKSP: a prefix, then one character or the name of a key.
bool combination_by_name(const std::string& name, KeyCode& key) {
    const std::size_t plus = name.find('+');
    // With no plus sign, or nothing after it, this is no combination, and key_by_name goes on to
    // its table.
    if (plus == std::string::npos || plus + 1 == name.size()) return false;
    const std::string modifier = name.substr(0, plus);
    const std::string rest = name.substr(plus + 1);
    KeyCode alone;
    // One character is looked up as typed, so the f of alt+f counts as a letter. Anything longer
    // goes back to key_by_name: ALT+BKSP asks it for BKSP. The rest is shorter each time, so this
    // ends.
    if (rest.size() == 1 ? !key_for_character(rest[0], alone) : !key_by_name(rest, alone))
        return false;
    if (same_name(modifier, "CTRL")) return control_combination(alone, key);
    if (same_name(modifier, "ALT")) return alt_combination(alone, key);
    return false;
}

} // namespace

bool key_by_name(const std::string& name, KeyCode& key) {
    // No name in the table holds a plus sign, so a combination without a code, such as ALT+2,
    // fails there as well.
    if (combination_by_name(name, key)) return true;
    for (const NamedKey& named : named_keys) {
        if (same_name(name, named.name)) {
            key = named.key;
            return true;
        }
    }
    return false;
}

bool key_for_character(char character, KeyCode& key) {
    unsigned char code = static_cast<unsigned char>(character);
    // Tab (9) is outside the range too, so a tab inside a `type` text makes the line bad.
    if (code < 32 || code > 126) return false;
    key = {us_scan_code(character), code};
    return true;
}

bool parse_script_line(std::string line, long line_number, std::vector<ScriptCommand>& commands,
                       std::string& error) {
    // A line ending in CR LF would otherwise keep the CR in its last word, and `key F1` would name
    // an unknown key.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    // A # starts a comment only as the first character after any blanks; `type #1` types both
    // characters.
    if (first == std::string::npos || line[first] == '#') return true;
    // Collected apart, so that `key F1 NOSUCH` adds nothing to `commands`, not even the F1.
    std::vector<ScriptCommand> read;
    std::string fault = LineReader(read, line_number).read(line);
    if (!fault.empty()) {
        error = "line " + std::to_string(line_number) + ": " + fault;
        return false;
    }
    std::move(read.begin(), read.end(), std::back_inserter(commands));
    return true;
}

} // namespace pixolant
