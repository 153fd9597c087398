#include "app/making_keys.h"

#include <string>
#include <utility>

#include "app/image_keys.h"
#include "document/icon_whole_file.h"
#include "document/image_making.h"
#include "platform/devices/host.h"
#include "platform/devices/display.h"
#include "screen/status_line.h"

namespace pixolant {

namespace {

std::string message_text;

const char* kept(std::string text) {
    message_text = std::move(text);
    return message_text.c_str();
}

// A question takes no dropped file.
bool asked_yes(const char* question) {
    const bool welcome = welcome_drops(false);
    const char answer = ask_yes_no(question);
    welcome_drops(welcome);
    return answer == 'Y';
}

bool may_drop_outside_bytes(const Document& document) {
    return !making_drops_bytes(document) || asked_yes(" Drop bytes in no image? Y=Yes or N=No ");
}

KeyEffect refused(const char* text) {
    beep();
    return {false, {image_message_colour, text, false}};
}

// The file changed: the image now shown counts as Changed (a view too, so
// that leaving asks) and is drawn whole. The key tells no picture change, which
// the edit mode would take back on a view.
KeyEffect shown_anew(Document& document, std::string text) {
    if (shown_image(document).change == Unchanged) draw_status_border();
    shown_image(document).change = Changed;
    editor.cursor_column = 0;
    editor.cursor_row = 0;
    show_stepped_image(document);
    return {false, {image_message_colour, kept(std::move(text)), false}};
}

// Images are made with icon entries, which would take a cursor's hot spots.
constexpr const char* cursor_refusal = " not in a cursor file";

} // namespace

KeyEffect add_image_key(Document& document) {
    if (document.directory.cursor) return refused(cursor_refusal);
    if (lacking_sides(document).empty()) return refused(" every size is there");
    if (!may_drop_outside_bytes(document)) return {};
    const int side = add_lacking_image(document, load_rules);
    if (side == 0) return refused(" no image made");
    return shown_anew(document, " made " + std::to_string(side) + "x" + std::to_string(side) + ", " +
                                    shown_image_text(document).substr(1));
}

KeyEffect sync_images_key(Document& document) {
    if (document.directory.cursor) return refused(cursor_refusal);
    const int count = images_out_of_step(document);
    if (count == 0) return refused(" no other image of this size");
    const std::string question = " Write " + std::to_string(count) + " image" + (count == 1 ? "" : "s") +
                                 " anew? Y=Yes or N=No ";
    if (!asked_yes(question.c_str()) || !may_drop_outside_bytes(document)) return {};
    const int written = bring_images_in_step(document, load_rules);
    return shown_anew(document, " " + std::to_string(written) + " in step with this image");
}

KeyEffect remove_image_key(Document& document) {
    if (document.directory.cursor) return refused(cursor_refusal);
    if (document.images.size() < 2) return refused(" the only image stays");
    if (!asked_yes(" Remove this image? Y=Yes or N=No ") || !may_drop_outside_bytes(document)) return {};
    if (!remove_shown_image(document, load_rules)) return refused(" the only image stays");
    return shown_anew(document, " removed; " + shown_image_text(document).substr(1));
}

} // namespace pixolant
