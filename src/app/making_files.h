#pragma once
// `--add-sizes 16,32,48` and `--sync-images` (--lenient): what Alt+A and
// Alt+S do, over many files without a display. Each file is opened as the
// editor opens it (the mask kept, so that every image it does not make keeps
// its bytes), changed in memory, and written like a save: in place, or with
// an output directory as a copy there; a file with nothing to change is not
// written at all.
// The operations that look into a directory write `directory_listings`.
#include <cstdio>
#include <string>
#include <vector>

#include "app/input_names.h"

namespace pixolant {

struct MakingRequest {
    std::vector<int> add_sides; // the 16-colour sides to add where lacking, ascending
    bool sync;                  // each size's 8-bit, 32-bit and PNG images made anew from its 16-colour one
    std::string output_dir;     // empty: each file rewritten in place
    bool force;                 // drop bytes in no image; replace existing outputs
};

// One line a file: on `out` what was made ("made 16x16", "2 images in step")
// or that nothing was to do, on `err` why a file was refused or not written;
// then a summary line on `out`. Returns 0 when every file was done (or had
// nothing to do), 1 when any was not, 2 when the list of names failed (after
// the files before).
int make_images_in_files(const MakingRequest& request, InputNames& names, std::FILE* out, std::FILE* err);

} // namespace pixolant
