#include "support/session_harness.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>
#include <exception>
#include <sstream>
#include <stdexcept>

#include "app/mode_loop.h"
#include "app/program_state.h"
#include "document/document.h"
#include "document/icon.h"
#include "document/icon_whole_file.h"
#include "document/image_view.h"
#include "document/icon_format.h"
#include "document/undo_history.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/dos_files/file_faults.h"
#include "platform/dos_files/files.h"
#include "platform/hosts/headless_host.h"
#include "screen/grid.h"
#include "screen/help_page.h"
#include "screen/text_field.h"
#include "support/script_text.h"
#include "support/session_directory.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// Thrown out of the program at the first broken invariant: the run stops there.
struct InvariantBroken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

// A name that could lead out of the current directory: absolute, or with a
// ".." part. (The browser itself adds a separator after a typed directory.)
bool leaves_directory(const char* text, std::size_t size) {
    const std::size_t length = strnlen(text, size);
    if (length > 0 && is_separator(text[0])) return true;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= length; ++i) {
        if (i < length && !is_separator(text[i])) continue;
        if (i - start == 2 && text[start] == '.' && text[start + 1] == '.' && i < length)
            return true;
        start = i + 1;
    }
    return false;
}

std::string printable(const char* text, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < size && text[i] != 0; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c < 127)
            out += static_cast<char>(c);
        else
            out += "\\x" + std::to_string(c);
    }
    return out;
}

// The highest pixel value and drawing colour of the run.
PixelValue highest_value = 15;

std::string invariant_fault() {
    if (std::memchr(editor.FileName, 0, sizeof editor.FileName) == nullptr)
        return "FileName is not zero-terminated within its 36 bytes";
    if (leaves_directory(editor.FileName, sizeof editor.FileName) ||
        leaves_directory(text_field.working, sizeof text_field.working))
        return "a name leads out of the session's directory (FileName \"" +
               printable(editor.FileName, sizeof editor.FileName) + "\", field \"" +
               printable(text_field.working, sizeof text_field.working) + "\")";
    const int column_limit = editor.mouse_present == 0xFF ? 36 : 31;
    if (editor.cursor_column < 0 || editor.cursor_column > column_limit || editor.cursor_row < 0 ||
        editor.cursor_row > 31)
        return "cursor at column " + std::to_string(editor.cursor_column) + ", row " +
               std::to_string(editor.cursor_row);
    if (mouse.visibility > 0)
        return "pointer shown more often than hidden (" + std::to_string(mouse.visibility) + ")";
    if (editor.color1 < 0 || editor.color1 > highest_value || editor.color2 < 0 ||
        editor.color2 > highest_value)
        return "drawing colours " + std::to_string(editor.color1) + " and " +
               std::to_string(editor.color2);
    return {};
}

bool editing() {
    const char mode = main_flow.mode;
    return mode == 'E' || mode == 'C' || mode == 'K';
}

// While an icon is being edited, the picture, the preview and the colour boxes
// as the screen shows them must be what the editor holds.
std::string screen_fault() {
    if (display.mode != graphics_mode || !editing() || help_page_shown()) return {};
    const auto box_shows = [](std::int16_t colour) {
        return pattern_colour(static_cast<PixelValue>(colour), 16, 8, indicator_width, indicator_height);
    };
    if (display.pixels[38 + 8][384 + 16] != box_shows(editor.color1))
        return "the color1 box shows colour " + std::to_string(display.pixels[46][400]) +
               ", color1 is " + std::to_string(editor.color1);
    if (display.pixels[94 + 8][384 + 16] != box_shows(editor.color2))
        return "the color2 box shows colour " + std::to_string(display.pixels[102][400]) +
               ", color2 is " + std::to_string(editor.color2);
    // A 16 x 16 picture: blocks of 2 x 2 cells, in the middle of the preview;
    // a 48 x 48 one: blocks of 5 x 5, its preview over the grey around.
    const IconImage& picture = test_picture();
    const int side = picture.side;
    const int margin = (icon_size - side) / 2;
    const int block = pixel_pitch(side) - 1;
    const int inside = std::min(cell_size, block) / 2; // where the pointer stands in a block
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const PixelValue pixel = pixel_at(picture, column, row);
            const int x = pixel_middle_x(side, column);
            const int y = pixel_middle_y(side, row);
            const char* differs =
                display.pixels[130 + margin + row][384 + margin + column] != shown_over(pixel, preview_backdrop)
                    ? "preview"
                : display.pixels[y][x] != pattern_colour(pixel, inside, inside, block, block)
                    ? "grid"
                    : nullptr;
            if (differs != nullptr)
                return std::string("the ") + differs + " differs from the picture at " +
                       std::to_string(column) + ", " + std::to_string(row);
        }
    }
    return {};
}

