#include "support/session_events.h"

#include <iterator>
#include <random>

#include "screen/grid.h"

using namespace pixolant;

namespace {

struct ByteReader {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t at = 0;

    bool done() const { return at >= size; }
    unsigned next() { return at < size ? bytes[at++] : 0u; }
    template <typename T, std::size_t N> const T& pick(const T (&table)[N]) {
        return table[next() % N];
    }
};

const char* const start_names[] = {"",        "",        "",          "ONE",     "TWO.ICO",
                                   "one.ico", "MISSING", "SHORT.ICO", "X.ICO",   "HEADER",
                                   "ODD",     "QUILT",   "NOTE.TXT",  "NEW.ICO", ""};

// The same in runs of --lenient --transparency, with the file of several images.
const char* const lenient_start_names[] = {"",        "",        "",          "ONE",     "TWO.ICO",
                                           "one.ico", "MISSING", "SHORT.ICO", "X.ICO",   "HEADER",
                                           "ODD",     "QUILT",   "NOTE.TXT",  "NEW.ICO", "",
                                           "MULTI",   "MULTI"};

const char* const key_names[] = {
    "ESC", "ENTER", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "UP",
    "DOWN", "LEFT", "RIGHT", "INS", "DEL", "BKSP", "SPACE", "HOME", "END", "PGUP", "PGDN", "TAB",
    "SPACE", "SPACE", "BKSP",
    // undo, redo and the editing tools
    "CTRL+Z", "CTRL+Z", "ALT+BKSP", "CTRL+Y", "ALT+F", "ALT+7", "ALT+8", "CTRL+LEFT", "CTRL+RIGHT",
    "CTRL+UP", "CTRL+DOWN", "ALT+H", "ALT+V", "ALT+R", "ALT+M"};

// The same with the keys of --transparency, twice each: two inks, then back;
// and Alt+N of --lenient, which runs with it (MULTI.ICO holds three images).
const char* const transparency_key_names[] = {
    "ESC", "ENTER", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "UP",
    "DOWN", "LEFT", "RIGHT", "INS", "DEL", "BKSP", "SPACE", "HOME", "END", "PGUP", "PGDN", "TAB",
    "SPACE", "SPACE", "BKSP",
    "CTRL+Z", "CTRL+Z", "ALT+BKSP", "CTRL+Y", "ALT+F", "ALT+7", "ALT+8", "CTRL+LEFT", "CTRL+RIGHT",
    "CTRL+UP", "CTRL+DOWN", "ALT+H", "ALT+V", "ALT+R", "ALT+M",
    "ALT+9", "ALT+9", "ALT+0", "ALT+0", "ALT+B", "ALT+B", "ALT+N", "ALT+N", "ALT+N"};

// Letters that choose something somewhere, in both cases where the case matters.
const char* const choice_letters[] = {"B", "C", "E", "Q", "Y", "N", "y", "n", "b",
                                      "c", "e", "q", "D", "d", "K", "0", "7", "9"};

// Names of what the scratch directory holds, and a few it does not.
constexpr const char* longest_name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567"; // fills the field
const char* const typed_names[] = {
    "ONE",        "ONE.ICO",   "TWO",    "THREE", "QUILT",   "SHORT",   "HEADER",
    "ODD",        "NOTE.TXT",  "X.ICO",  "X",     "NEW",     "NEW.ICO", "Q",
    "q",          "*",         "T*.ICO", "*.IC?", "MISSING", "one",     "two.ico",
    longest_name, "LONGNAME1", "A:ONE",  "..",    "ONE.",    "...",     "new.bmp"};

bool is_separator(unsigned code) {
    return code == '/' || code == '\\';
}

// A printable character other than a separator (for `type`).
char safe_printable(unsigned byte) {
    unsigned code = 32 + byte % 95;
    if (is_separator(code)) code = '_';
    return static_cast<char>(code);
}

struct Point {
    int x, y;
};

Point zone_point(ByteReader& in) {
    const unsigned zone = in.next() % 10;
    const unsigned a = in.next();
    const unsigned b = in.next();
    switch (zone) {
    case 0:
    case 1: // a grid cell, or the gap and palette columns beside it
        return {cell_middle_x(static_cast<int>(a % 37)), cell_middle_y(static_cast<int>(b % 32))};
    case 2: // a palette box
        return {340 + static_cast<int>(a % 14), 30 + 9 * static_cast<int>(b % 16)};
    case 3: // a help row, or the strip around it
        return {340, 14 * (13 + static_cast<int>(b % 10)) + static_cast<int>(a % 14)};
    case 4: { // the start menu strip
        const int xs[] = {100, 148, 150, 160, 220, 226, 250, 276, 300, 321};
        return {xs[a % 10], 328};
    }
    case 5: // a browser thumbnail, or the gap after it
        return {44 + 35 * static_cast<int>(a % 8) + 10, 36 + 35 * static_cast<int>(b % 8) + 10};
    case 6: { // the browser's button row
        const int xs[] = {50, 74, 110, 160, 219, 254, 285};
        return {xs[a % 7], 290 + static_cast<int>(b % 13)};
    }
    case 7: // anywhere on the screen
        return {static_cast<int>(a * 640 / 256), static_cast<int>(b * 350 / 256)};
    case 8: // off the screen
        return {static_cast<int>(a) * 8 - 1000, static_cast<int>(b) * 8 - 1000};
    default: // a cell's corners
        return {cell_left(static_cast<int>(a % 33)), cell_top(static_cast<int>(b % 33))};
    }
}

std::string point_text(Point p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// Files of the scratch directory (icons, PNGs, others), and a few it does not have.
const char* const dropped_names[] = {"ONE.ICO",  "TWO.ICO", "SHORT.ICO", "HEADER.ICO",
                                     "NOTE.TXT", "X.ICO",   "PIC.PNG",   "NEAR.PNG",
                                     "WIDE.PNG", "MISSING", "ODD.ICO",   "QUILT.ICO"};

// One script line for one event.
std::string next_event(ByteReader& in, bool transparency, bool with_drops) {
    const unsigned kind = in.next();
    if (with_drops && kind >= 244) {
        const std::string first = std::string("drop ") + in.pick(dropped_names);
        if (kind < 253) return first;
        return first + "\ndrop " + in.pick(dropped_names); // two at once
    }
    if (kind < 90) return std::string("key ") + (transparency ? in.pick(transparency_key_names) : in.pick(key_names));
    if (kind < 130) return std::string("type ") + in.pick(choice_letters);
    if (kind < 150) return std::string("type ") + in.pick(typed_names);
    if (kind < 165) return std::string("type ") + safe_printable(in.next());
    if (kind < 172) {
        unsigned code = in.next();
        const unsigned scan = in.next();
        if (is_separator(code)) code = 0;
        return "char " + std::to_string(code) + " " + std::to_string(scan);
    }
    if (kind < 200) return "move " + point_text(zone_point(in));
    if (kind < 220) {
        // Mostly a drag, released at its end: a button held while a key waits
        // repaints a cell at each of the many polls the key is held back for.
        const unsigned choice = in.next() % 16;
        const std::string press = "buttons " + std::to_string(choice < 13 ? 1 + choice % 3 : 4);
        if (choice >= 14) return choice == 14 ? press : "buttons 0";
        return press + "\nmove " + point_text(zone_point(in)) + "\nbuttons 0";
    }
    const unsigned mask = 1 + in.next() % 3;
    return "click " + point_text(zone_point(in)) + " " + std::to_string(mask);
}

// Most sessions run without faults; the others fail at one point of every
// load or every save.
void choose_faults(unsigned byte, SessionPlan& plan) {
    reset_file_faults();
    plan.saves_fail = true;
    switch (byte < 160 ? 0 : 1 + byte % 8) {
    case 0:
        plan.saves_fail = false;
        break;
    case 1:
        file_faults.open_write = true;
        break;
    case 2:
        file_faults.write_limit = 0;
        break;
    case 3:
        file_faults.write_limit = 765;
        break;
    case 4:
        file_faults.flush = true;
        break;
    case 5:
        file_faults.rename = true;
        break;
    case 6:
        file_faults.open_read = true, plan.saves_fail = false;
        break;
    default:
        file_faults.read_limit = 765, plan.saves_fail = false;
        break;
    }
    plan.faults = file_faults;
    reset_file_faults();
}

} // namespace

SessionPlan plan_session(const std::uint8_t* bytes, std::size_t size, int max_events,
                         bool transparency, bool with_drops) {
    ByteReader in{bytes, size};
    SessionPlan plan{};
    plan.transparency = transparency;
    const unsigned setup = in.next();
    plan.with_mouse = (setup & 1) != 0;
    plan.start_name = transparency ? lenient_start_names[(setup >> 1) % std::size(lenient_start_names)]
                                   : start_names[(setup >> 1) % std::size(start_names)];
    choose_faults(in.next(), plan);
    const unsigned outside = in.next();
    const long disturbances[] = {0, 0, 0, 0, 0, 40, 400, 4000};
    const long quits[] = {0, 0, 0, 0, 0, 0, 300, 3000};
    plan.disturb_every = disturbances[outside % 8];
    plan.quit_every = quits[outside / 8 % 8];
    plan.display_works = outside < 252;
    plan.with_drops = with_drops;
    while (!in.done() && plan.events < max_events) {
        plan.script += next_event(in, transparency, with_drops);
        plan.script += '\n';
        ++plan.events;
    }
    return plan;
}

std::vector<std::uint8_t> random_session_bytes(std::uint32_t seed, std::size_t count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    return bytes;
}
