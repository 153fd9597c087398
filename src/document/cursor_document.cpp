#include "document/cursor_document.h"

#include <cstring>
#include <strings.h>

#include "document/icon_whole_file.h"

namespace pixolant {

namespace {

constexpr std::size_t type_offset = 2;
constexpr std::uint8_t cursor_type = 2;

HotSpot hot_spot_of_entry(const Document& document, int entry) {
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
        shown_image(document).entry = 0;
    }
    std::vector<std::uint8_t>& bytes = document.bytes;
    const IconFileDirectory icon = read_icon_directory(bytes.data(), bytes.size());
    bytes[type_offset] = cursor_type;
    for (std::size_t i = 0; i < icon.images.size(); ++i)
        put_hot_spot(bytes.data(), bytes.size(), i, hot_spot_of_entry(document, static_cast<int>(i)));
    document.directory = read_icon_directory(bytes.data(), bytes.size(), DirectoryKinds::IconsAndCursors);
    for (DocumentImage& image : document.images)
        if (image.read && image.entry != no_image) image.picture.hot_spot = hot_spot_of_entry(document, image.entry);
}

} // namespace pixolant
