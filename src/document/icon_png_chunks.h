#pragma once
// The exported form of icon_png.h over libpng's pieces, for the codecs of
// this folder that add chunks of their own (cursor_png.h); kept apart so
// that nothing outside the folder sees the PNG layer.
#include <cstdint>
#include <vector>

#include "document/icon_image_parts.h"
#include "platform/png/png_bytes.h"

namespace pixolant {

// export_image_parts_png with `more` chunks after the program's own.
std::vector<std::uint8_t> export_image_parts_png(const ImageParts& parts, const std::vector<PngChunk>& more);

// A decoded PNG of `side` x `side` in the exported form, its palette and
// pixels as they stand (reserved bytes from its chunk), however they load.
bool exported_parts_of(const DecodedPng& png, int side, RawIcon& raw);

} // namespace pixolant
