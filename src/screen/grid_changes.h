#pragma once
// Redraws after the undo history and the editing tools: only the cells that
// changed, and the mirror drawing's centre lines.
// The operations write `display` and `mouse`: they draw, and hide the pointer while
// they do.
#include "document/edit_tools.h"
#include "document/icon.h"

namespace pixolant {

// Paints every cell (grid and preview) whose pixel of `picture` differs from `before`,
// and the hot spot's mark where it moved, with the pointer hidden once around them all.
void paint_changed_cells(const IconImage& picture, const IconImage& before);

// The centre lines that mirror drawing paints about, over the grid lines: both
// lines back to the grid's colour, the cursor lines (without a mouse), then the
// lines of the mode in the mirror colour. With the mode off this restores the
// grid as it is drawn without mirror drawing.
void show_mirror_axes(int side, MirrorMode mode);

} // namespace pixolant
