// The icon <-> PNG codec. The exported form is recognised by its palette:
// 16 opaque entries, or those and their 16 fully transparent copies, whose
// icon loads under the run's rules showing exactly the colours the PNG shows
// (or holds one of the five known palettes as it stands). Such a PNG gives
// back the file byte for byte. Anything else, a palette PNG of another tool
// included, is a picture drawn elsewhere and is matched to the standard
// colours, at the full precision of its samples.
#include "document/icon_png.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/colour_match.h"
#include "document/icon_png_chunks.h"
#include "document/picture_fit.h"
#include "platform/png/png_bytes.h"
#include "platform/png/png_rows.h"

namespace pixolant {

namespace {

constexpr std::size_t entries = 16;

bool reserved_bytes_set(const RawIcon& raw) {
    for (const auto& entry : raw.palette)
        if (entry[3] != 0) return true;
    return false;
}

// 16 opaque entries, or those and their 16 fully transparent copies, and no
// index past them.
bool has_exported_shape(const DecodedPng& png) {
    if (!png.indexed || (png.palette.size() != entries && png.palette.size() != 2 * entries)) return false;
    for (std::size_t i = 0; i < png.palette.size(); ++i) {
        const PngColour& colour = png.palette[i];
        if (i < entries && colour.alpha != 0xFF) return false;
        if (i >= entries && !(colour == PngColour{png.palette[i - entries].red, png.palette[i - entries].green,
                                                   png.palette[i - entries].blue, 0}))
            return false;
    }
    return std::all_of(png.indices.begin(), png.indices.end(),
                       [&](std::uint8_t index) { return index < png.palette.size(); });
}

// One of the five known palettes as it stands: recognised by loading, and
// the colours past the bytes it is told by those that saving writes
// (reserved bytes travel on their own).
bool holds_known_palette(const IconFileBytes& file, const DecodedIcon& decoded) {
    if (decoded.recognised == nullptr) return false;
    const std::size_t tail = palette_offset + 64 - sizeof PaletteTail;
    for (std::size_t i = 0; i < sizeof PaletteTail; ++i)
        if ((tail + i - palette_offset) % 4 != 3 && file[tail + i] != PaletteTail[i]) return false;
    return true;
}

// Whether the icon written with the PNG's palette loads under `rules` showing
// each entry in exactly the PNG's colour (with or without a message, such as
// for a reserved byte that is not zero), probed with one pixel of each index;
// or holds a known palette, which shows as the program has always shown it.
bool loads_as_shown(const RawIcon& raw, DecodeRules rules) {
    RawIcon probe = raw;
    probe.picture = IconImage{};
    for (std::size_t i = 0; i < entries; ++i) probe.picture.pixels[i] = static_cast<PixelValue>(i);
    const IconFileBytes file = compose_raw_icon(probe);
    const DecodedIcon decoded = decode_icon_bytes(file.data(), file.size(), rules);
    if (!icon_was_decoded(decoded.outcome)) return false;
    if (holds_known_palette(file, decoded)) return true;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint8_t* shown = standard_rgb[colour_part(decoded.image.pixels[i])];
        if (shown[0] != raw.palette[i][2] || shown[1] != raw.palette[i][1] || shown[2] != raw.palette[i][0])
            return false;
    }
    return true;
}

// The pixels as the parts of a `side` x `side` image hold them, bottom row first.
RawIcon raw_from_exported(const DecodedPng& png, int side = icon_size) {
    RawIcon raw{};
    raw.picture = IconImage(side);
    // A chunk that would break the header (entry 0 must be all zero) is not ours.
    const PngChunk* chunk = find_chunk(png, icon_reserved_chunk);
    const bool reserved = chunk != nullptr && chunk->data.size() == entries && chunk->data[0] == 0;
    for (std::size_t i = 0; i < entries; ++i) {
        const PngColour& colour = png.palette[i];
        raw.palette[i][0] = colour.blue;
        raw.palette[i][1] = colour.green;
        raw.palette[i][2] = colour.red;
        raw.palette[i][3] = reserved ? chunk->data[i] : 0;
    }
    for (int element = 0; element < side * side; ++element) {
        const std::uint8_t index = png.indices[static_cast<std::size_t>(element)];
        const auto at = static_cast<std::size_t>((side - 1 - element / side) * side + element % side);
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

// Squared distance in 16-bit samples to a standard colour.
std::uint64_t distance_sq(const float* rgb, const std::uint8_t* colour) {
    double sum = 0;
    for (int c = 0; c < 3; ++c) {
        const double d = double{rgb[c]} - 257.0 * colour[c];
        sum += d * d;
    }
    return static_cast<std::uint64_t>(std::llround(sum));
}

std::size_t nearest_colour(const float* rgb) {
    std::size_t nearest = 0;
    std::uint64_t nearest_sq = distance_sq(rgb, standard.rgb[0]);
    for (std::size_t colour = 1; colour < entries; ++colour) {
        const std::uint64_t sq = distance_sq(rgb, standard.rgb[colour]);
        if (sq < nearest_sq) {
            nearest = colour;
            nearest_sq = sq;
        }
    }
    return nearest;
}

// Each standard colour in linear light, for the error diffusion.
struct LinearColours {
    float rgb[16][3];
};
const LinearColours& linear_standard() {
    static const LinearColours colours = [] {
        LinearColours linear{};
        for (std::size_t colour = 0; colour < entries; ++colour)
            for (std::size_t c = 0; c < 3; ++c)
                linear.rgb[colour][c] = linear_of(static_cast<std::uint16_t>(standard.rgb[colour][c] * 257));
        return linear;
    }();
    return colours;
}

std::size_t nearest_linear(const float* linear) {
    const LinearColours& colours = linear_standard();
    std::size_t nearest = 0;
    float nearest_sq = 0;
    for (std::size_t colour = 0; colour < entries; ++colour) {
        float sq = 0;
        for (std::size_t c = 0; c < 3; ++c) sq += (linear[c] - colours.rgb[colour][c]) * (linear[c] - colours.rgb[colour][c]);
        if (colour == 0 || sq < nearest_sq) {
            nearest = colour;
            nearest_sq = sq;
        }
    }
    return nearest;
}

constexpr std::uint16_t opaque_from = 128 * 257; // alpha 128 of 255 and above

// Floyd-Steinberg in linear light, serpentine (every other row right to
// left), over the opaque pixels only: a transparent pixel neither takes nor
// passes on error. Each pixel's colour is the one nearest its value plus the
// error it received, in linear light.
// `rgba` and `colours` hold side x side pixels, top row first.
void dither(const std::uint16_t* rgba, int side, std::uint8_t* colours) {
    std::vector<float> error(static_cast<std::size_t>(side + 2) * 2 * 3, 0.0F); // this row and the next
    const auto at = [&](int row, int x) { return &error[(static_cast<std::size_t>(row & 1) * static_cast<std::size_t>(side + 2) + static_cast<std::size_t>(x + 1)) * 3]; };
    for (int y = 0; y < side; ++y) {
        const bool leftwards = (y & 1) != 0;
        std::fill_n(at(y + 1, -1), (side + 2) * 3, 0.0F);
        for (int step = 0; step < side; ++step) {
            const int x = leftwards ? side - 1 - step : step;
            const int ahead = leftwards ? -1 : 1;
            const std::uint16_t* pixel = &rgba[static_cast<std::size_t>(y * side + x) * 4];
            if (pixel[3] < opaque_from) continue;
            float wanted[3];
            for (std::size_t c = 0; c < 3; ++c) wanted[c] = linear_of(pixel[c]) + at(y, x)[c];
            const std::size_t colour = nearest_linear(wanted);
            colours[y * side + x] = static_cast<std::uint8_t>(colour);
            for (std::size_t c = 0; c < 3; ++c) {
                const float rest = wanted[c] - linear_standard().rgb[colour][c];
                at(y, x + ahead)[c] += rest * 7 / 16;
                at(y + 1, x - ahead)[c] += rest * 3 / 16;
                at(y + 1, x)[c] += rest * 5 / 16;
                at(y + 1, x + ahead)[c] += rest * 1 / 16;
            }
        }
    }
}

// A picture of side x side RGBA pixels, top row first, in the standard
// colours; the count and largest distance of the approximated pixels.
struct Approximation {
    RawIcon raw;
    int approximated;
    double largest_distance;
};

Approximation approximate_pixels(const std::uint16_t* rgba, int side, bool dithered) {
    Approximation result{{}, 0, 0.0};
    RawIcon& raw = result.raw;
    raw.picture = IconImage(side);
    std::copy(&standard.palette[0][0], &standard.palette[0][0] + 64, &raw.palette[0][0]);
    std::vector<std::uint8_t> dithered_colours(static_cast<std::size_t>(side * side), 0);
    if (dithered) dither(rgba, side, dithered_colours.data());
    std::uint64_t largest_sq = 0;
    for (int element = 0; element < side * side; ++element) {
        const std::uint16_t* pixel = &rgba[static_cast<std::size_t>(element) * 4];
        const auto at = static_cast<std::size_t>(pixel_index(element % side, element / side, side));
        if (pixel[3] < opaque_from) {
            raw.picture.pixels[at] = static_cast<PixelValue>(screen_ink | variant_a.map[0]);
            continue;
        }
        const float rgb[3] = {float(pixel[0]), float(pixel[1]), float(pixel[2])};
        const std::size_t colour = dithered ? dithered_colours[static_cast<std::size_t>(element)] : nearest_colour(rgb);
        raw.picture.pixels[at] = static_cast<PixelValue>(variant_a.map[colour]);
        const std::uint64_t sq = distance_sq(rgb, standard.rgb[colour]);
        if (sq > 0) {
            ++result.approximated;
            largest_sq = std::max(largest_sq, sq);
        }
    }
    result.largest_distance = std::sqrt(static_cast<double>(largest_sq)) / 257.0;
    return result;
}

void approximate(const IconPicture& picture, bool dithered, IconPngImport& result) {
    const Approximation approximation = approximate_pixels(picture.rgba, icon_size, dithered);
    result.approximated = approximation.approximated;
    result.largest_distance = approximation.largest_distance;
    result.icon = compose_raw_icon(approximation.raw);
}

std::string too_large_to_fit(std::uint32_t width, std::uint32_t height) {
    return "too large to fit (" + std::to_string(width) + " x " + std::to_string(height) + ", more than " +
           std::to_string(fit_pixel_limit) + " pixels)";
}

IconPngImport import_whole_png(const std::uint8_t* bytes, std::size_t count, PngImportRules rules);

} // namespace

IconPngExport export_icon_png(const std::uint8_t* bytes, std::size_t count, DecodeRules rules) {
    IconPngExport result{};
    RawIcon raw{};
    result.outcome = read_raw_icon(bytes, count, raw, rules);
    if (!icon_was_decoded(result.outcome)) return result;
    result.png = export_image_parts_png(ImageParts{icon_size, raw});
    return result;
}

bool exported_parts_of(const DecodedPng& png, int side, RawIcon& raw) {
    if (png.width != static_cast<std::uint32_t>(side) || png.height != png.width || !has_exported_shape(png))
        return false;
    raw = raw_from_exported(png, side);
    return true;
}

std::vector<std::uint8_t> export_image_parts_png(const ImageParts& parts) {
    return export_image_parts_png(parts, {});
}

std::vector<std::uint8_t> export_image_parts_png(const ImageParts& parts, const std::vector<PngChunk>& more) {
    const RawIcon& raw = parts.raw;
    const int side = parts.side;
    const PixelValue* pixels = raw.picture.pixels.data();
    const bool masked = std::any_of(pixels, pixels + side * side, is_masked);
    PngColour palette[2 * entries];
    for (std::size_t i = 0; i < entries; ++i) {
        palette[i] = {raw.palette[i][2], raw.palette[i][1], raw.palette[i][0], 0xFF};
        palette[i + entries] = {raw.palette[i][2], raw.palette[i][1], raw.palette[i][0], 0};
    }
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(side * side));
    for (int element = 0; element < side * side; ++element) // the parts hold the bottom row first
        indices[static_cast<std::size_t>(element)] = pixels[(side - 1 - element / side) * side + element % side];
    std::vector<PngChunk> chunks;
    if (reserved_bytes_set(raw)) {
        PngChunk& chunk = chunks.emplace_back();
        std::copy(std::begin(icon_reserved_chunk), std::end(icon_reserved_chunk), chunk.name);
        for (const auto& entry : raw.palette) chunk.data.push_back(entry[3]);
    }
    chunks.insert(chunks.end(), more.begin(), more.end());
    const IndexedPicture picture{static_cast<std::uint32_t>(side), static_cast<std::uint32_t>(side), indices.data(),
                                 palette, masked ? 2 * entries : entries, &chunks};
    std::vector<std::uint8_t> png;
    encode_indexed_png(picture, png);
    return png;
}

IconPngImport import_icon_png(const std::uint8_t* bytes, std::size_t count, PngImportRules rules) {
    if (!rules.fit) return import_whole_png(bytes, count, rules);
    PngFitImport fitting(rules);
    fitting.feed(bytes, count);
    return fitting.finish();
}

namespace {

IconPngImport import_whole_png(const std::uint8_t* bytes, std::size_t count, PngImportRules rules) {
    IconPngImport result{};
    result.outcome = PngImportOutcome::Refused;
    DecodedPng png;
    const PngDecodeResult decoded =
        decode_png(bytes, count, rules.fit ? fit_pixel_limit : icon_pixels, icon_reserved_chunk, png);
    if (decoded.outcome == PngDecodeOutcome::NotPng) {
        result.reason = "not a PNG";
        return result;
    }
    if (decoded.outcome == PngDecodeOutcome::Damaged) {
        result.reason = "damaged PNG (" + decoded.reason + ")";
        return result;
    }
    const std::string size = std::to_string(png.width) + " x " + std::to_string(png.height);
    if (rules.fit && decoded.outcome == PngDecodeOutcome::TooManyPixels) {
        result.reason = too_large_to_fit(png.width, png.height);
        return result;
    }
    const bool icon_sized = png.width == icon_size && png.height == icon_size;
    if (!icon_sized && !rules.fit) {
        result.reason = "not 32 x 32 (" + size + ")";
        result.fit_takes_it = true;
        return result;
    }
    if (icon_sized && has_exported_shape(png)) {
        const RawIcon raw = raw_from_exported(png);
        if (loads_as_shown(raw, rules.palettes)) {
            result.outcome = PngImportOutcome::Exact;
            result.icon = compose_raw_icon(raw);
            return result;
        }
    }
    result.outcome = PngImportOutcome::Approximated;
    IconPicture picture;
    if (icon_sized) {
        std::copy(png.rgba.begin(), png.rgba.end(), std::begin(picture.rgba));
    } else {
        PictureFitter fitter(png.width, png.height);
        for (std::uint32_t y = 0; y < png.height; ++y) fitter.add_row(&png.rgba[std::size_t{y} * png.width * 4]);
        fitter.finish(picture);
    }
    approximate(picture, rules.dither, result);
    return result;
}

} // namespace

ImagePngImport import_image_parts_png(const std::uint8_t* bytes, std::size_t count, DecodeRules palettes,
                                      bool dithered) {
    ImagePngImport result{};
    result.outcome = PngImportOutcome::Refused;
    DecodedPng png{};
    constexpr int largest = 48;
    const PngDecodeResult decoded = decode_png(bytes, count, largest * largest, icon_reserved_chunk, png);
    const int side = static_cast<int>(png.width);
    const bool own_side = png.width == png.height && (side == 16 || side == largest);
    if (decoded.outcome != PngDecodeOutcome::Decoded || !own_side) {
        const IconPngImport whole = import_icon_png(bytes, count, {palettes, false, dithered});
        result.outcome = whole.outcome;
        result.reason = whole.outcome == PngImportOutcome::Refused && whole.fit_takes_it
                            ? "not 48 x 48, 32 x 32 or 16 x 16 (" + std::to_string(png.width) + " x " +
                                  std::to_string(png.height) + ")"
                            : whole.reason;
        result.approximated = whole.approximated;
        result.largest_distance = whole.largest_distance;
        if (whole.outcome != PngImportOutcome::Refused) result.parts = parts_of_single_image_file(whole.icon);
        return result;
    }
    if (has_exported_shape(png)) {
        const RawIcon raw = raw_from_exported(png, side);
        if (loads_as_shown(raw, palettes)) {
            result.outcome = PngImportOutcome::Exact;
            result.parts = ImageParts{side, raw};
            return result;
        }
    }
    if (side == largest) {
        const Approximation approximation = approximate_pixels(png.rgba.data(), side, dithered);
        result.outcome = PngImportOutcome::Approximated;
        result.approximated = approximation.approximated;
        result.largest_distance = approximation.largest_distance;
        result.parts = ImageParts{side, approximation.raw};
        return result;
    }
    // In the top left corner of a transparent 32 x 32 picture, which neither
    // takes nor passes on colour error.
    IconPicture picture{};
    for (int y = 0; y < side; ++y)
        std::copy_n(&png.rgba[static_cast<std::size_t>(y * side) * 4], side * 4,
                    &picture.rgba[static_cast<std::size_t>(y * icon_size) * 4]);
    IconPngImport whole{};
    approximate(picture, dithered, whole);
    const ImageParts large = parts_of_single_image_file(whole.icon);
    result.outcome = PngImportOutcome::Approximated;
    result.approximated = whole.approximated;
    result.largest_distance = whole.largest_distance;
    result.parts.side = side;
    result.parts.raw.picture = IconImage(side);
    std::copy(&large.raw.palette[0][0], &large.raw.palette[0][0] + 64, &result.parts.raw.palette[0][0]);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            result.parts.raw.picture.pixels[(side - 1 - y) * side + x] =
                large.raw.picture.pixels[(icon_size - 1 - y) * icon_size + x];
    return result;
}

std::string approximation_text(int approximated, int pixels, double largest_distance) {
    char line[96];
    std::snprintf(line, sizeof line, "%d of %d pixels approximated, largest distance %.1f", approximated,
                  pixels, largest_distance);
    return line;
}

// Until its header has come a PNG is held; one of the icon's size is held
// whole and imported as such, any other handed to the row reader. Without a
// signature and header libpng takes, the 33 bytes held already tell why.
struct PngFitImport::State final : PngRowSink {
    enum class Mode { Header, Whole, Rows };
    PngImportRules rules;
    Mode mode = Mode::Header;
    std::vector<std::uint8_t> held;
    bool held_enough = false; // without a header: nothing more is needed
    bool held_over = false;   // a PNG of 32 x 32 over fit_whole_limit
    std::unique_ptr<PngRowReader> reader;
    std::unique_ptr<PictureFitter> fitter;

