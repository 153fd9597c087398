#pragma once
// Icons to PNG and back, losslessly in the exported form. Pure functions over
// byte buffers.
//
// The exported PNG is a 32 x 32 palette PNG: entries 0..15 are the file's own
// palette in file order; when the mask has any bit set, entries 16..31 repeat
// them fully transparent and a masked pixel takes 16 + its index, so a viewer
// shows it transparent while the import gets colour and mask back ("inverse"
// pixels, mask over colour 15, included). The one thing a PNG palette cannot
// hold, the reserved byte of each palette entry, travels in a chunk of the
// program's own when any is not zero.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/icon_image_parts.h"
#include "document/icon_raw.h"

namespace pixolant {

inline constexpr char icon_reserved_chunk[] = "icRV";

struct IconPngExport {
    DecodeOutcome outcome; // a decoded outcome: `png` holds the file
    std::vector<std::uint8_t> png;
};

// `rules` set which files are read, as for loading.
IconPngExport export_icon_png(const std::uint8_t* bytes, std::size_t count,
                              DecodeRules rules = strict_rules);
// One image of a file of several in the same form, `parts.side` square (a
// 16 x 16 image as a 16 x 16 PNG); empty when libpng refused.
std::vector<std::uint8_t> export_image_parts_png(const ImageParts& parts);

enum class PngImportOutcome {
    Exact,        // a PNG in the exported form: the icon it came from
    Approximated, // any other 32 x 32 PNG, through the 16 standard colours
    Refused,      // `reason` says why; no icon
};

struct IconPngImport {
    PngImportOutcome outcome;
    IconFileBytes icon;
    std::string reason;
    bool fit_takes_it;       // refused only for its size: the rule `fit` would take it
    int approximated;        // opaque pixels that were not a standard colour exactly
    double largest_distance; // the largest RGB distance among them, in steps of 1/255
};

// "N of M pixels approximated, largest distance D": what an import that
// matched colours reports, on the command line and on the status line alike.
std::string approximation_text(int approximated, int pixels, double largest_distance);

// The most pixels a picture to fit may have (4096 x 4096).
inline constexpr std::size_t fit_pixel_limit = std::size_t{4096} * 4096;

struct PngImportRules {
    DecodeRules palettes = strict_rules; // the palettes the exported form may hold, as loading takes them
    bool fit = false;                    // any size, scaled to fit 32 x 32 (see picture_fit.h)
    bool dither = false;                 // the colour error diffused over the neighbours
};

// Any other PNG: a pixel with alpha below 128 (of 255, at the PNG's own
// precision) becomes mask 1 over colour 0; every other one the nearest
// standard colour (squared distance in RGB, ties to the lower colour
// number), or with `dither` the colour Floyd-Steinberg diffusion in linear
// light gives, written with the standard palette. Without `fit` a PNG that
// is not 32 x 32 is refused.
IconPngImport import_icon_png(const std::uint8_t* bytes, std::size_t count, PngImportRules rules = {});

// The most bytes a PNG to fit may have (256 MiB), twice the largest
// picture's image data stored uncompressed (4096 x 4096 16-bit RGBA); a PNG
// of 32 x 32, read whole for its exported form, at most 16 MiB.
inline constexpr std::size_t fit_read_limit = std::size_t{256} << 20;
inline constexpr std::size_t fit_whole_limit = std::size_t{16} << 20;

// import_icon_png under `fit` over a PNG fed as it is read: a picture not of
// the icon's size is read a row at a time (png_rows.h) into the fit, so
// that it costs the fit's row (512 bytes for 4096 pixels) and libpng's two
// rows, or for an interlaced picture half its rows at its own depth, never
// the whole picture at 16 bits. The result is import_icon_png's, byte for
// byte.
class PngFitImport {
  public:
    explicit PngFitImport(PngImportRules rules);
    ~PngFitImport();
    PngFitImport(const PngFitImport&) = delete;
    PngFitImport& operator=(const PngFitImport&) = delete;
    // The next bytes of the file; false once no more are wanted.
    bool feed(const std::uint8_t* bytes, std::size_t count);
    // After the last byte fed (or the first false).
    IconPngImport finish();

    struct State;

  private:
    std::unique_ptr<State> state_;
};

struct ImagePngImport {
    PngImportOutcome outcome;
    ImageParts parts; // but on Refused: a 48 x 48, 32 x 32 or 16 x 16 image
    std::string reason;
    int approximated;
    double largest_distance;
};
// A PNG of 48 x 48, 32 x 32 or 16 x 16 as one image of a file of several,
// by the rules of import_icon_png at each size (no fitting).
ImagePngImport import_image_parts_png(const std::uint8_t* bytes, std::size_t count, DecodeRules palettes,
                                      bool dithered);

} // namespace pixolant
