#pragma once
// The images of a file of several that are not shown, each with its own edits
// and undo history, so that stepping to another image loses nothing. An image
// is parked when it leaves the screen with changes or a history, in one of a
// fixed number of slots, and taken back out when it is shown again; the others
// are read from the file's bytes again. A save writes every parked image and
// marks them saved; letting the changes go forgets them.
//
// Bound: parked_image_limit slots. When they are all taken, a slot whose
// picture is what the file holds (saved, or every change undone and saved)
// gives way, losing only its history; when none does, the step is refused and
// the shown image stays, so no edit is ever dropped.
#include "document/icon.h"
#include "document/icon_directory.h"
#include "document/icon_format.h"
#include "document/undo_history.h"

inline constexpr int parked_image_limit = 8;

struct ParkedImage {
    bool used;
    int ordinal;                 // among the file's editable images
    IconDirectoryImage image;    // where it lies in whole_icon_file.bytes
    int side;
    IconImage picture;
    const PaletteVariant* variant; // A, B, or own_colour_order with `own_order` its map
    ColourMap own_order;
    ChangeState change;
    UndoHistory history;
};

struct ParkedImages {
    ParkedImage slots[parked_image_limit];
};
extern ParkedImages parked_images;

// writes: parked_images
void forget_parked_images();

// Whether the file holds changes no save has written: the shown image's or a
// parked one's. Without a file of several images, change_state alone.
// reads: change_state, parked_images
bool unsaved_changes();

// The user let every change go: the shown image and the parked ones.
// writes: change_state, parked_images
void let_changes_go();

// A save wrote every image: none holds unsaved changes now (the histories stay).
// writes: change_state, parked_images
void note_images_saved();

enum class ImageStep { None, Stepped, SlotsFull };

// Shows the next editable image of the file after the shown one, round to the
// first: the shown one parked (or dropped when it has neither changes nor a
// history), the next one taken from its slot or read from the file, with its
// own change state and history. None when the file has fewer than two;
// SlotsFull, and nothing changed, when the shown image must be parked and no
// slot can take it. The cursor goes to (0, 0); the caller repaints.
// reads: load_rules
// writes: parked_images, icon_image, picture_side, undo_history, change_state, whole_icon_file,
//         editor.current_variant, editor.cursor_column, editor.cursor_row, own_colour_order
ImageStep step_to_next_image();

// The 766-byte form of a parked image, composed by its own palette.
IconFileBytes encode_parked_image(const ParkedImage& slot);
