#pragma once
// Pictures of any size brought to the icon's 32 x 32: scaled to fit (aspect
// kept, centred, the margin transparent) by averaging the area each icon
// pixel covers in linear light, each source pixel weighted by its alpha, so
// that neither gamma nor the colour of transparent pixels darkens or tints
// the result. Pure, over sample buffers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/icon.h"

namespace pixolant {

// Four 16-bit samples a pixel (sRGB-encoded red, green, blue; linear alpha),
// rows top first.
struct IconPicture {
    std::uint16_t rgba[icon_pixels * 4];
};

// sRGB-encoded 0..65535 to linear light 0..1, and back (rounded).
float linear_of(std::uint16_t encoded);
std::uint16_t encoded_of(float linear);

// A picture given a row at a time, top first, so that only the rows'
// averages are kept, never the picture (a 4096-pixel row costs 512 bytes).
class PictureFitter {
  public:
    // Both at least 1.
    PictureFitter(std::uint32_t width, std::uint32_t height);
    // `rgba`: width pixels; `height` rows in all.
    void add_row(const std::uint16_t* rgba);
    // Once every row was added.
    void finish(IconPicture& fitted) const;

  private:
    using Sums = std::array<float, 4>; // premultiplied linear red, green, blue, and alpha
    std::uint32_t width_, height_, box_width_, box_height_;
    std::uint32_t next_row_ = 0;
    std::vector<Sums> row_; // the row being added, averaged into the fitted width
    std::vector<Sums> box_; // the rows so far, into the fitted height
};

} // namespace pixolant
