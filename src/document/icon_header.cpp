// The header fields in file order, covering bytes 0..66 without a gap. The
// ones drawing does not depend on are those other programs fill in as they
// please (sizes, resolutions, colour counts, the directory's copies of planes
// and bits) and the first palette entries, which are colours like the others.
#include "document/icon_header.h"

#include <algorithm>

#include "document/icon_layout.h"

namespace pixolant {

// clang-format off
const IconHeaderField icon_header_fields[icon_header_field_count] = {
    {"reserved",               0, 2, true},
    {"resource type",          2, 2, true},
    {"number of images",       4, 2, true},
    {"image width",            6, 1, true},
    {"image height",           7, 1, true},
    {"colour count",           8, 1, false},
    {"entry reserved",         9, 1, false},
    {"entry planes",          10, 2, false},
    {"entry bit count",       12, 2, false},
    {"bytes of image data",   14, 4, false},
    {"image data offset",     18, 4, true},
    {"bitmap header size",    22, 4, true},
    {"bitmap width",          26, 4, true},
    {"bitmap height",         30, 4, true},
    {"planes",                34, 2, true},
    {"bits per pixel",        36, 2, true},
    {"compression",           38, 4, true},
    {"bitmap image size",     42, 4, false},
    {"horizontal resolution", 46, 4, false},
    {"vertical resolution",   50, 4, false},
    {"colours used",          54, 4, false},
    {"important colours",     58, 4, false},
    {"palette entries 0 and 1", 62, 5, false},
};
// clang-format on

std::uint64_t header_field_value(const std::uint8_t* bytes, const IconHeaderField& field) {
    std::uint64_t value = 0;
    for (std::size_t i = field.size; i-- > 0;) value = value << 8 | bytes[field.offset + i];
    return value;
}

bool header_field_as_written(const std::uint8_t* bytes, const IconHeaderField& field) {
    return std::equal(bytes + field.offset, bytes + field.offset + field.size,
                      IconFileHeader + field.offset);
}

bool drawing_fields_as_written(const std::uint8_t* bytes) {
    return std::all_of(std::begin(icon_header_fields), std::end(icon_header_fields),
                       [bytes](const IconHeaderField& field) {
                           return !field.drawing_needs || header_field_as_written(bytes, field);
                       });
}

} // namespace pixolant
