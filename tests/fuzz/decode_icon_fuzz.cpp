// decode_icon over arbitrary bytes: never reads past the count, never fails to
// leave the state as promised, and what it accepts re-encodes to a file that
// decodes to the same picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "document/icon.h"
#include "document/icon_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reset_document_state();
    IconImage before = icon_image;
    const PaletteVariant* variant_before = editor.current_variant;
    DecodeOutcome outcome = decode_icon(data, size);
    if (outcome == DecodeOutcome::WrongSize || outcome == DecodeOutcome::HeaderBad) {
        if (std::memcmp(&before, &icon_image, sizeof before) != 0) std::abort();
        if (editor.current_variant != variant_before) std::abort();
        return 0;
    }
    if (size != icon_file_size) std::abort();
    if (editor.current_variant != &variant_a && editor.current_variant != &variant_b) std::abort();
    for (EgaColour c : icon_image.pixels)
        if (c > 15) std::abort();
    IconImage decoded = icon_image;
    auto file = encode_icon();
    if (decode_icon(file.data(), file.size()) != DecodeOutcome::Loaded) std::abort();
    if (std::memcmp(&decoded, &icon_image, sizeof decoded) != 0) std::abort();
    return 0;
}
