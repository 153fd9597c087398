/*
 * Turns the open document into a cursor in place. A document of one image is first written out as
 * file bytes, so that both kinds then take the same path: set the type, read the directory, write
 * a hot spot into each entry. The spots end up alike in the bytes, the directory and the pictures
 * already read.
 */
#include "document/cursor_document.h"

#include <cstring>
#include <utility>
#include <strings.h>

#include "document/icon_whole_file.h"

namespace pixolant {

namespace {

constexpr std::size_t type_offset = 2;
constexpr std::uint8_t cursor_type = 2;

HotSpot hot_spot_of_entry(const Document& document, int entry) {
    // The first match wins; an entry with no image here, or whose image has no hot spot, gets (0,
    // 0).
    for (const DocumentImage& image : document.images)
        if (image.entry == entry && image.picture.hot_spot) return *image.picture.hot_spot;
    return {0, 0};
}

} // namespace

bool names_cursor(const char* file_name) {
    const std::size_t length = strnlen(file_name, file_name_size);
    return length >= 4 && strcasecmp(file_name + length - 4, ".CUR") == 0;
}

void make_cursor_document(Document& document, DecodeRules rules) {
    if (document.directory.cursor) return;
    if (!holds_several_images(document)) {
        const IconFileBytes file = compose_single_icon_file(document, rules);
        document.bytes.assign(file.begin(), file.end());
        document.single_file.reset();
        // Ties the picture to the file's one entry; without it hot_spot_of_entry would miss a hot
        // spot already set.
        shown_image(document).entry = 0;
    }
    std::vector<std::uint8_t>& bytes = document.bytes;
    bytes[type_offset] = cursor_type;
    IconFileDirectory directory = read_icon_directory(bytes.data(), bytes.size(), DirectoryKinds::IconsAndCursors);
    for (std::size_t i = 0; i < directory.images.size(); ++i) {
        const HotSpot spot = hot_spot_of_entry(document, static_cast<int>(i));
        put_hot_spot(bytes.data(), bytes.size(), i, spot);
        // The directory was read before put_hot_spot changed the bytes, so its copy is brought
        // into step by hand.
        directory.images[i].entry.planes = spot.x;
        directory.images[i].entry.bit_count = spot.y;
    }
    document.directory = std::move(directory);
    for (DocumentImage& image : document.images)
        if (image.read && image.entry != no_image) image.picture.hot_spot = hot_spot_of_entry(document, image.entry);
}

} // namespace pixolant
