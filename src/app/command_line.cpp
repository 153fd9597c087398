/*
 * Turns the program's arguments into one CommandLine, refuses combinations that do not go
 * together, and builds the text of --help. parse_command_line walks the arguments once, storing
 * options and checking values as they come, and tests combinations only afterwards, since options
 * may stand in any order. Its last step is check_conversion, which passes runs that add or sync
 * images on to check_making. The first fault found ends the parse with false and a message in
 * `error`. The help joins fixed text with a paragraph wrapped from the key table, so key words are
 * kept in that table alone.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/key_table.h"
#include "platform/hosts/headless_host.h"
#include "platform/messages/shown_name.h"

namespace pixolant {

namespace {

// Broken into lines by hand and not used by the parser: an option added or a range changed in
// parse_command_line has to be changed here as well.
const char options_text[] =
    "Usage: pixolant [OPTIONS] [ICON]\n"
    "       pixolant --export-png [--output-dir DIR] [--force] [--lenient [--all-images]] ICON...\n"
    "       pixolant --import-png [--output-dir DIR] [--force] [--lenient] [--fit] [--dither]\n"
    "                [--cursor X,Y] PNG...\n"
    "       pixolant --import-png --into ICON [--lenient] [--dither] PNG...\n"
    "       pixolant --check [--lenient] [--transparency] FILE...\n"
    "       pixolant --lenient [--add-sizes 16,32,48] [--sync-images] [--output-dir DIR]\n"
    "                [--force] ICON...\n"
    "       (each of the last five also with --files-from LIST [--null] for its files)\n"
    "Edit 32 x 32, 16-colour icon files (766-byte .ICO), convert them to PNG and back,\n"
    "or check how they load.\n"
    "\n"
    "  ICON                 the icon file to open at once\n"
    "  --lenient            also load icons whose header fields that drawing does\n"
    "                       not use differ, and palettes beyond the five known ones;\n"
    "                       of a file of several images, edit its 32 x 32 16-colour one\n"
    "                       (else its 16 x 16 one); Alt+N steps to the next\n"
    "  --transparency       keep the icon's mask (transparent and inverse pixels):\n"
    "                       shown on the grid, painted with the inks Screen and\n"
    "                       Inverse (Alt+9, Alt+0), saved as it stands; Alt+B\n"
    "                       changes the preview's backdrop. The menu entry and\n"
    "                       `make run` start the editor with --lenient --transparency\n"
    "  --check FILE...      tell for each file how it loads, with and without\n"
    "                       --lenient, and end (status 0: all load without a message);\n"
    "                       with --lenient also the 16-colour sizes each lacks, its\n"
    "                       stale images and the image a desktop picks at 16, 32, 48\n"
    "  --scale N            window scale, 1 to 16 (default: the largest that fits)\n"
    "  --aspect             show the 4:3 picture of a 350-line monitor\n"
    "  --fullscreen         start in fullscreen (Alt+Enter toggles)\n"
    "  --no-mouse           run as if no mouse driver were installed\n"
    "  --headless           no window; input comes from --script\n"
    "  --script FILE        headless input script ('-' for standard input)\n"
    "  --screenshot OUT.png headless: write the screen there when the run ends\n"
    "  --adapter KIND       headless display: vga, ega, other, vga-no-mode16\n"
    "  --export-png         write each ICON as a palette PNG (same name, .png), losslessly\n"
    "  --all-images         --export-png --lenient: every 16-colour 48, 32 and 16 square\n"
    "                       image of each file, as NAME-32.png, NAME-48.png, NAME-32-2.png\n"
    "                       (of a cursor also its black and white 1-bit ones)\n"
    "  --import-png         write each PNG as a 766-byte icon (same name, .ico)\n"
    "  --into ICON          --import-png: write each 48, 32 or 16 square PNG over the\n"
    "                       16-colour image of its size in ICON (NAME-32-2.png: the\n"
    "                       second), every other byte of ICON kept\n"
    "  --cursor X,Y         --import-png: write each PNG as a cursor (NAME.cur) whose\n"
    "                       hot spot is the pixel X,Y (0 to 31, from the top left); a\n"
    "                       PNG exported from a cursor is one without it\n"
    "  --fit                --import-png: scale a picture of any size to fit 32 x 32\n"
    "  --dither             --import-png: spread the colour error (Floyd-Steinberg)\n"
    "  --add-sizes SIDES    --lenient: add to each ICON the 16-colour sizes of SIDES\n"
    "                       (16, 32, 48, comma-separated) it lacks, made from the\n"
    "                       image it opens on, as Alt+A; written in place like a save\n"
    "  --sync-images        --lenient: write each ICON's 8-bit, 32-bit and PNG images\n"
    "                       anew from its 16-colour image of their size where they\n"
    "                       differ, as Alt+S; a file with nothing to change is not\n"
    "                       written, one whose bytes in no image would go is refused\n"
    "                       without --force\n"
    "  --output-dir DIR     write the converted files into DIR, not beside their inputs\n"
    "                       (--add-sizes, --sync-images: the changed files)\n"
    "  --force              replace converted files that exist already\n"
    "  --files-from LIST    --check, the conversions, --add-sizes and --sync-images:\n"
    "                       also take the files named in LIST, one a line ('-' for\n"
    "                       standard input)\n"
    "  --null               the names in LIST end in a NUL byte (find -print0)\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n";

// Goes through add_wrapped like the clauses after it, so the first keys continue on the same line.
const char keys_opening[] = "Keys beyond the F-key list (F11 shows them in the window):";

const char closing_text[] =
    "In the browser PgUp and Home page back. Files dropped on the window open.\n"
    "See man pixolant.\n";

// The longest line in characters, without its newline. It governs only the wrapped paragraph of
// keys.
constexpr std::size_t usage_width = 79;

// Words added to `text` with a space, or at the start of a new line where
// the current one would grow past the width.
void add_wrapped(std::string& text, std::size_t& line_start, const std::string& words) {
    // `line_start` is the offset in `text` where the current line begins. The caller keeps it
    // between calls, so words added later continue the line that an earlier call left unfinished.
    std::size_t at = 0;
    while (at < words.size()) {
        std::size_t end = words.find(' ', at);
        // The last word has no space after it and runs to the end; `at` then lands past the size
        // and ends the loop.
        if (end == std::string::npos) end = words.size();
        const std::string word = words.substr(at, end - at);
        at = end + 1;
        // The 1 is the space before the word: a line of 70 characters still takes a word of 8 (70
        // + 1 + 8 = 79), while one of 9 starts a new line. At the start of a line a word is added
        // whatever its length, so an overlong one is neither split nor preceded by an empty line.
        if (text.size() > line_start && text.size() - line_start + 1 + word.size() > usage_width) {
            text += '\n';
            line_start = text.size();
        } else if (text.size() > line_start) {
            text += ' ';
        }
        text += word;
    }
}

// The keys of the key table that have words in --help: those without an
// option, then a sentence of the keys of each option ("with --lenient ...").
std::string keys_paragraph() {
    std::string text;
    std::size_t line_start = 0;
    add_wrapped(text, line_start, keys_opening);
    // Collects the words of one option's keys and adds them as one clause. It shares `text` and
    // `line_start` with the calls before it, so the order of the calls is the order in the help.
    const auto add_clause = [&](KeyOption option) {
        std::string clause;
        for (const TableKey& key : key_table()) {
            if (key.option != option || key.help_words == nullptr) continue;
            if (!clause.empty()) clause += ", ";
            clause += key.help_words;
        }
        // Leaves before the semicolon is written, so an option without words for its keys adds no
        // empty clause.
        if (clause.empty()) return;
        if (option != KeyOption::None) {
            // Ends the clause before and starts a new line for this option. `line_start` must move
            // along with the newline, or add_wrapped would measure the new line from the start of
            // the old one and break it too early.
            text += ";\n";
            line_start = text.size();
            clause = std::string("with ") + option_name(option) + " " + clause;
        }
        add_wrapped(text, line_start, clause);
    };
    // The keys that need no option come first, straight after the opening words and without a
    // "with".
    add_clause(KeyOption::None);
    for (const KeyOption option : key_options) add_clause(option);
    return text + ".\n";
}

// Digits only, so signs, blanks and fractions are refused, and at most two of them, which keeps
// atoi within range. "08" gives 8, "016" is too long. `scale` is written even when the number is
// out of range, as with 17, so it counts only when the result is true.
bool parse_scale(const std::string& text, int& scale) {
    if (text.empty() || text.size() > 2) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    scale = std::atoi(text.c_str());
    return scale >= 1 && scale <= 16;
}

// "16,32": each side once, ascending; false unless every item is 16, 32 or 48.
bool parse_sides(const std::string& text, std::vector<int>& sides) {
    // Emptied first, so when --add-sizes is given twice the later list replaces the earlier one.
    sides.clear();
    std::size_t at = 0;
    // Runs once more when `at` equals the size, so that an empty item is seen and refused: "16,"
    // has its second item at 3, the size of the text. An empty text is refused in the same way.
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(at, end - at);
        // Compared as text, so "016" or " 32" is refused and atoi below meets only these three
        // numbers.
        if (item != "16" && item != "32" && item != "48") return false;
        const int side = std::atoi(item.c_str());
        if (std::find(sides.begin(), sides.end(), side) == sides.end()) sides.push_back(side);
        at = end + 1;
    }
    // "48,16,48" is collected as 48, 16 and comes out as 16, 48.
    std::sort(sides.begin(), sides.end());
    return true;
}

// "X,Y", each a whole number from 0 to 31.
bool parse_hot_spot(const std::string& text, int& x, int& y) {
    // Splits at the first comma; a second one ends up in the Y part, where it is refused for not
    // being a digit.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    // With no sign allowed a value cannot be below 0, so only the upper bound is tested: "31"
    // passes, "32" does not.
    const auto coordinate = [](const std::string& item, int& value) {
        if (item.empty() || item.size() > 2) return false;
        for (char c : item)
            if (c < '0' || c > '9') return false;
        value = std::atoi(item.c_str());
        return value < 32;
    };
    return coordinate(text.substr(0, comma), x) && coordinate(text.substr(comma + 1), y);
}

// True for a run that changes the images of existing icons. parse_command_line and
// check_conversion both ask this, so a further option of that kind belongs here.
bool making_images(const CommandLine& line) {
    return line.add_sizes_given || line.sync_images;
}

// Takes the place of the conversion tests for these runs. --force and --output-dir are accepted
// here without a conversion.
bool check_making(const CommandLine& line, std::string& error) {
    if (!making_images(line)) return true;
    if (!line.lenient) {
        error = "--add-sizes and --sync-images need --lenient";
        return false;
    }
    if (line.check || line.export_png || line.import_png || line.headless) {
        error = "--add-sizes and --sync-images run alone: no --check, conversion or --headless";
        return false;
    }
    // A list given by --files-from is enough, even though its names are not known yet at this
    // point.
    if (line.files.empty() && line.files_from.empty()) {
        error = "--add-sizes and --sync-images need at least one file";
        return false;
    }
    // The flag tells an empty value, as in "--output-dir=", from an option that was not given.
    if (line.output_dir_given && line.output_dir.empty()) {
        error = "--output-dir needs a directory name (an empty one names none)";
        return false;
    }
    return true;
}

bool check_conversion(const CommandLine& line, std::string& error) {
    // Comes first because the test for --force and --output-dir below would refuse them without a
    // conversion, while these runs may use both.
    if (making_images(line)) return check_making(line, error);
    const bool converting = line.export_png || line.import_png;
    // Once this has passed, at most one of the two is set, which the choice of name in the last
    // message relies on.
    if (line.export_png && line.import_png) {
        error = "--export-png and --import-png cannot be combined";
        return false;
    }
    if (!converting && (line.force || line.output_dir_given)) {
        error = "--output-dir and --force need --export-png or --import-png";
        return false;
    }
    if (!line.import_png && (line.fit || line.dither)) {
        error = "--fit and --dither need --import-png";
        return false;
    }
    // Needs both options: --export-png --all-images without --lenient is refused.
    if (line.all_images && !(line.export_png && line.lenient)) {
        error = "--all-images needs --export-png and --lenient";
        return false;
    }
    if (line.cursor_given && (!line.import_png || line.into_given)) {
        error = "--cursor needs --import-png, without --into (whose cursor keeps its hot spots)";
        return false;
    }
    if (line.into_given && !line.import_png) {
        error = "--into needs --import-png";
        return false;
    }
    // Tested after the need for --import-png, so that a lone --into is told about that first.
    // --dither is not in this list and stays allowed with --into.
    if (line.into_given && (line.output_dir_given || line.force || line.fit)) {
        error = "--into writes ICON itself: no --output-dir, --force or --fit";
        return false;
    }
    // "--into=" sets the flag but leaves the name empty, which is why the two are tested apart.
    if (line.into_given && line.into.empty()) {
        error = "--into needs an icon file name";
        return false;
    }
    if (line.output_dir_given && line.output_dir.empty()) {
        error = "--output-dir needs a directory name (an empty one names none)";
        return false;
    }
    if (converting && line.headless) {
        error = "a conversion runs without --headless";
        return false;
    }
    if (converting && line.files.empty() && line.files_from.empty()) {
        // Exactly one of the two conversions is set here, so the name in the message is the one
        // the user gave.
        error = std::string(line.export_png ? "--export-png" : "--import-png") + " needs at least one file";
        return false;
    }
    return true;
}

} // namespace

std::string usage_text() {
    // keys_paragraph returns a std::string, which makes both additions string joins; two character
    // arrays could not be added directly.
    return options_text + keys_paragraph() + closing_text;
}

// On false, `line` may be partly filled and `error` holds the message. The files named are not
// opened here; only the form of the arguments is judged.
bool parse_command_line(int argc, char** argv, CommandLine& line, std::string& error) {
    // Clears what an earlier parse may have left; the adapter and its mode 16 then get the values
    // that hold without --adapter.
    line = CommandLine{};
    line.adapter = AdapterKind::Vga;
    line.mode16_works = true;
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An argument is a name when it follows "--", is shorter than two characters or does not
        // begin with two dashes. The length is tested before the second character is looked at.
        if (options_done || arg.size() < 2 || arg[0] != '-' || arg[1] != '-') {
            // A single dash with letters after it, like "-x", is refused as an option, whereas "-"
            // alone passes as a name. After "--" both are names.
            if (arg.size() > 1 && arg[0] == '-' && !options_done) {
                error = "unknown option '" + shown_name(arg) + "' (try --help)";
                return false;
            }
            // The first name goes both into `icon` and into `files`, so a run on several files
            // finds it in the list with the others.
            if (!line.has_icon) {
                line.has_icon = true;
                line.icon = arg;
            }
            line.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_done = true;
            continue;
        }
        std::string name = arg, value;
        bool inline_value = false;
        // Split at the first "=", so the value may contain more of them: "--into=a=b.ico" gives
        // "a=b.ico".
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inline_value = true;
        }
        // Must list each option whose branch below uses `value`. One left out would be refused
        // with "=", and without it the next argument would be taken as a file name.
        bool takes_value = name == "--scale" || name == "--script" || name == "--screenshot" ||
                           name == "--adapter" || name == "--output-dir" || name == "--files-from" ||
                           name == "--into" || name == "--add-sizes" || name == "--cursor";
        if (takes_value && !inline_value) {
            if (i + 1 >= argc) {
                error = "option " + name + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like, even one that begins with dashes,
            // and moves `i` past it so that it is not parsed again.
            value = argv[++i];
        } else if (!takes_value && inline_value) {
            error = "option " + shown_name(name) + " takes no value";
            return false;
        }
        // A repeated switch changes nothing; of a repeated option with a value, the last one
        // holds.
        if (name == "--help") line.help = true;
        else if (name == "--version") line.version = true;
        else if (name == "--headless") line.headless = true;
        else if (name == "--no-mouse") line.no_mouse = true;
        else if (name == "--aspect") line.aspect = true;
        else if (name == "--fullscreen") line.fullscreen = true;
        else if (name == "--export-png") line.export_png = true;
        else if (name == "--import-png") line.import_png = true;
        else if (name == "--force") line.force = true;
        else if (name == "--fit") line.fit = true;
        else if (name == "--dither") line.dither = true;
        else if (name == "--all-images") line.all_images = true;
        else if (name == "--sync-images") line.sync_images = true;
        else if (name == "--add-sizes") {
            if (!parse_sides(value, line.add_sizes)) {
                error = "--add-sizes takes 16, 32 and 48, comma-separated, not '" + shown_name(value) + "'";
                return false;
            }
            line.add_sizes_given = true;
        }
        else if (name == "--cursor") {
            if (!parse_hot_spot(value, line.cursor_x, line.cursor_y)) {
                error = "--cursor takes X,Y, each from 0 to 31 (a pixel of the 32 x 32 picture), not '" +
                        shown_name(value) + "'";
                return false;
            }
            line.cursor_given = true;
        }
        else if (name == "--into") {
            // An empty value is let through here and refused by check_conversion, which can tell
            // it from a missing option by the flag.
            line.into = value;
            line.into_given = true;
        }
        else if (name == "--output-dir") {
            line.output_dir = value;
            line.output_dir_given = true;
        }
        else if (name == "--lenient") line.lenient = true;
        else if (name == "--transparency") line.transparency = true;
        else if (name == "--check") line.check = true;
        else if (name == "--null") line.null_separated = true;
        else if (name == "--files-from") {
            // Refused at once because `files_from` has no flag of its own: empty means further
            // down that the option was not given.
            if (value.empty()) {
                error = "--files-from needs a file name ('-' for standard input)";
                return false;
            }
            line.files_from = value;
        }
        else if (name == "--script") line.script = value;
        else if (name == "--screenshot") line.screenshot = value;
        else if (name == "--scale") {
            if (!parse_scale(value, line.scale)) {
                error = "--scale takes a whole number from 1 to 16, not '" + shown_name(value) + "'";
                return false;
            }
        } else if (name == "--adapter") {
            // One word sets two fields, the kind of adapter and whether its mode 16 works.
            if (!parse_adapter(value.c_str(), line.adapter, line.mode16_works)) {
                error = "--adapter takes vga, ega, other or vga-no-mode16, not '" + shown_name(value) + "'";
                return false;
            }
        } else {
            error = "unknown option '" + shown_name(name) + "' (try --help)";
            return false;
        }
    }
    // From here on only combinations are tested, with the values already checked one by one.
    if (!line.files_from.empty() && !line.check && !line.export_png && !line.import_png && !making_images(line)) {
        error = "--files-from needs --check, --export-png or --import-png";
        return false;
    }
    if (line.null_separated && line.files_from.empty()) {
        error = "--null needs --files-from";
        return false;
    }
    // Names on the command line or a list will do; as with the conversions, whether the list names
    // anything is not known here.
    if (line.check && line.files.empty() && line.files_from.empty()) {
        error = "--check needs at least one FILE";
        return false;
    }
    if (line.check && line.headless) {
        error = "--check runs no editor: --headless has no use with it";
        return false;
    }
    // Both are judged by their text, so an empty value counts as not given.
    if (!line.headless && (!line.script.empty() || !line.screenshot.empty())) {
        error = "--script and --screenshot need --headless";
        return false;
    }
    // Last, so the faults in --files-from, --null, --check and --headless above are reported
    // before those of a conversion.
    return check_conversion(line, error);
}

} // namespace pixolant