    void begin_picture(std::uint32_t width, std::uint32_t height) override {
        fitter = std::make_unique<PictureFitter>(width, height);
    }
    void take_row(const std::uint16_t* rgba) override { fitter->add_row(rgba); }

    // Once the signature and IHDR (33 bytes) are held.
    void choose_mode() {
        static constexpr std::uint8_t image_header[] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n',
                                                        0,   0,   0,   13,  'I',  'H',  'D', 'R'};
        const auto word = [&](std::size_t at) {
            return std::uint32_t{held[at]} << 24 | std::uint32_t{held[at + 1]} << 16 |
                   std::uint32_t{held[at + 2]} << 8 | held[at + 3];
        };
        const bool has_header = std::equal(std::begin(image_header), std::end(image_header), held.begin());
        if (!has_header || (word(16) == icon_size && word(20) == icon_size)) {
            mode = Mode::Whole;
            held_enough = !has_header;
            return;
        }
        mode = Mode::Rows;
        reader = std::make_unique<PngRowReader>(fit_pixel_limit, *this);
        reader->feed(held.data(), held.size());
        held = {};
    }
};

PngFitImport::PngFitImport(PngImportRules rules) : state_(std::make_unique<State>()) {
    state_->rules = rules;
    state_->rules.fit = true;
}

