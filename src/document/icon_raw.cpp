// The same unpacking and packing as the editor's picture, through the file's
// own index order instead of a colour map.
#include "document/icon_raw.h"

#include <algorithm>

namespace pixolant {

bool icon_was_decoded(DecodeOutcome outcome) {
    return outcome == DecodeOutcome::Loaded || outcome == DecodeOutcome::LoadedUnrecognised ||
           outcome == DecodeOutcome::LoadedApproximated;
}

DecodeOutcome read_raw_icon(const std::uint8_t* bytes, std::size_t count, RawIcon& raw, DecodeRules rules) {
    const DecodeOutcome outcome = decode_icon_bytes(bytes, count, rules).outcome;
    if (!icon_was_decoded(outcome)) return outcome;
    std::copy(bytes + palette_offset, bytes + image_offset, &raw.palette[0][0]);
    unpack_picture(bytes, file_index_order, true, raw.picture);
    return outcome;
}

IconFileBytes compose_raw_icon(const RawIcon& raw) {
    IconFileBytes file{};
    std::copy(IconFileHeader, IconFileHeader + palette_offset, file.begin());
    std::copy(&raw.palette[0][0], &raw.palette[0][0] + 64, file.begin() + palette_offset);
    pack_picture(raw.picture, file_index_order, file);
    return file;
}

} // namespace pixolant