std::string picture_fault() {
    for (const PixelValue pixel : test_picture().pixels)
        if (pixel > highest_value) return "a pixel value " + std::to_string(pixel) + " outside the run's";
    return screen_fault();
}

// " file saved" is the one text in colour 10 on the status line; the middle
// pixel row of its cells crosses the strokes of its letters.
bool status_line_says_saved() {
    const EgaColour* row = display.pixels[24 * char_cell_height + char_cell_height / 2];
    for (int x = 46 * char_cell_width; x < 57 * char_cell_width; ++x)
        if (row[x] == 10) return true;
    return false;
}

// How a file the program wrote reads: with its palette known or in an order
// of the standard colours; with the mask kept under the lenient rules a save
// keeps the palette as read, which may be one read through the nearest colours.
bool reads_as_saved(DecodeOutcome outcome) {
    const bool palette_kept = load_rules.lenient && load_rules.keep_mask;
    return outcome == DecodeOutcome::Loaded || (palette_kept && outcome == DecodeOutcome::LoadedApproximated);
}

// What the status line calls saved must be on the disk: the file named by
// FileName holds the picture, with the palette in use. Read through the
// program's own file layer (so names resolve as they did for the save), with
// its faults lifted, and decoded without disturbing the program's state.
// A file of several images holds the picture in the image shown, or a view of it.
std::string saved_file_fault() {
    const FileFaults faults = file_faults;
    reset_file_faults();
    static std::vector<std::uint8_t> bytes;
    bytes.clear();
    const FileHandle file = open_for_reading(editor.FileName);
    if (file != no_file) {
        for (int byte; bytes.size() <= icon_file_limit && (byte = read_byte(file)) >= 0;)
            bytes.push_back(static_cast<std::uint8_t>(byte));
        close_file(file);
    }
    file_faults = faults;
    const Document& document = test_document();
    const DocumentImage& image = shown_image(document);
    bool same = false;
    if (file != no_file && holds_several_images(document) && image.view) {
        IconImage view;
        same = decode_view(bytes.data(), bytes.size(), document.directory.images[static_cast<std::size_t>(image.entry)],
                           load_rules.keep_mask, view) &&
               view == image.picture;
    } else if (file != no_file && holds_several_images(document)) {
        FileImageDecoded shown{};
        same = image.entry != no_image &&
               decode_file_image(bytes.data(), bytes.size(),
                                 document.directory.images[static_cast<std::size_t>(image.entry)], load_rules,
                                 shown) &&
               reads_as_saved(shown.decoded.outcome) && shown.decoded.image == image.picture;
    } else {
        DocumentImage read_back;
        same = file != no_file &&
               reads_as_saved(decode_icon(read_back, bytes.data(), bytes.size(), load_rules)) &&
               read_back.picture == image.picture && read_back.palette == image.palette;
    }
    if (same) return {};
    return "\" file saved\" is shown, but " + printable(editor.FileName, sizeof editor.FileName) +
           " does not hold the picture";
}

// The picture a document started with: the picture whenever the history holds
// no step (a new document empties it before its picture is loaded), or as it
// was when the first step began.

// Each image of a file of several has a history, and so a start, of its own.
struct ImageStart {
    IconImage picture;
    // The history came near its bound since: its oldest steps may have given way.
    bool near_bound = false;
};
std::map<int, ImageStart> image_starts;

bool history_near_bound(const DocumentImage& image) {
    const int side = image.picture.side;
    return image.history.steps.size() + 2 > static_cast<std::size_t>(history_steps) ||
           image.history.words_used + 2 * dense_step_words(side) > history_budget(side);
}

// An image not shown whose history holds no step has no start yet: it may be
// read from the file again, or belong to a document loaded since.
void note_document_start() {
    const Document& document = test_document();
    std::erase_if(image_starts, [&](const auto& start) {
        const auto index = static_cast<std::size_t>(start.first);
        return index >= document.images.size() ||
               (start.first != document.shown && document.images[index].history.steps.empty());
    });
    const DocumentImage& image = shown_image(document);
    if (image.history.steps.empty())
        image_starts[document.shown] = {image.history.step_open ? image.history.before : image.picture, false};
    const auto start = image_starts.find(document.shown);
    if (start != image_starts.end() && history_near_bound(image)) start->second.near_bound = true;
}

