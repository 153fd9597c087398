// Icon files to and from the disk, each opened, used and closed within one call.
// A name without extension is completed with ".ICO" in FileName itself; when the
// completed name would not fit, nothing is opened, as a shortened name could
// name another file. The screen is checked right after every open attempt, since
// whatever the system shows on a file error (a disk prompt, say) can disturb it.
//
// Saving goes through the file layer's temporary file: " file saved" appears
// only when all bytes were written and the file replaced the old one, so a
// failed save leaves the old file intact. A read error counts as an unreadable
// file, so a file cut short by the error is never taken for a whole one.
#include "document/icon_files.h"

#include <cstring>

#include "platform/files.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"

std::uint8_t file_buffer[icon_read_limit];

namespace {

constexpr int error_colour = 12;
constexpr int saved_colour = 10;
constexpr int file_name_colour = 9;
constexpr char default_extension[] = ".ICO";
constexpr std::size_t longest_file_name = file_name_size - 1;

bool save_succeeded = false;

void show_status(int colour, const char* message) {
    print_at(25, 46, colour, message);
}

bool complete_file_name() {
    const std::size_t length = strnlen(editor.FileName, file_name_size);
    if (length > longest_file_name) {
        show_status(error_colour, " name too long");
        return false;
    }
    if (path_has_extension(editor.FileName)) return true;
    if (length + std::strlen(default_extension) > longest_file_name) {
        show_status(error_colour, " name too long");
        return false;
    }
    std::memcpy(editor.FileName + length, default_extension, sizeof default_extension);
    return true;
}

// Reads at most icon_read_limit bytes; false on a read error.
bool read_file(FileHandle file, std::size_t& count) {
    count = 0;
    while (count < icon_read_limit) {
        const int byte = read_byte(file);
        if (byte < 0) break;
        file_buffer[count++] = static_cast<std::uint8_t>(byte);
    }
    return close_file(file);
}

void repaint_after_rebuild() {
    show_mode_panel('E');
    print_at(24, 43, file_name_colour, editor.FileName);
    show_icon();
    editor.cursor_column = 0;
    editor.cursor_row = 0;
}

bool write_file(FileHandle file) {
    const auto bytes = encode_icon();
    std::memcpy(file_buffer, bytes.data(), icon_file_size);
    if (write_block(file, file_buffer, icon_file_size) < icon_file_size) {
        discard_file(file);
        return false;
    }
    return close_file(file);
}

} // namespace

int load_icon() {
    if (!complete_file_name()) return 0;
    const FileHandle file = open_for_reading(editor.FileName);
    recover_screen();
    std::size_t count = 0;
    if (file == no_file || !read_file(file, count)) {
        show_status(error_colour, " not found");
        return 0;
    }
    switch (decode_icon(file_buffer, count)) {
    case DecodeOutcome::WrongSize:
        show_status(error_colour, " not 766 bytes");
        return 0;
    case DecodeOutcome::HeaderBad:
        show_status(error_colour, " header bad");
        return 0;
    case DecodeOutcome::LoadedUnrecognised:
        show_status(error_colour, " colours ? ");
        return 1;
    case DecodeOutcome::Loaded:
        break;
    }
    return 1;
}

void save_icon() {
    save_succeeded = false;
    if (!complete_file_name()) return;
    const FileHandle file = open_for_writing(editor.FileName);
    if (recover_screen() == 1) repaint_after_rebuild();
    if (file == no_file || !write_file(file)) {
        show_status(error_colour, " ERROR: not saved");
        return;
    }
    save_succeeded = true;
    show_status(saved_colour, " file saved");
}

bool last_save_succeeded() {
    return save_succeeded;
}

void show_icon() {
    for (int row = 0; row < icon_size; ++row) {
        for (int column = 0; column < icon_size; ++column) {
            editor.color1 = pixel_at(column, row);
            const auto colour = static_cast<EgaColour>(editor.color1);
            draw_colour_indicator(colour, 1);
            paint_cell(column, row, 0, colour);
        }
    }
}
