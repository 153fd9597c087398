#include "app/file_drop.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/edit_mode.h"
#include "app/icon_argument.h"
#include "app/load_save.h"
#include "app/mode_loop.h"
#include "app/outcome_texts.h"
#include "document/file_images.h"
#include "document/icon_format.h"
#include "document/icon_png.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/dos_files/files.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"

namespace {

constexpr std::size_t png_read_limit = 16u << 20; // as --import-png reads
constexpr std::uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t status_width = 33; // row 25, columns 46 to 78, inside the corner

bool is_png(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= sizeof png_signature &&
           std::memcmp(bytes.data(), png_signature, sizeof png_signature) == 0;
}

// A line on the status line, cut to fit.
void show_fitted(int colour, const std::string& text) {
    show_status(colour, text.substr(0, status_width).c_str());
}

// Back to where the drop came: the start menu, or editing the same icon.
void resume() {
    if (main_flow.mode != 'S') main_flow.mode = 'K';
}

void open_icon(const std::string& path) {
    show_mode_panel('E');
    new_document_reset('E');
    editor.current_variant = &variant_a;
    const char* refused = take_icon_argument(path);
    draw_name_box();
    if (refused != nullptr) {
        show_status(error_colour, refused);
        main_flow.mode = 'S';
        return;
    }
    main_flow.mode = 'E';
    show_load_outcome(load_dropped_icon());
    if (main_flow.mode == 'E') main_flow.mode = 'K'; // loaded: edit it, no prompt
}

void import_png(const IconPngImport& imported) {
    show_mode_panel('C');
    new_document_reset('C');
    draw_name_box();
    decode_icon(imported.icon.data(), imported.icon.size());
    show_icon();
    editor.cursor_column = 0;
    editor.cursor_row = 0;
    move_to(25, 17);
    if (imported.outcome == PngImportOutcome::Approximated) {
        const std::string line =
            " " + approximation_text(imported.approximated, icon_pixels, imported.largest_distance);
        show_fitted(error_colour, line);
    }
    main_flow.mode = 'K';
}

} // namespace

void take_dropped_file() {
    const std::string path = dropped_file();
    std::vector<std::uint8_t> bytes;
    const WholeReadOutcome read = read_whole_file(path, png_read_limit, bytes);
    if (read == WholeReadOutcome::NotAFile || read == WholeReadOutcome::LinkLoop) {
        show_status(error_colour, outcome_texts(file_outcome(read)).status);
        resume();
        return;
    }
    const bool png = read == WholeReadOutcome::Read && is_png(bytes);
    IconPngImport imported{};
    if (png) {
        imported = import_icon_png(bytes.data(), bytes.size());
        if (imported.outcome == PngImportOutcome::Refused) {
            show_fitted(error_colour, " " + imported.reason);
            resume();
            return;
        }
    }
    if (unsaved_changes() && confirm_lose_changes() == 'N') {
        resume();
        return;
    }
    let_changes_go();
    if (png) import_png(imported);
    else open_icon(path);
}
