#pragma once
// The fields of the icon file header (bytes 0..66) by name, and which of them
// the picture cannot be found without. The strict rules want every byte as the
// program writes it; the lenient rules only the fields drawing depends on.
#include <cstddef>
#include <cstdint>

namespace pixolant {

struct IconHeaderField {
    const char* name;
    std::uint8_t offset;
    std::uint8_t size;  // bytes, little-endian; the palette field is 5 bytes of colour
    bool drawing_needs; // required under the lenient rules as well
};

inline constexpr std::size_t icon_header_field_count = 23;
extern const IconHeaderField icon_header_fields[icon_header_field_count];

// The field's bytes as one little-endian number.
std::uint64_t header_field_value(const std::uint8_t* bytes, const IconHeaderField& field);
// True when the field holds what the program writes there.
bool header_field_as_written(const std::uint8_t* bytes, const IconHeaderField& field);
// True when every field that drawing needs is as written.
bool drawing_fields_as_written(const std::uint8_t* bytes);

} // namespace pixolant
