/*
 * Turns a dropped path into the document being edited. The file is read and, if it starts as a
 * PNG, converted before the document is touched, so each early way out leaves the edits as they
 * were. Once unsaved changes are settled, either the converted icon is decoded from memory or the
 * path goes through editor.FileName to the loader. The main flow learns the result from
 * main_flow.mode.
 */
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
#include "app/status_texts.h"
#include "document/document.h"
#include "document/icon_format.h"
#include "document/icon_png.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/dos_files/files.h"
#include "screen/grid.h"
#include "screen/screen_layout.h"
#include "screen/status_line.h"

namespace pixolant {

namespace {

constexpr std::size_t png_read_limit = 16u << 20; // as --import-png reads
constexpr std::uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The content decides, not the name's ending. The size is compared first, since memcmp would read
// past the end of a shorter file.
bool is_png(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= sizeof png_signature &&
           std::memcmp(bytes.data(), png_signature, sizeof png_signature) == 0;
}

// Back to where the drop came: the start menu, or editing the same icon.
void resume() {
    if (main_flow.mode != 'S') main_flow.mode = 'K';
}

void open_icon(Document& document, const std::string& path) {
    show_mode_panel('E');
    new_document_reset(document, 'E');
    const char* refused = take_icon_argument(path);
    draw_name_box();
    if (refused != nullptr) {
        show_status(error_colour, refused);
        main_flow.mode = 'S';
        return;
    }
    // Set before the outcome is shown, which may change it: an 'E' still standing afterwards means
    // there is an icon to edit.
    main_flow.mode = 'E';
    show_load_outcome(document, load_dropped_icon(document));
    if (main_flow.mode == 'E') main_flow.mode = 'K'; // loaded: edit it, no prompt
}

void import_png(Document& document, const IconPngImport& imported) {
    show_mode_panel('C');
    new_document_reset(document, 'C');
    draw_name_box();
    decode_icon(shown_image(document), imported.icon.data(), imported.icon.size(), load_rules);
    show_icon(shown_image(document).picture);
    editor.cursor_column = 0;
    editor.cursor_row = 0;
    move_to(25, 17);
    if (imported.outcome == PngImportOutcome::Approximated) {
        show_status(error_colour,
                    approximation_status_text(imported.approximated, imported.largest_distance).c_str());
    }
    main_flow.mode = 'K';
}

} // namespace

void take_dropped_file(Document& document) {
    const std::string path = dropped_file();
    std::vector<std::uint8_t> bytes;
    const WholeReadOutcome read = read_whole_file(path, png_read_limit, bytes);
    // Other failed reads, such as a file over the limit, pass on as not PNG and are left to
    // open_icon.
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
            show_status(error_colour, png_refusal_status_text(imported.reason).c_str());
            resume();
            return;
        }
    }
    // Asked only after a PNG has proved convertible, so a refused one costs no question.
    if (unsaved_changes(document) && confirm_lose_changes() == 'N') {
        resume();
        return;
    }
    let_changes_go(document);
    if (png) import_png(document, imported);
    else open_icon(document, path);
}

} // namespace pixolant