PngFitImport::~PngFitImport() = default;

bool PngFitImport::feed(const std::uint8_t* bytes, std::size_t count) {
    State& s = *state_;
    constexpr std::size_t header_bytes = 33;
    if (s.mode == State::Mode::Header) {
        const std::size_t taken = std::min(count, header_bytes - s.held.size());
        s.held.insert(s.held.end(), bytes, bytes + taken);
        bytes += taken;
        count -= taken;
        if (s.held.size() < header_bytes) return true;
        s.choose_mode();
    }
    if (s.mode == State::Mode::Rows) return s.reader->feed(bytes, count);
    if (s.held_enough) return false;
    if (count > fit_whole_limit - s.held.size()) {
        s.held_over = true;
        return false;
    }
    s.held.insert(s.held.end(), bytes, bytes + count);
    return true;
}

IconPngImport PngFitImport::finish() {
    State& s = *state_;
    if (s.mode != State::Mode::Rows) {
        if (!s.held_over) return import_whole_png(s.held.data(), s.held.size(), s.rules);
        IconPngImport refused{};
        refused.outcome = PngImportOutcome::Refused;
        refused.reason = "32 x 32 PNG over 16 MiB";
        return refused;
    }
    IconPngImport result{};
    result.outcome = PngImportOutcome::Refused;
    const PngDecodeResult decoded = s.reader->finish();
    if (decoded.outcome == PngDecodeOutcome::TooManyPixels) {
        result.reason = too_large_to_fit(s.reader->width(), s.reader->height());
        return result;
    }
    if (decoded.outcome != PngDecodeOutcome::Decoded) {
        result.reason = "damaged PNG (" + decoded.reason + ")";
        return result;
    }
    result.outcome = PngImportOutcome::Approximated;
    IconPicture picture;
    s.fitter->finish(picture);
    approximate(picture, s.rules.dither, result);
    return result;
}

} // namespace pixolant
