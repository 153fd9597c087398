#pragma once
// The undo history of the document: every step that changed pixels, kept so
// that it can be taken back and done again, in fixed-size rings. A step holds,
// for each pixel it changed, the exclusive-or of the values before and after
// (colour and mask bit), so the one record serves both directions. A step of
// up to 256 pixels stores one 16-bit word per pixel (index and change); a
// larger one a nibble of colour change for every pixel of the picture, 512
// bytes, and when it changed the mask a bit for every pixel after them, 128
// bytes more. Every step thus fits in 640 bytes and the word ring holds the
// last 1,024 steps at least, and up to 16,384 small ones; the oldest steps give
// way to new ones.
#include <cstdint>

#include "document/icon.h"

inline constexpr int history_steps = 16384;
inline constexpr int dense_step_words = icon_pixels / 4 + icon_pixels / 16;
inline constexpr int sparse_step_limit = icon_pixels / 4; // changed pixels a word each, up to here
inline constexpr int history_words = 1024 * dense_step_words;

struct HistoryStep {
    std::uint32_t first_word; // in the word ring
    std::uint16_t word_count;
    bool dense; // a nibble (and a bit) per pixel of the picture, else a word per changed pixel
};

struct UndoHistory {
    HistoryStep steps[history_steps];
    std::uint16_t words[history_words];
    int first_step; // ring position of the oldest step held
    int step_count; // steps held: done ones, then those undone that can be redone
    int done_count;
    int words_used;
    bool step_open;
    IconImage before; // the picture when the open step began
};

extern UndoHistory undo_history;

// A new document: nothing to undo or redo.
// writes: undo_history
void clear_history();
// Marks the picture as it is before an action; while a step is open, nothing.
// writes: undo_history
void begin_step();
// Closes the open step: when it changed pixels, it becomes the newest step and
// the undone steps can no longer be redone. Without an open step, nothing.
// writes: undo_history
void end_step();
// Each closes an open step first; false, and nothing changed, when there is no
// step to take back (or to do again).
// writes: icon_image, undo_history
bool undo_step();
bool redo_step();
