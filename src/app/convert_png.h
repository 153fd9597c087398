#pragma once
// The command-line conversions: icons to PNG and PNGs to icons, many files in
// one run, no display needed. Outputs are written like saves (temporary file,
// flushed, renamed), so a failure never leaves half a file.
// The operations that look into a directory write `directory_listings`.
#include <cstdio>
#include <string>
#include <vector>

#include "app/input_names.h"
#include "platform/dos_files/files.h"
#include "document/icon_directory.h"
#include "document/icon_raw.h"

namespace pixolant {

enum class PngConversion { ExportPng, ImportPng };

struct ConversionRequest {
    PngConversion direction;
    std::string output_dir; // empty: each output beside its input
    bool force;             // replace existing outputs
    DecodeRules rules;      // which icons export reads, and which palettes import takes as they stand
    bool fit = false;       // import: any size, scaled to fit 32 x 32
    bool dither = false;    // import: the colour error diffused
    bool all_images = false; // export, lenient: every 4-bit image of a file, NAME-32.png, NAME-16.png, ...
    bool cursor_given = false; // import: every PNG a cursor NAME.cur of this hot spot
    HotSpot cursor{};
};

// Converts each of `names`: an error line on `err` for each file that fails
// (also for a second input whose output this run has written already), a
// line on `out` for each PNG matched to the standard colours, then one
// summary line on `out` (with --all-images also the files of which only some
// outputs are in place, and how many); a progress line on `err` when it is a terminal and
// the run takes over a second. Returns 0 when every file converted, 1 when
// any did not, 2 when the list of names failed (after converting those
// before).
int convert_png_files(const ConversionRequest& request, InputNames& names, std::FILE* out, std::FILE* err);

inline constexpr std::size_t png_read_limit = std::size_t{16} << 20;

} // namespace pixolant
