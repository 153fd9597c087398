/*
 * Records edits to a picture as reversible steps and replays them either way. begin_step snapshots
 * the picture and end_step compares it with the edited one, packing the differences into a step at
 * the back of a deque. done_count splits that deque: steps below it are applied, those from it on
 * can be redone. Undo and redo move this boundary and replay the step beside it, while words_used
 * stays the sum of the kept steps' words.
 */
#include "document/undo_history.h"

#include <cstddef>
#include <utility>

namespace pixolant {

namespace {

// A sparse entry keeps the change in its low five bits and the pixel index above: pixel 35 going
// from 15 to 0 gives 35 << 5 | 15 = 1135, read back as 1135 >> 5 = 35 and 1135 & 31 = 15.
constexpr std::uint32_t change_mask = 0x1F; // colour and mask bit
constexpr int index_shift = 5;

enum class Direction { Back, Again };

// Exclusive-or is its own inverse: undoing and redoing apply the same change
// to the pixels; the hot spot takes the place of its side of the step.
void apply(const HistoryStep& step, IconImage& picture, Direction direction) {
    if (step.moves_hot_spot) picture.hot_spot = direction == Direction::Back ? step.hot_spot_before : step.hot_spot_after;
    PixelArray& pixels = picture.pixels;
    if (!step.dense) {
        for (const std::uint32_t change : step.changes)
            pixels[change >> index_shift] ^= static_cast<PixelValue>(change & change_mask);
        return;
    }
    PixelValue* pixel = pixels.data();
    const std::size_t count = pixels.size();
    // Stops before an unpaired last pixel, which is handled after the loop from the low nibble of
    // the final byte.
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const unsigned both = step.colours[i / 2];
        pixel[i] ^= static_cast<PixelValue>(both & 0xFu);
        pixel[i + 1] ^= static_cast<PixelValue>(both >> 4);
    }
    if (count % 2 != 0) pixel[count - 1] ^= static_cast<PixelValue>(step.colours[count / 2] & 0xFu);
    if (step.masks.empty()) return;
    for (std::size_t i = 0; i < count; ++i)
        if ((unsigned{step.masks[i / 8]} >> (i % 8) & 1u) != 0) pixel[i] ^= mask_bit;
}

// Call only when every kept step is done: the front step is then a done one, so done_count must
// fall with it.
void drop_oldest(UndoHistory& history) {
    history.words_used -= history.steps.front().words;
    history.steps.pop_front();
    --history.done_count;
}

void drop_redoable(UndoHistory& history) {
    while (static_cast<int>(history.steps.size()) > history.done_count) {
        history.words_used -= history.steps.back().words;
        history.steps.pop_back();
    }
}

HistoryStep step_between(const IconImage& before, const IconImage& after, long changed, bool mask_changed) {
    const long count = static_cast<long>(after.pixels.size());
    HistoryStep step{};
    // At side 32 the limit is 256: 256 changed pixels stay sparse, 257 go dense.
    step.dense = changed > sparse_step_limit(after.side);
    if (!step.dense) {
        step.words = changed;
        step.changes.reserve(static_cast<std::size_t>(changed));
        for (long i = 0; i < count; ++i) {
            const auto change = static_cast<std::uint32_t>(before.pixels[std::size_t(i)] ^ after.pixels[std::size_t(i)]);
            if (change != 0) step.changes.push_back(static_cast<std::uint32_t>(i) << index_shift | change);
        }
        return step;
    }
    step.words = mask_changed ? dense_step_words(after.side) : sparse_step_limit(after.side);
    step.colours.assign(static_cast<std::size_t>((count + 1) / 2), 0);
    if (mask_changed) step.masks.assign(static_cast<std::size_t>((count + 7) / 8), 0);
    const PixelValue* was = before.pixels.data();
    const PixelValue* now = after.pixels.data();
    for (std::size_t i = 0; i < std::size_t(count); ++i) {
        const unsigned change = unsigned{was[i]} ^ now[i];
        // Even pixels take the low nibble, odd ones the high: pixel 5 lands in byte 2, shifted by
        // 4. apply unpacks in the same order.
        step.colours[i / 2] = static_cast<std::uint8_t>(step.colours[i / 2] | (change & 0xFu) << (4 * (i % 2)));
        // masks has bytes only if mask_changed was passed as true, so that flag must cover every
        // pixel whose mask bit differs.
        if ((change & mask_bit) != 0) step.masks[i / 8] = static_cast<std::uint8_t>(step.masks[i / 8] | 1u << (i % 8));
    }
    return step;
}

} // namespace

void clear_history(UndoHistory& history) {
    history.steps.clear();
    history.done_count = 0;
    history.words_used = 0;
    history.step_open = false;
}

void begin_step(UndoHistory& history, const IconImage& picture) {
    // A nested begin keeps the earlier snapshot, so everything up to the next end_step becomes one
    // step.
    if (history.step_open) return;
    history.before = picture;
    history.step_open = true;
}

void end_step(UndoHistory& history, const IconImage& picture) {
    if (!history.step_open) return;
    history.step_open = false;
    if (history.before.side != picture.side) return; // a picture of another side is no step of this one
    long changed = 0;
    bool mask_changed = false;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const unsigned change = history.before.pixels[i] ^ picture.pixels[i];
        changed += change != 0;
        mask_changed |= (change & mask_bit) != 0;
    }
    const bool moves_hot_spot = history.before.hot_spot != picture.hot_spot;
    // An action without net effect leaves the redoable steps in place.
    if (changed == 0 && !moves_hot_spot) return;

    HistoryStep step = step_between(history.before, picture, changed, mask_changed);
    // A step that only moves the hot spot is sparse with no entries and costs one word.
    if (moves_hot_spot) {
        step.moves_hot_spot = true;
        step.hot_spot_before = history.before.hot_spot;
        step.hot_spot_after = picture.hot_spot;
        step.words += 1;
    }
    // Must precede the eviction below, which relies on all remaining steps being done; it also
    // frees their words first, so fewer old steps have to go.
    drop_redoable(history);
    while (!history.steps.empty() && (static_cast<int>(history.steps.size()) == history_steps ||
                                      history.words_used + step.words > history_budget(picture.side)))
        drop_oldest(history);
    history.words_used += step.words;
    history.steps.push_back(std::move(step));
    ++history.done_count;
}

bool undo_step(UndoHistory& history, IconImage& picture) {
    // Edits still open become the newest step, and so are the first to be taken back.
    end_step(history, picture);
    if (history.done_count == 0) return false;
    --history.done_count;
    apply(history.steps[static_cast<std::size_t>(history.done_count)], picture, Direction::Back);
    return true;
}

bool redo_step(UndoHistory& history, IconImage& picture) {
    // If the open step changed something, closing it discards the redoable steps and this call
    // returns false.
    end_step(history, picture);
    if (history.done_count == static_cast<int>(history.steps.size())) return false;
    apply(history.steps[static_cast<std::size_t>(history.done_count)], picture, Direction::Again);
    ++history.done_count;
    return true;
}

} // namespace pixolant
