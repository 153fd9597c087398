// The directory reader over arbitrary bytes: never reads past the count (the
// sanitizers watch), places every image it calls inside within the file,
// edits only a 4-bit image of 32 x 32 or 16 x 16 that shares no byte with
// another, and that image, taken out and written back, gives the file back
// byte for byte. Every image goes through the decoders of views as well: what
// they accept has sides up to 256 and four bytes a pixel, and its view a side
// up to 48 and only the values of the run's mask rule. Cursors are read too:
// asked for icons alone, a cursor file is no icon file, and a cursor's black
// and white 1-bit image, read in its four states and written back, gives the
// file back byte for byte.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "document/icon_directory.h"
#include "document/icon_image_parts.h"
#include "document/image_view.h"
#include "document/onebit_image.h"

using namespace pixolant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const IconFileDirectory directory = read_icon_directory(data, size, DirectoryKinds::IconsAndCursors);
    if (directory.outcome != DirectoryOutcome::TooLarge && directory.cursor != names_cursor_file(data, size))
        std::abort();
    if (directory.cursor && read_icon_directory(data, size).outcome != DirectoryOutcome::NotIcon) std::abort();
    if (directory.outcome != DirectoryOutcome::Read) {
        if (!directory.images.empty()) std::abort();
        return 0;
    }
    if (directory.images.size() != directory.count) std::abort();
    if (directory.gap_bytes + directory.trailing_bytes > size) std::abort();
    for (const IconDirectoryImage& image : directory.images) {
        if (image.inside && std::size_t{image.entry.offset} + image.entry.bytes > size) std::abort();
        if (!image.inside && image.format != ImageFormat::Unknown) std::abort();
        if (image.editable && (image.overlaps || image.bit_count != 4 || (image.width != 32 && image.width != 16)))
            std::abort();
        IconImage states(0);
        if (decode_onebit_image(data, size, image, states)) {
            std::vector<std::uint8_t> copy(data, data + size);
            if (!encode_onebit_image(copy.data(), copy.size(), image, states) ||
                !std::equal(copy.begin(), copy.end(), data))
                std::abort();
        }
        ImagePixels pixels;
        if (!decode_directory_image(data, size, image, pixels)) continue;
        if (!image.inside || pixels.width == 0 || pixels.height == 0 || pixels.width > view_side_limit ||
            pixels.height > view_side_limit || pixels.rgba.size() != std::size_t{pixels.width} * pixels.height * 4)
            std::abort();
        for (const bool keep_mask : {false, true}) {
            const IconImage view = view_picture(pixels, keep_mask);
            if (view.side < 1 || static_cast<std::uint32_t>(view.side) > largest_view_side ||
                view.pixels.size() != static_cast<std::size_t>(view.side) * static_cast<std::size_t>(view.side))
                std::abort();
            for (const PixelValue value : view.pixels)
                if (value > (keep_mask ? highest_pixel_value : 15)) std::abort();
        }
    }
    const int edited = edited_image(directory);
    if (edited == no_image) return 0;
    const IconDirectoryImage& image = directory.images[static_cast<std::size_t>(edited)];
    ImageParts parts{};
    if (!extract_image_parts(data, size, image, parts)) std::abort();
    std::vector<std::uint8_t> copy(data, data + size);
    if (!splice_image_parts(copy.data(), copy.size(), image, parts)) std::abort();
    if (!std::equal(copy.begin(), copy.end(), data)) std::abort();
    return 0;
}
