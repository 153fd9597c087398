// The directory reader over arbitrary bytes: never reads past the count (the
// sanitizers watch), places every image it calls inside within the file,
// edits only a 4-bit image of 32 x 32 or 16 x 16 that shares no byte with
// another, and that image, taken out and written back, gives the file back
// byte for byte.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "document/icon_directory.h"
#include "document/icon_image_parts.h"

using namespace pixolant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const IconFileDirectory directory = read_icon_directory(data, size);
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
