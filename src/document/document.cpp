/*
 * Keeps the state of the open document consistent as it is reset, saved or abandoned, and moves
 * single icons between bytes and pictures. Which image is shown is an index into `images`, so that
 * list must not be empty. Non-empty `bytes` is what marks a file as kept whole.
 */
#include "document/document.h"

#include <cstring>
#include <utility>

#include "document/icon_raw.h"

namespace pixolant {


void reset_document(Document& document) {
    document.bytes.clear();
    document.single_file.reset();
    document.directory = {};
    std::memset(document.origin.name, 0, sizeof document.origin.name);
    document.origin.host_path.clear();
    document.origin.as_read = {};
    document.origin.fingerprint = 0;
    // One blank image, so that shown_image has something to return at index 0.
    document.images.assign(1, DocumentImage{});
    document.shown = 0;
}

DocumentImage& shown_image(Document& document) {
    return document.images[static_cast<std::size_t>(document.shown)];
}

const DocumentImage& shown_image(const Document& document) {
    return document.images[static_cast<std::size_t>(document.shown)];
}

bool holds_several_images(const Document& document) {
    // True also for a one-image document after make_cursor_document, which fills `bytes`.
    return !document.bytes.empty();
}

bool unsaved_changes(const Document& document) {
    for (const DocumentImage& image : document.images)
        if (image.change == Changed) return true;
    return false;
}

void let_changes_go(Document& document) {
    for (std::size_t i = 0; i < document.images.size(); ++i) {
        DocumentImage& image = document.images[i];
        image.change = Unchanged;
        // The shown image keeps its edited picture and its history, and only its mark is cleared.
        if (static_cast<int>(i) == document.shown || !image.read) continue;
        image.read = false; // its picture and history go with its changes
        image.picture = IconImage(0);
        clear_history(image.history);
    }
}

void note_images_saved(Document& document) {
    for (DocumentImage& image : document.images) image.change = Unchanged;
}

DecodeOutcome decode_icon(DocumentImage& image, const std::uint8_t* bytes, std::size_t count, DecodeRules rules) {
    DecodedIcon decoded = decode_icon_bytes(bytes, count, rules);
    // On failure the image keeps its old picture and palette.
    if (icon_was_decoded(decoded.outcome)) {
        image.picture = std::move(decoded.image);
        image.palette = palette_of(decoded);
    }
    return decoded.outcome;
}

IconFileBytes encode_icon(const DocumentImage& image) {
    return encode_icon_bytes(image.picture, image.palette);
}

} // namespace pixolant