// Undoes every step of an image and does them again, leaving the history as
// it found it (an open step that has changed nothing yet is opened again).
// Skipped in the middle of a stroke, and once the oldest steps may have given
// way to new ones.
std::string image_history_fault(int index, DocumentImage& image) {
    UndoHistory& history = image.history;
    const bool was_open = history.step_open;
    if (was_open && !(history.before == image.picture)) return {};
    const auto start = image_starts.find(index);
    if (start == image_starts.end() || start->second.near_bound) return {};
    const IconImage now = image.picture;
    const int done = history.done_count;
    const IconImage document_start = start->second.picture;
    while (undo_step(history, image.picture)) {
    }
    const bool back_at_start = image.picture == document_start;
    for (int i = 0; i < done; ++i) redo_step(history, image.picture);
    const bool back_at_now = image.picture == now;
    image.picture = now;
    if (was_open) begin_step(history, image.picture);
    const std::string which = "image " + std::to_string(index) + ": ";
    if (!back_at_start)
        return which + "undoing all " + std::to_string(done) + " steps does not give the document's start";
    if (!back_at_now) return which + "redoing " + std::to_string(done) + " steps does not give the picture";
    return {};
}

std::string history_fault() {
    Document& document = test_document();
    for (std::size_t i = 0; i < document.images.size(); ++i) {
        const std::string fault = image_history_fault(static_cast<int>(i), document.images[i]);
        if (!fault.empty()) return fault;
    }
    return {};
}

class CheckingHost final : public Host {
  public:
    // The headless host holds a step back for at most held_command_polls polls,
    // twice at most (an unseen pointer change, then a waiting key): a run that
    // polls longer than that for every step no longer follows its input.
    CheckingHost(HeadlessHost& inner, const SessionPlan& plan, std::size_t steps)
        : inner_(inner), plan_(plan), poll_limit_((static_cast<long>(steps) + 10) * 2 * held_command_polls) {}
    long polls = 0;

    void poll(InputCall call, bool blocking) override {
        if (++polls > poll_limit_)
            throw InvariantBroken("no end after " + std::to_string(poll_limit_) + " polls");
        // As a message of the system would, in the one pixel the program watches.
        if (plan_.disturb_every > 0 && polls % plan_.disturb_every == 0) display.pixels[6][628] = 0;
        if (plan_.quit_every > 0 && polls % plan_.quit_every == 0) request_quit();
        note_document_start();
        std::string fault = invariant_fault();
        if (fault.empty() && polls % 64 == 0) fault = picture_fault();
        if (fault.empty() && polls % 64 == 0) fault = history_fault();
        const bool says_saved = display.mode == graphics_mode && status_line_says_saved();
        if (fault.empty() && says_saved && !said_saved_) fault = saved_file_fault();
        said_saved_ = says_saved;
        if (!fault.empty()) throw InvariantBroken(fault);
        inner_.poll(call, blocking);
    }
    void beep() override { inner_.beep(); }
    void pointer_warped(int x, int y) override { inner_.pointer_warped(x, y); }
    void before_mode_restore() override { inner_.before_mode_restore(); }
    void set_title(const char* file_name, bool unsaved) override {
        inner_.set_title(file_name, unsaved);
    }

  private:
    HeadlessHost& inner_;
    const SessionPlan& plan_;
    long poll_limit_;
    bool said_saved_ = false; // at the poll before
};

void start_state(const SessionPlan& plan) {
    reset_program_state(plan.with_mouse);
    reset_test_document();
    image_starts.clear();
    if (plan.transparency) load_rules = DecodeRules{true, true};
    highest_value = plan.transparency ? highest_pixel_value : PixelValue{15};
    if (!plan.display_works) reset_display(AdapterKind::Vga, false);
    file_faults = plan.faults;
}

