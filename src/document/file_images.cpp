// A slot holds all an image needs to come back as it left: picture, side,
// palette, change state and the whole undo ring, copied in and out (about
// 790 KB a slot, touched only when used).
#include "document/file_images.h"

#include "document/icon_whole_file.h"

ParkedImages parked_images;

// Eight slots at about 790 KB come to some 6.2 MiB, so a larger undo ring or more slots can break
// this bound.
static_assert(sizeof(ParkedImages) <= 7 * 1024 * 1024, "the parked images keep within 7 MiB");

namespace {

// An image just saved is Unchanged but may still have steps to undo, and those are worth a slot
// too.
bool holds_edits() {
    return change_state == Changed || undo_history.step_count > 0;
}

// The used flag must be tested with the ordinal, since freeing a slot leaves its old ordinal in
// place.
ParkedImage* slot_of(int ordinal) {
    for (ParkedImage& slot : parked_images.slots)
        if (slot.used && slot.ordinal == ordinal) return &slot;
    return nullptr;
}

// Whether the file's bytes give the slot's picture back: then only its
// history would be lost with it.
bool file_holds(const ParkedImage& slot) {
    FileImageDecoded shown{};
    return slot.change == Unchanged &&
           decode_file_image(whole_icon_file.bytes, whole_icon_file.count, slot.image, load_rules, shown) &&
           shown.decoded.image == slot.picture;
}

// A free slot is preferred, because taking one that file_holds accepts costs that image its
// history. Null means no slot can be given up.
ParkedImage* slot_for_shown() {
    if (ParkedImage* own = slot_of(whole_icon_file.shown)) return own;
    for (ParkedImage& slot : parked_images.slots)
        if (!slot.used) return &slot;
    for (ParkedImage& slot : parked_images.slots)
        if (file_holds(slot)) return &slot;
    return nullptr;
}

void park(ParkedImage& slot) {
    slot.used = true;
    slot.ordinal = whole_icon_file.shown;
    slot.image = whole_icon_file.edited;
    slot.side = picture_side;
    slot.picture = icon_image;
    slot.variant = editor.current_variant;
    slot.own_order = own_colour_order.map;
    slot.change = change_state;
    slot.history = undo_history;
}

void unpark(ParkedImage& slot) {
    icon_image = slot.picture;
    picture_side = slot.side;
    editor.current_variant = slot.variant;
    // All images share the one own_colour_order object, so the pointer alone would not bring back
    // this image's map; another image may have replaced it meanwhile.
    if (slot.variant == &own_colour_order) own_colour_order.map = slot.own_order;
    change_state = slot.change;
    undo_history = slot.history;
    whole_icon_file.edited = slot.image;
    whole_icon_file.shown = slot.ordinal;
    slot.used = false;
}

} // namespace

void forget_parked_images() {
    for (ParkedImage& slot : parked_images.slots) slot.used = false;
}

bool unsaved_changes() {
    if (change_state == Changed) return true;
    for (const ParkedImage& slot : parked_images.slots)
        if (slot.used && slot.change == Changed) return true;
    return false;
}

void let_changes_go() {
    change_state = Unchanged;
    forget_parked_images();
}

// The slots stay in use, so parked images keep their undo histories after a save.
void note_images_saved() {
    change_state = Unchanged;
    for (ParkedImage& slot : parked_images.slots) slot.change = Unchanged;
}

ImageStep step_to_next_image() {
    if (whole_icon_file.count == 0 || whole_icon_file.images < 2) return ImageStep::None;
    const IconFileDirectory directory = read_icon_directory(whole_icon_file.bytes, whole_icon_file.count);
    // Wraps to the first image: with three images, 2 is followed by 0.
    const int next = (whole_icon_file.shown + 1) % whole_icon_file.images;
    const int index = editable_image_at(directory, next);
    if (index == no_image) return ImageStep::None;
    // Must precede holds_edits and park, which read and copy the undo history.
    end_step();
    if (holds_edits()) {
        ParkedImage* slot = slot_for_shown();
        // Nothing of the shown image has been replaced yet, so refusing here leaves it on the
        // screen with its edits.
        if (slot == nullptr) return ImageStep::SlotsFull;
        park(*slot);
    }
    // Looked up only after parking, which may just have taken over the next image's slot. The
    // image is then read from the file, which file_holds found to give the same picture.
    if (ParkedImage* slot = slot_of(next)) {
        unpark(*slot);
    } else {
        DecodeOutcome decoded{};
        show_file_image(directory.images[static_cast<std::size_t>(index)], next, decoded);
        change_state = Unchanged;
        clear_history();
    }
    editor.cursor_column = 0;
    editor.cursor_row = 0;
    return ImageStep::Stepped;
}

IconFileBytes encode_parked_image(const ParkedImage& slot) {
    // Uses the slot's own map, because the shared own_colour_order may by now describe the shown
    // image.
    if (slot.variant == &own_colour_order) return encode_icon_bytes_in_order(slot.picture, slot.own_order);
    return encode_icon_bytes(slot.picture, slot.variant != nullptr ? *slot.variant : variant_a);
}
