/*
 * Records pixel edits as exclusive-or differences and replays them on icon_image. An action calls
 * begin_step, which snapshots the picture, changes pixels, then calls end_step, which compares the
 * two and appends a step. Steps and their words sit in two rings in the same order; steps below
 * done_count are applied, those from there up to step_count are undone and can be redone.
 */
#include "document/undo_history.h"

UndoHistory undo_history;

static_assert(sizeof(UndoHistory) <= 1024 * 1024, "the history keeps within 1 MiB");

namespace {

constexpr std::uint16_t change_mask = 0x1F; // colour and mask bit
// Ten index bits above five change bits fit a word: pixel 101 with change 3 is stored as 101 * 32
// + 3 = 3235.
constexpr int index_shift = 5;
constexpr int colour_words = icon_pixels / 4; // then the mask changes, 16 pixels a word

UndoHistory& history = undo_history;

HistoryStep& step_at(int position) {
    return history.steps[(history.first_step + position) % history_steps];
}

std::uint16_t& word_at(const HistoryStep& step, int i) {
    return history.words[(step.first_word + static_cast<std::uint32_t>(i)) % history_words];
}

// Exclusive-or is its own inverse: undoing and redoing apply the same change.
void apply(const HistoryStep& step) {
    PixelValue* pixels = icon_image.pixels;
    for (int i = 0; i < step.word_count; ++i) {
        const std::uint16_t word = word_at(step, i);
        if (!step.dense) {
            pixels[word >> index_shift] ^= static_cast<PixelValue>(word & change_mask);
        } else if (i < colour_words) {
            for (int k = 0; k < 4; ++k) pixels[4 * i + k] ^= static_cast<PixelValue>(word >> (4 * k) & 0xFu);
        } else {
            for (int k = 0; k < 16; ++k)
                if ((word >> k & 1u) != 0) pixels[16 * (i - colour_words) + k] ^= mask_bit;
        }
    }
}

// Lowering done_count too is right only while the oldest step is a done one; end_step sees to that
// by calling drop_redoable first.
void drop_oldest() {
    history.words_used -= history.steps[history.first_step].word_count;
    history.first_step = (history.first_step + 1) % history_steps;
    --history.step_count;
    --history.done_count;
}

void drop_redoable() {
    while (history.step_count > history.done_count) {
        history.words_used -= step_at(history.step_count - 1).word_count;
        --history.step_count;
    }
}

std::uint32_t next_free_word() {
    if (history.step_count == 0) return 0;
    const HistoryStep& newest = step_at(history.step_count - 1);
    return (newest.first_word + newest.word_count) % history_words;
}

} // namespace

void clear_history() {
    history.first_step = 0;
    history.step_count = 0;
    history.done_count = 0;
    history.words_used = 0;
    history.step_open = false;
}

void begin_step() {
    // A second call keeps the first snapshot, so nested actions merge into one step.
    if (history.step_open) return;
    history.before = icon_image;
    history.step_open = true;
}

void end_step() {
    if (!history.step_open) return;
    history.step_open = false;
    int changed = 0;
    bool mask_changed = false;
    for (int i = 0; i < icon_pixels; ++i) {
        const unsigned change = history.before.pixels[i] ^ icon_image.pixels[i];
        changed += change != 0;
        mask_changed |= (change & mask_bit) != 0;
    }
    // Leaving before drop_redoable keeps the redoable steps when an action changed nothing in the
    // end.
    if (changed == 0) return;

    const bool dense = changed > sparse_step_limit;
    const int word_count = !dense ? changed : mask_changed ? dense_step_words : colour_words;
    drop_redoable();
    // Ends at the latest with an empty history, since one step needs at most 320 of the 327,680
    // words.
    while (history.step_count == history_steps || history.words_used + word_count > history_words)
        drop_oldest();
    HistoryStep step{next_free_word(), static_cast<std::uint16_t>(word_count), dense};
    for (int i = 0, w = 0; i < icon_pixels; ++i) {
        const auto change =
            static_cast<std::uint16_t>(history.before.pixels[i] ^ icon_image.pixels[i]);
        if (dense) {
            std::uint16_t& colours = word_at(step, i / 4);
            // The ring still holds words of dropped steps, so each word is zeroed at its first
            // pixel before bits are added.
            if (i % 4 == 0) colours = 0;
            colours = static_cast<std::uint16_t>(colours | (change & 0xFu) << (4 * (i % 4)));
            if (!mask_changed) continue;
            std::uint16_t& masks = word_at(step, colour_words + i / 16);
            if (i % 16 == 0) masks = 0;
            if ((change & mask_bit) != 0) masks = static_cast<std::uint16_t>(masks | 1u << (i % 16));
        } else if (change != 0) {
            word_at(step, w++) = static_cast<std::uint16_t>(i << index_shift | change);
        }
    }
    step_at(history.step_count) = step;
    ++history.step_count;
    ++history.done_count;
    history.words_used += word_count;
}

bool undo_step() {
    // An edit still open, if it changed pixels, becomes the step undone here.
    end_step();
    if (history.done_count == 0) return false;
    --history.done_count;
    apply(step_at(history.done_count));
    return true;
}

bool redo_step() {
    // Closing a step that changed pixels drops the redoable ones, so the redo then finds nothing.
    end_step();
    if (history.done_count == history.step_count) return false;
    apply(step_at(history.done_count));
    ++history.done_count;
    return true;
}
