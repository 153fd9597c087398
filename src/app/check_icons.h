#pragma once
// `pixolant --check FILE...`: what loading makes of each file, under the
// program's own rules and under the lenient ones, without a display.
#include <cstdio>

#include "app/input_names.h"

namespace pixolant {

// One line per file on `out`, beginning with its name as given, then a
// summary line. Returns 0 when every file loads without a message under the
// program's own rules, else 1; 2, after the files before it, when the list of
// names failed (its message on `err`). With `transparency` (--transparency)
// the mask line tells the screen, inverse and XOR pixels apart and says that
// the mask is kept. With `sizes` (--lenient) each line ends in what the file
// holds of the sides a desktop asks for (app/check_images.h: sizes_listing).
int check_icons(InputNames& names, std::FILE* out, std::FILE* err, bool transparency = false, bool sizes = false);

} // namespace pixolant
