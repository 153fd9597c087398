// The directory is read entry by entry; an image is looked at only where its
// entry's offset and size lie inside the file, and its header only as far as
// its own size reaches, so no entry can lead a read past the file.
#include "document/icon_directory.h"

#include <algorithm>
#include <cstring>

namespace pixolant {

namespace {

constexpr std::uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t png_header_end = 29; // signature, IHDR length and type, 13 bytes of IHDR
constexpr std::size_t bitmap_header_size = 40;
constexpr std::uint32_t largest_side = 1u << 16; // beyond this no size is worked out

// OS/2 files begin with a two-letter type instead of the reserved 0.
constexpr const char* os2_kinds[] = {"BA", "CI", "IC", "CP", "PT"};

// Built byte by byte, so neither the alignment of p nor the host's byte order matters; the caller
// makes sure the bytes are there.
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t le32(const std::uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would not
    // fit after moving up 24 bits.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// PNG stores its numbers high byte first, unlike the directory and bitmap headers.
std::uint32_t be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

DirectoryEntry entry_at(const std::uint8_t* p) {
    return {p[0], p[1], p[2], p[3], le16(p + 4), le16(p + 6), le32(p + 8), le32(p + 12)};
}

// An unknown colour type gives 0, which makes the bit count worked out from it 0 as well.
unsigned png_channels(std::uint8_t colour_type) {
    switch (colour_type) {
    case 0: return 1; // grey
    case 2: return 3; // RGB
    case 3: return 1; // palette
    case 4: return 2; // grey and alpha
    case 6: return 4; // RGBA
    default: return 0;
    }
}

// Bytes a bitmap image of the header's shape takes: header, palette, the
// pixel rows and the mask rows, each row padded to 4 bytes. 0 when unknown.
std::uint64_t bitmap_bytes(const std::uint8_t* header, const IconDirectoryImage& image) {
    // The caller has checked that 40 header bytes are present.
    const std::uint32_t colours_used = le32(header + 32);
    // With both sides at most 65536 and at most 32 bits a pixel, the total below fits easily in 64
    // bits, though not in 32.
    if (image.width == 0 || image.width > largest_side || image.height > largest_side) return 0;
    if (image.bit_count == 0 || image.bit_count > 32 || colours_used > 256) return 0;
    // A colour count of 0 means the full palette for depths up to 8, so 4 bits give 16 entries;
    // deeper images then have none.
    const std::uint64_t palette = colours_used != 0 ? colours_used
                                  : image.bit_count <= 8 ? (1u << image.bit_count)
                                                         : 0;
    // For 32 x 32 at 4 bits a picture row is 16 bytes and a mask row 4, so the image takes 40 + 64
    // + 20 * 32 = 744 bytes. At width 16 the mask's 2 bytes are padded to 4.
    const std::uint64_t row = (std::uint64_t{image.width} * image.bit_count + 31) / 32 * 4;
    const std::uint64_t mask_row = (std::uint64_t{image.width} + 31) / 32 * 4;
    return le32(header) + 4 * palette + (row + mask_row) * image.height;
}

// A cursor's entry holds its hot spot where an icon's holds planes and bits.
void classify(const std::uint8_t* at, std::size_t size, bool cursor, IconDirectoryImage& image) {
    if (size >= sizeof png_signature && std::equal(png_signature, png_signature + 8, at)) {
        image.format = ImageFormat::Png;
        // A PNG cut before this point, or with another first chunk, still counts as Png but keeps
        // width, height and bit count 0.
        if (size >= png_header_end && std::memcmp(at + 12, "IHDR", 4) == 0) {
            image.width = be32(at + 16);
            image.height = be32(at + 20);
            // Depth 8 in RGBA gives 8 * 4 = 32 bits a pixel.
            image.bit_count = static_cast<std::uint16_t>(at[24] * png_channels(at[25]));
        }
        // Leaves editable and cut_short as they came in, which is false because callers pass a
        // zeroed image.
        return;
    }
    // Too short for the header, or an older, smaller header: the format stays Unknown. A longer
    // header is accepted as a bitmap but is not editable.
    if (size < bitmap_header_size || le32(at) < bitmap_header_size) return;
    image.format = ImageFormat::Bitmap;
    image.width = le32(at + 4);
    image.height = le32(at + 8) / 2;
    image.bit_count = le16(at + 14);
    const std::uint16_t planes = le16(at + 12);
    const std::uint32_t colours_used = le32(at + 32);
    // The stored height is compared whole, not halved: 65 would halve to 32 and pass for a 32 x 32
    // image.
    const bool editable_side = (image.width == 48 || image.width == 32 || image.width == 16) &&
                               le32(at + 8) == 2 * image.width;
    // 0 stands for unknown, but the limits in editable_layout rule that out, so the two
    // comparisons with size below have a real length to work with.
    const std::uint64_t needed = bitmap_bytes(at, image);
    const bool editable_layout = le32(at) == bitmap_header_size && editable_side && planes == 1 &&
                                 image.bit_count == 4 && le32(at + 16) == 0 &&
                                 (colours_used == 0 || colours_used == 16);
    image.editable = editable_layout && needed <= size;
    image.cut_short = editable_layout && needed > size;
    const DirectoryEntry& entry = image.entry;
    if (!cursor && entry.planes != 0 && entry.planes != planes) image.disagreeing |= EntryPlanes;
    if (needed != 0 && entry.bytes != needed) image.disagreeing |= EntryBytes;
}

void find_disagreements(bool cursor, IconDirectoryImage& image) {
    if (image.format == ImageFormat::Unknown) return;
    const DirectoryEntry& entry = image.entry;
    // The entry's count is one byte and cannot hold 256, so from 8 bits up the expected value is 0
    // and another count disagrees.
    const std::uint32_t colours = image.bit_count < 8 ? 1u << image.bit_count : 0;
    if (entry.width != 0 && entry.width != image.width) image.disagreeing |= EntryWidth;
    if (entry.height != 0 && entry.height != image.height) image.disagreeing |= EntryHeight;
    if (entry.colour_count != 0 && entry.colour_count != colours) image.disagreeing |= EntryColours;
    if (cursor) return;
    if (entry.bit_count != 0 && entry.bit_count != image.bit_count) image.disagreeing |= EntryBitCount;
    // Only PNG planes are judged here; classify has already compared a bitmap's with its header.
    if (image.format == ImageFormat::Png && entry.planes > 1) image.disagreeing |= EntryPlanes;
}

// Marks every image that shares a byte with another, and counts the bytes
// after the directory that no image covers, before and after the last end.
void place_images(IconFileDirectory& directory, std::size_t directory_end, std::size_t count) {
    std::vector<std::size_t> order;
    // Images not inside are left out, since their offsets and sizes may point anywhere.
    for (std::size_t i = 0; i < directory.images.size(); ++i)
        if (directory.images[i].inside) order.push_back(i);
    auto begin = [&](std::size_t i) { return std::size_t{directory.images[i].entry.offset}; };
    auto end = [&](std::size_t i) { return begin(i) + directory.images[i].entry.bytes; };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Equal offsets fall back to directory order, which keeps the result fixed although
        // std::sort is not stable.
        return begin(a) != begin(b) ? begin(a) < begin(b) : a < b;
    });
    // Say the directory ends at 38, images lie at 38..100 and 120..200, and the file has 210
    // bytes: covered is 62 + 80 = 142, the gap 200 - 38 - 142 = 20 and the trailing bytes 10.
    std::size_t reach = directory_end; // the furthest end so far
    std::size_t covered = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        if (begin(i) < reach) directory.images[i].overlaps = true;
        // Looking at the next image is enough: in order of offset, if a later one begins before
        // this end, so does the next.
        if (k + 1 < order.size() && begin(order[k + 1]) < end(i)) directory.images[i].overlaps = true;
        if (end(i) > reach) {
            // Only the part past reach is counted, so shared bytes count once and an image wholly
            // within earlier ones adds nothing.
            covered += end(i) - std::max(begin(i), reach);
            reach = end(i);
        }
    }
    directory.gap_bytes = reach - directory_end - covered;
    directory.trailing_bytes = count - reach;
}

} // namespace

