// --import-png --fit (and --dither) over arbitrary bytes: never a crash or a
// leak; the file read at once and read in blocks of any size give the same
// outcome and icon, and the same reason but for damage (where a block ends
// decides which of two faults libpng meets first); a refusal has a reason,
// and an icon loads with the standard colours.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/icon_png.h"

using namespace pixolant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool dither = size % 2 == 1;
    const std::size_t block = 1 + size % 61;
    const IconPngImport at_once = import_icon_png(data, size, {lenient_rules, true, dither});
    PngFitImport fitting({lenient_rules, true, dither});
    for (std::size_t at = 0; at < size && fitting.feed(data + at, std::min(block, size - at));) at += block;
    const IconPngImport in_blocks = fitting.finish();
    const auto damaged = [](const IconPngImport& imported) { return imported.reason.starts_with("damaged PNG ("); };
    if (in_blocks.outcome != at_once.outcome || in_blocks.icon != at_once.icon) std::abort();
    if (in_blocks.reason != at_once.reason && !(damaged(in_blocks) && damaged(at_once))) std::abort();
    if (at_once.outcome == PngImportOutcome::Refused) {
        if (at_once.reason.empty()) std::abort();
        return 0;
    }
    const DecodeOutcome outcome = decode_icon_bytes(at_once.icon.data(), at_once.icon.size()).outcome;
    if (at_once.outcome == PngImportOutcome::Approximated && outcome != DecodeOutcome::Loaded) std::abort();
    if (outcome != DecodeOutcome::Loaded && outcome != DecodeOutcome::LoadedUnrecognised) std::abort();
    return 0;
}
