#pragma once
// Pictures of any size brought to the icon's 32 x 32: scaled to fit (aspect
// kept, centred, the margin transparent) by averaging the area each icon
// pixel covers in linear light, each source pixel weighted by its alpha, so
// that neither gamma nor the colour of transparent pixels darkens or tints
// the result. Pure functions over sample buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/icon.h"

// Four 16-bit samples a pixel (sRGB-encoded red, green, blue; linear alpha),
// rows top first.
struct IconPicture {
    std::uint16_t rgba[icon_pixels * 4];
};

// sRGB-encoded 0..65535 to linear light 0..1, and back (rounded).
float linear_of(std::uint16_t encoded);
std::uint16_t encoded_of(float linear);

// `rgba` holds width x height pixels (both at least 1).
void fit_picture(const std::vector<std::uint16_t>& rgba, std::uint32_t width, std::uint32_t height,
                 IconPicture& fitted);
