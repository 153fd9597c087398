#pragma once
// The undo history of one image: every step that changed pixels or moved the
// hot spot, kept so that it can be taken back and done again. A step holds, for each pixel it
// changed, the exclusive-or of the values before and after (colour and mask
// bit), so the one record serves both directions. A step of up to a quarter
// of the picture's pixels stores one word per changed pixel (index and
// change); a larger one a nibble of colour change for every pixel of the
// picture and, when it changed the mask, a bit for every pixel after them.
//
// Bound, counted in the 16-bit words of those records: at most
// `history_steps` steps and `history_budget(side)` words, room for 1,024 of
// the largest steps of the picture's side; the oldest steps give way to new
// ones. Memory is taken as steps are kept (a 32 x 32 picture's history holds
// at most 640 KiB of changes), so an image never edited costs nothing.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "document/icon.h"

namespace pixolant {

inline constexpr int history_steps = 16384;
// Words of a step that changes every pixel, colour and mask.
constexpr long dense_step_words(int side) {
    return static_cast<long>(side) * side / 4 + static_cast<long>(side) * side / 16;
}
// Changed pixels a word each, up to here.
constexpr long sparse_step_limit(int side) {
    return static_cast<long>(side) * side / 4;
}
constexpr long history_budget(int side) {
    return 1024 * dense_step_words(side);
}

struct HistoryStep {
    bool dense; // a nibble (and a bit) per pixel of the picture, else an entry per changed pixel
    long words; // its cost against the budget
    std::vector<std::uint32_t> changes; // sparse: index << 5 | change
    std::vector<std::uint8_t> colours;  // dense: two pixels' colour changes a byte
    std::vector<std::uint8_t> masks;    // dense, when the mask changed: eight pixels a byte
    // The hot spot before and after, where the step moved it.
    bool moves_hot_spot;
    std::optional<HotSpot> hot_spot_before;
    std::optional<HotSpot> hot_spot_after;
};

struct UndoHistory {
    std::deque<HistoryStep> steps; // done ones, then those undone that can be redone
    int done_count = 0;
    long words_used = 0;
    bool step_open = false;
    IconImage before; // the picture when the open step began
};

// A new image: nothing to undo or redo.
void clear_history(UndoHistory& history);
// Marks `picture` as it is before an action; while a step is open, nothing.
void begin_step(UndoHistory& history, const IconImage& picture);
// Closes the open step: when it changed pixels of `picture` or its hot spot, it becomes the
// newest step and the undone steps can no longer be redone. Without an open
// step, nothing.
void end_step(UndoHistory& history, const IconImage& picture);
// Each closes an open step first; false, and nothing changed, when there is no
// step to take back (or to do again).
bool undo_step(UndoHistory& history, IconImage& picture);
bool redo_step(UndoHistory& history, IconImage& picture);

} // namespace pixolant