void check_written_file(const std::string& name, const std::string& bytes, SessionResult& result) {
    result.written.push_back(name);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (load_rules.lenient && bytes.size() != icon_file_size) {
        if (decode_whole_icon_file(data, bytes.size(), load_rules).outcome != WholeFileOutcome::Loaded)
            result.faults.push_back(name + " written, but it opens no image");
        return;
    }
    if (bytes.size() != icon_file_size) {
        result.faults.push_back(name + " written with " + std::to_string(bytes.size()) + " bytes");
        return;
    }
    DocumentImage read_back;
    if (!reads_as_saved(decode_icon(read_back, data, bytes.size(), load_rules)))
        result.faults.push_back(name + " written, but it does not decode as an icon");
}

void check_files(const TreeSnapshot& before, const TreeSnapshot& after, SessionResult& result) {
    for (const auto& [name, entry] : before) {
        auto now = after.find(name);
        if (now == after.end())
            result.faults.push_back(name + " has gone");
        else if (now->second.kind != entry.kind)
            result.faults.push_back(name + " changed kind");
        else if (entry.kind == 'f' && now->second.bytes != entry.bytes)
            check_written_file(name, now->second.bytes, result);
    }
    for (const auto& [name, entry] : after) {
        if (before.count(name) != 0) continue;
        if (entry.kind != 'f')
            result.faults.push_back(name + " appeared, not a plain file");
        else
            check_written_file(name, entry.bytes, result);
    }
}

std::string fault_text(const FileFaults& f) {
    std::string text;
    if (f.open_read) text += " open_read";
    if (f.open_write) text += " open_write";
    if (f.read_limit >= 0) text += " read_limit=" + std::to_string(f.read_limit);
    if (f.write_limit >= 0) text += " write_limit=" + std::to_string(f.write_limit);
    if (f.flush) text += " flush";
    if (f.rename) text += " rename";
    if (f.remove) text += " remove";
    return text.empty() ? "no file faults" : "file faults" + text;
}

} // namespace

SessionResult run_session(const SessionPlan& plan) {
    SessionResult result;
    SessionDirectory directory;
    seed_session_files();
    if (plan.transparency) seed_masked_session_file();
    if (plan.with_drops) seed_session_pictures();
    const TreeSnapshot before = snapshot_tree();

    start_state(plan);
    std::memcpy(editor.FileName, plan.start_name.c_str(), plan.start_name.size() + 1);
    HeadlessHost headless;
    std::string error;
    std::vector<ScriptCommand> steps;
    if (!parse_script(plan.script, steps, error) || !load_script(headless, plan.script, error)) {
        result.faults.push_back("script refused: " + error);
        return result;
    }
    CheckingHost checking(headless, plan, steps.size());
    set_host(checking);
    try {
        // The user starts the program again after each quit, until the input ends.
        for (;;) {
            run_main_flow(test_document(), nullptr);
            restore_video_mode();
            start_state(plan);
            ++result.restarts;
        }
    } catch (const RunEnded&) {
    } catch (const InvariantBroken& broken) {
        result.faults.push_back(broken.what());
    } catch (const std::exception& unexpected) {
        result.faults.push_back(std::string("the program threw: ") + unexpected.what());
    }
    result.polls = checking.polls;
    if (result.faults.empty()) {
        std::string fault = invariant_fault();
        if (fault.empty()) fault = picture_fault();
        if (!fault.empty()) result.faults.push_back("at the end: " + fault);
    }
    restore_video_mode();
    set_host(null_host());
    reset_file_faults();
    check_files(before, snapshot_tree(), result);
    if (plan.saves_fail && !result.written.empty())
        result.faults.push_back("a file was written although every save had to fail");
    return result;
}

std::string describe_faults(const SessionPlan& plan, const SessionResult& result) {
    std::ostringstream out;
    out << (plan.transparency ? "--lenient --transparency, " : "")
        << (plan.with_mouse ? "with a mouse" : "without a mouse") << ", start name \""
        << plan.start_name << "\", " << fault_text(plan.faults) << ", screen disturbed every "
        << plan.disturb_every << " polls, quit requested every " << plan.quit_every << " polls"
        << (plan.display_works ? "" : ", no usable display")
        << (plan.with_drops ? ", files dropped" : "") << ", " << plan.events << " events, "
        << result.polls << " polls, "
        << result.restarts << " restarts\n";
    for (const std::string& fault : result.faults) out << "  fault: " << fault << '\n';
    std::istringstream lines(plan.script);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    const std::size_t shown = all.size() < 12 ? all.size() : 12;
    out << "  last " << shown << " events:";
    for (std::size_t i = all.size() - shown; i < all.size(); ++i) out << " | " << all[i];
    out << '\n';
    return out.str();
}