bool put_hot_spot(std::uint8_t* bytes, std::size_t count, std::size_t index, HotSpot spot) {
    // Entry 1 starts at 6 + 16 = 22, so its hot spot goes to bytes 26..29 and the buffer must hold
    // 38. The directory's type and image count are not consulted.
    const std::size_t at = directory_header_size + directory_entry_size * index;
    if (bytes == nullptr || count < at + directory_entry_size) return false;
    std::uint8_t* planes = bytes + at + 4;
    planes[0] = static_cast<std::uint8_t>(spot.x & 0xFFu);
    planes[1] = static_cast<std::uint8_t>(spot.x >> 8);
    planes[2] = static_cast<std::uint8_t>(spot.y & 0xFFu);
    planes[3] = static_cast<std::uint8_t>(spot.y >> 8);
    return true;
}

bool names_cursor_file(const std::uint8_t* bytes, std::size_t count) {
    return bytes != nullptr && count >= directory_header_size && le16(bytes) == 0 && le16(bytes + 2) == 2;
}

IconFileDirectory read_icon_directory(const std::uint8_t* bytes, std::size_t count, DirectoryKinds kinds) {
    IconFileDirectory directory{};
    if (count > icon_file_limit) {
        directory.outcome = DirectoryOutcome::TooLarge;
        return directory;
    }
    if (bytes == nullptr || count < directory_header_size) {
        directory.outcome = DirectoryOutcome::NotIcon;
        return directory;
    }
    // This comes before the type check, which would otherwise report these files as NotIcon.
    for (const char* kind : os2_kinds) {
        if (bytes[0] == kind[0] && bytes[1] == kind[1]) {
            directory.outcome = DirectoryOutcome::Os2Icon;
            std::memcpy(directory.os2_kind, kind, 3);
            return directory;
        }
    }
    directory.cursor = kinds == DirectoryKinds::IconsAndCursors && names_cursor_file(bytes, count);
    if (!directory.cursor && (le16(bytes) != 0 || le16(bytes + 2) != 1)) {
        directory.outcome = DirectoryOutcome::NotIcon;
        return directory;
    }
    directory.count = le16(bytes + 4);
    // A 16-bit count keeps this near 1 MB at most, so it cannot overflow. When the directory is
    // cut, count stays set while images stays empty.
    const std::size_t directory_end = directory_header_size + directory_entry_size * directory.count;
    if (directory_end > count) {
        directory.outcome = DirectoryOutcome::DirectoryCut;
        return directory;
    }
    // New elements are zeroed, which classify and the disagreeing bits rely on.
    directory.images.resize(directory.count);
    for (std::size_t i = 0; i < directory.count; ++i) {
        IconDirectoryImage& image = directory.images[i];
        image.entry = entry_at(bytes + directory_header_size + directory_entry_size * i);
        const std::size_t offset = image.entry.offset;
        const std::size_t size = image.entry.bytes;
        // Compares size with what is left after offset instead of adding the two, which could wrap
        // in a 32-bit size_t; offset <= count must be tested first to keep the subtraction from
        // going below zero.
        image.inside = size > 0 && offset >= directory_end && offset <= count && size <= count - offset;
        if (!image.inside) {
            // The file may end inside it: the part that is there tells
            // whether it was a 16-colour image.
            if (size > 0 && offset >= directory_end && offset < count) {
                // Classified in a scratch image, from which only cut_short is taken, so the real
                // one stays Unknown and not editable.
                IconDirectoryImage part{};
                part.entry = image.entry;
                classify(bytes + offset, count - offset, directory.cursor, part);
                image.cut_short = part.cut_short;
            }
            continue;
        }
        classify(bytes + offset, size, directory.cursor, image);
        image.cut_short = false; // its entry's size is short, not the file
        find_disagreements(directory.cursor, image);
    }
    place_images(directory, directory_end, count);
    // Has to follow place_images, which sets overlaps: an edit to shared bytes would change the
    // other image too.
    for (IconDirectoryImage& image : directory.images) image.editable = image.editable && !image.overlaps;
    directory.outcome = DirectoryOutcome::Read;
    return directory;
}

int edited_image(const IconFileDirectory& directory) {
    // The side is the outer loop, so it outranks directory order: editable images of 48, 16 and 32
    // in that order give index 2. Width alone is compared because editable images are square.
    for (const std::uint32_t side : {32u, 48u, 16u}) {
        for (std::size_t i = 0; i < directory.images.size(); ++i) {
            const IconDirectoryImage& image = directory.images[i];
            if (image.editable && image.width == side) return static_cast<int>(i);
        }
    }
    return no_image;
}

} // namespace pixolant
