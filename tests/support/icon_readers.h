#pragma once
// The images of an icon file as the tools of others decode them, for
// comparing a saved file with the one read. Each reader takes a few files at
// once (one start of the tool for them all where it can), works in folders it
// makes under `scratch`, and leaves out an image the tool cannot decode; a
// file it cannot read at all gives no images.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace icon_test {

// Each image's RGBA, rows top first, by a key each reader names.
using DecodedImages = std::map<std::size_t, std::string>;

// icotool -x: by directory index (its file names count the entries).
std::vector<DecodedImages> icotool_images(const std::vector<std::filesystem::path>& icons,
                                          const std::filesystem::path& scratch);
// ImageMagick: by frame number. It reads a file whole or not at all, so the
// frames are the entries in directory order when there are as many.
std::vector<DecodedImages> imagemagick_images(const std::vector<std::filesystem::path>& icons,
                                              const std::filesystem::path& scratch);
// Pillow's ICO plugin: by the image's offset in the file, since it sorts the
// entries by size.
std::vector<DecodedImages> pillow_images(const std::vector<std::filesystem::path>& icons,
                                         const std::filesystem::path& scratch);

} // namespace icon_test
