// decode_icon over arbitrary bytes, under both rules: never reads past the
// count, never fails to leave the state as promised, gives colours 0..15 only,
// and what it accepts re-encodes to a file that decodes to the same picture.
// The lenient rules accept all that the strict ones do, the same way where the
// strict ones know the palette. With the mask kept (--transparency) the same
// files load to the same colours, and a save gives the mask bytes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "document/document.h"
#include "document/icon.h"
#include "document/icon_format.h"

using namespace pixolant;

namespace {

bool picture_decoded(DecodeOutcome outcome) {
    return outcome != DecodeOutcome::WrongSize && outcome != DecodeOutcome::HeaderBad;
}

DecodeOutcome check_one_rule(const std::uint8_t* data, std::size_t size, DecodeRules rules, DocumentImage& image) {
    load_rules = rules;
    image = DocumentImage{};
    const IconImage before = image.picture;
    const ImagePalette palette_before = image.palette;
    const DecodeOutcome outcome = decode_icon(image, data, size, load_rules);
    if (!picture_decoded(outcome)) {
        if (!(before == image.picture)) std::abort();
        if (!(image.palette == palette_before)) std::abort();
        return outcome;
    }
    if (size != icon_file_size) std::abort();
    // The nearest colours only where a palette is read by all its entries.
    const bool whole_palettes = rules.lenient || rules.keep_mask;
    if (!whole_palettes && outcome == DecodeOutcome::LoadedApproximated) std::abort();
    const ImagePalette palette = image.palette;
    if (palette.variant != &variant_a && palette.variant != &variant_b &&
        !(whole_palettes && palette.variant == nullptr))
        std::abort();
    if (image.picture.side != icon_size || image.picture.pixels.size() != std::size_t{icon_pixels}) std::abort();
    for (PixelValue c : image.picture.pixels)
        if (c > (rules.keep_mask ? highest_pixel_value : 15)) std::abort();
    const IconImage decoded = image.picture;
    const auto file = encode_icon(image);
    if (decode_icon(image, file.data(), file.size(), load_rules) != DecodeOutcome::Loaded) std::abort();
    if (!(decoded == image.picture)) std::abort();
    if (!(image.palette == palette)) std::abort();
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DocumentImage image;
    const DecodeOutcome strict = check_one_rule(data, size, strict_rules, image);
    const DecodedIcon strict_icon = decode_icon_bytes(data, size, strict_rules);
    const DecodeOutcome lenient = check_one_rule(data, size, lenient_rules, image);
    const DecodedIcon lenient_icon = decode_icon_bytes(data, size, lenient_rules);
    for (const DecodeRules rules : {DecodeRules{false, true}, DecodeRules{true, true}}) {
        const DecodeOutcome kept = check_one_rule(data, size, rules, image);
        if (picture_decoded(kept) != picture_decoded(rules.lenient ? lenient : strict)) std::abort();
        // Without --lenient the mask changes how a palette is read (by all
        // its entries), so only the lenient reading shows the same colours.
        if (!picture_decoded(kept) || !rules.lenient) continue;
        if (kept != lenient) std::abort();
        const DecodedIcon opaque = rules.lenient ? lenient_icon : strict_icon;
        for (int i = 0; i < icon_pixels; ++i)
            if (colour_part(image.picture.pixels[i]) != opaque.image.pixels[i]) std::abort();
        const auto file = encode_icon(image);
        if (std::memcmp(file.data() + mask_offset, data + mask_offset, icon_file_size - mask_offset) != 0)
            std::abort();
    }
    load_rules = strict_rules;
    if ((strict == DecodeOutcome::WrongSize) != (lenient == DecodeOutcome::WrongSize)) std::abort();
    if (picture_decoded(strict) && !picture_decoded(lenient)) std::abort();
    // A palette the lenient reading names by all its entries is the one the
    // strict reading names by its first ones.
    if (strict == DecodeOutcome::Loaded && lenient_icon.recognised != nullptr) {
        if (lenient_icon.recognised != strict_icon.recognised) std::abort();
        if (!(strict_icon.image == lenient_icon.image)) std::abort();
    }
    return 0;
}
