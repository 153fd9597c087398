/*
 * Encodes a picture in memory; the file writer stores exactly those bytes, so a test can compare a
 * file with encoded_icon's result.
 */
#include "support/icon_scratch.h"

using namespace pixolant;

std::string encoded_icon(const IconImage& image, const PaletteVariant& variant) {
    const auto bytes = encode_icon_bytes(image, variant);
    return {bytes.begin(), bytes.end()};
}

void write_icon_file(const ScratchDirectory& directory, const std::string& name,
                     const IconImage& image, const PaletteVariant& variant) {
    directory.write(name, encoded_icon(image, variant));
}
