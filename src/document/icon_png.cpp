// The icon <-> PNG codec. The exported form is recognised by its palette
// alone (16 opaque entries, or those and their 16 transparent copies) and
// gives back the file byte for byte; it must also make a file loading
// accepts, so entry 0 must be black and entry 1 have no blue, as the header
// requires. Anything else is a picture drawn elsewhere and is matched to the
// standard colours.
#include "document/icon_png.h"

#include <algorithm>

#include "platform/png/png_bytes.h"

namespace {

constexpr std::size_t entries = 16;

int top_first(int element) { return pixel_index(element % icon_size, element / icon_size); }

bool reserved_bytes_set(const RawIcon& raw) {
    for (const auto& entry : raw.palette)
        if (entry[3] != 0) return true;
    return false;
}

bool is_exported_form(const DecodedPng& png) {
    if (!png.indexed || (png.palette.size() != entries && png.palette.size() != 2 * entries)) return false;
    for (std::size_t i = 0; i < png.palette.size(); ++i) {
        const PngColour& colour = png.palette[i];
        if (i < entries && colour.alpha != 0xFF) return false;
        if (i >= entries && !(colour == PngColour{png.palette[i - entries].red, png.palette[i - entries].green,
                                                   png.palette[i - entries].blue, 0}))
            return false;
    }
    const PngColour& first = png.palette[0];
    if (first.red != 0 || first.green != 0 || first.blue != 0 || png.palette[1].blue != 0) return false;
    return std::all_of(png.indices.begin(), png.indices.end(),
                       [&](std::uint8_t index) { return index < png.palette.size(); });
}

RawIcon raw_from_exported(const DecodedPng& png) {
    RawIcon raw{};
    // A chunk that would break the header (entry 0 must be all zero) is not ours.
    const bool reserved = png.has_chunk && png.chunk.size() == entries && png.chunk[0] == 0;
    for (std::size_t i = 0; i < entries; ++i) {
        const PngColour& colour = png.palette[i];
        raw.palette[i][0] = colour.blue;
        raw.palette[i][1] = colour.green;
        raw.palette[i][2] = colour.red;
        raw.palette[i][3] = reserved ? png.chunk[i] : 0;
    }
    for (int element = 0; element < icon_pixels; ++element) {
        const std::uint8_t index = png.indices[static_cast<std::size_t>(element)];
        const auto at = static_cast<std::size_t>(top_first(element));
        raw.picture.pixels[at] = index; // the exported form numbers pixels as the editor does
    }
    return raw;
}

struct StandardColours {
    std::uint8_t palette[16][4]; // palette A as the file stores it
    std::uint8_t rgb[16][3];     // by EgaColour
};

StandardColours standard_colours() {
    StandardColours standard{};
    const IconFileBytes file = encode_icon_bytes(IconImage{}, variant_a);
    std::copy(file.begin() + 62, file.begin() + 126, &standard.palette[0][0]);
    for (std::size_t colour = 0; colour < entries; ++colour) {
        const std::uint8_t* entry = standard.palette[variant_a.map[colour]];
        standard.rgb[colour][0] = entry[2];
        standard.rgb[colour][1] = entry[1];
        standard.rgb[colour][2] = entry[0];
    }
    return standard;
}

const StandardColours standard = standard_colours();

unsigned distance_sq(const std::uint8_t* rgba, const std::uint8_t* rgb) {
    unsigned sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = int{rgba[c]} - int{rgb[c]};
        sum += static_cast<unsigned>(d * d);
    }
    return sum;
}

void approximate(const DecodedPng& png, IconPngImport& result) {
    RawIcon raw{};
    std::copy(&standard.palette[0][0], &standard.palette[0][0] + 64, &raw.palette[0][0]);
    for (int element = 0; element < icon_pixels; ++element) {
        const std::uint8_t* pixel = &png.rgba[static_cast<std::size_t>(element) * 4];
        const auto at = static_cast<std::size_t>(top_first(element));
        if (pixel[3] < 128) {
            raw.picture.pixels[at] = static_cast<PixelValue>(screen_ink | variant_a.map[0]);
            continue;
        }
        std::size_t nearest = 0;
        unsigned nearest_sq = distance_sq(pixel, standard.rgb[0]);
        for (std::size_t colour = 1; colour < entries; ++colour) {
            const unsigned sq = distance_sq(pixel, standard.rgb[colour]);
            if (sq < nearest_sq) {
                nearest = colour;
                nearest_sq = sq;
            }
        }
        raw.picture.pixels[at] = static_cast<PixelValue>(variant_a.map[nearest]);
        if (nearest_sq > 0) {
            ++result.approximated;
            result.largest_distance_sq = std::max(result.largest_distance_sq, nearest_sq);
        }
    }
    result.icon = compose_raw_icon(raw);
}

} // namespace

IconPngExport export_icon_png(const std::uint8_t* bytes, std::size_t count, DecodeRules rules) {
    IconPngExport result{};
    RawIcon raw{};
    result.outcome = read_raw_icon(bytes, count, raw, rules);
    if (!icon_was_decoded(result.outcome)) return result;
    const bool masked = std::any_of(std::begin(raw.picture.pixels), std::end(raw.picture.pixels), is_masked);
    PngColour palette[2 * entries];
    for (std::size_t i = 0; i < entries; ++i) {
        palette[i] = {raw.palette[i][2], raw.palette[i][1], raw.palette[i][0], 0xFF};
        palette[i + entries] = {raw.palette[i][2], raw.palette[i][1], raw.palette[i][0], 0};
    }
    std::uint8_t indices[icon_pixels];
    for (int element = 0; element < icon_pixels; ++element)
        indices[element] = raw.picture.pixels[top_first(element)];
    PngChunk chunk{};
    std::copy(std::begin(icon_reserved_chunk), std::end(icon_reserved_chunk), chunk.name);
    for (const auto& entry : raw.palette) chunk.data.push_back(entry[3]);
    const IndexedPicture picture{icon_size, icon_size, indices, palette, masked ? 2 * entries : entries,
                                 reserved_bytes_set(raw) ? &chunk : nullptr};
    encode_indexed_png(picture, result.png);
    return result;
}

IconPngImport import_icon_png(const std::uint8_t* bytes, std::size_t count) {
    IconPngImport result{};
    result.outcome = PngImportOutcome::Refused;
    DecodedPng png;
    const PngDecodeResult decoded = decode_png(bytes, count, icon_pixels, icon_reserved_chunk, png);
    if (decoded.outcome == PngDecodeOutcome::NotPng) {
        result.reason = "not a PNG";
        return result;
    }
    if (decoded.outcome == PngDecodeOutcome::Damaged) {
        result.reason = "damaged PNG (" + decoded.reason + ")";
        return result;
    }
    if (png.width != icon_size || png.height != icon_size) {
        result.reason = "not 32 x 32 (" + std::to_string(png.width) + " x " + std::to_string(png.height) + ")";
        return result;
    }
    if (is_exported_form(png)) {
        result.outcome = PngImportOutcome::Exact;
        result.icon = compose_raw_icon(raw_from_exported(png));
        return result;
    }
    result.outcome = PngImportOutcome::Approximated;
    approximate(png, result);
    return result;
}
