/*
 * Encodes any picture by lending it to the program-wide state that encode_icon works from, then
 * putting that state back.
 */
#include "support/icon_scratch.h"

std::string encoded_icon(const IconImage& image, const PaletteVariant& variant) {
    // Full copies, because both globals are overwritten before the encoder runs.
    const IconImage kept_image = icon_image;
    const EditorState kept_editor = editor;
    icon_image = image;
    editor.current_variant = &variant;
    const auto bytes = encode_icon();
    icon_image = kept_image;
    editor = kept_editor;
    return {bytes.begin(), bytes.end()};
}

void write_icon_file(const ScratchDirectory& directory, const std::string& name,
                     const IconImage& image, const PaletteVariant& variant) {
    directory.write(name, encoded_icon(image, variant));
}
