#pragma once
// The icon directory of a Windows icon file holding any number of images: the
// directory, its entries and where each image lies, every offset and size
// checked against the file. Each image is taken for what its own header says
// (a bitmap header, or the PNG signature), not for what its entry claims.
// Pure functions over byte buffers. A cursor file is the same directory of
// type 2, each entry's planes and bit count holding the image's hot spot;
// only a reader that asks for cursors takes one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/icon.h"

namespace pixolant {

// Larger files are refused before anything is read.
inline constexpr std::size_t icon_file_limit = std::size_t{16} << 20;
inline constexpr std::size_t directory_header_size = 6;
inline constexpr std::size_t directory_entry_size = 16;

// The entry's fields as stored.
struct DirectoryEntry {
    std::uint8_t width; // 0: 256
    std::uint8_t height;
    std::uint8_t colour_count;
    std::uint8_t reserved;
    std::uint16_t planes;
    std::uint16_t bit_count;
    std::uint32_t bytes;
    std::uint32_t offset;
};

enum class ImageFormat { Unknown, Bitmap, Png };

// The entry fields that are not 0 and say other than the image's own header.
enum EntryField : std::uint8_t {
    EntryWidth = 1,
    EntryHeight = 2,
    EntryColours = 4,
    EntryPlanes = 8,
    EntryBitCount = 16,
    EntryBytes = 32,
};

struct IconDirectoryImage {
    DirectoryEntry entry;
    bool inside;   // all its bytes lie in the file after the directory
    bool overlaps; // shares bytes with another image
    ImageFormat format; // Unknown also for an image not inside
    std::uint32_t width;  // from its own header; a bitmap's stored height
    std::uint32_t height; // holds image and mask, this is half of it
    std::uint16_t bit_count; // bits a pixel; a PNG's bit depth times its channels
    std::uint8_t disagreeing; // EntryField bits
    bool editable; // a 4-bit bitmap of 48 x 48, 32 x 32 or 16 x 16 laid out as the editor reads it
    bool cut_short; // not inside: the file ends within it, after a header of such a bitmap
};

enum class DirectoryKinds { Icons, IconsAndCursors };

// A cursor entry's hot spot.
inline HotSpot hot_spot_of(const DirectoryEntry& entry) {
    return {entry.planes, entry.bit_count};
}
// Writes `spot` into entry `index` of the `count` bytes, as its planes and
// bit count; false, and nothing written, when the entry does not lie in them.
bool put_hot_spot(std::uint8_t* bytes, std::size_t count, std::size_t index, HotSpot spot);

// True when the 6-byte directory header says cursor (reserved 0, type 2).
bool names_cursor_file(const std::uint8_t* bytes, std::size_t count);

enum class DirectoryOutcome {
    Read,         // `images` holds every entry (maybe none)
    TooLarge,     // over icon_file_limit; nothing looked at
    Os2Icon,      // an OS/2 icon or bitmap array: `os2_kind` names it
    NotIcon,      // neither: reserved 0 and type 1 (or 2, when cursors are asked for) are not there
    DirectoryCut, // the file ends inside the directory
};

struct IconFileDirectory {
    DirectoryOutcome outcome;
    char os2_kind[3]; // "BA", "CI", "IC", "CP" or "PT", for Os2Icon
    bool cursor;         // type 2: the entries' planes and bit counts are hot spots
    std::uint16_t count; // images the directory says
    std::vector<IconDirectoryImage> images; // in directory order
    std::size_t gap_bytes;      // between the directory and the last image's end, in no image
    std::size_t trailing_bytes; // after the last image's end
};

// Reads at most `count` bytes of `bytes`; a cursor file is NotIcon unless `kinds` takes cursors.
IconFileDirectory read_icon_directory(const std::uint8_t* bytes, std::size_t count,
                                      DirectoryKinds kinds = DirectoryKinds::Icons);

inline constexpr int no_image = -1;
// The image the editor opens: the first editable 32 x 32 one in directory
// order, else the first editable 48 x 48 one, else the first editable
// 16 x 16 one, else no_image.
int edited_image(const IconFileDirectory& directory);

} // namespace pixolant
