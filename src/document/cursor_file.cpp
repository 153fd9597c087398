// A run of differing bytes costs six bytes of its own, so runs closer than
// that are joined: a header field of four bytes of which two differ is one run.
#include "document/cursor_file.h"

#include <algorithm>
#include <utility>

#include "document/onebit_image.h"

namespace pixolant {

namespace {

constexpr std::size_t info_header_size = 40;
constexpr std::size_t run_header = 6;
constexpr std::size_t joined_gap = run_header;

// Takes the low 16 bits and drops the rest, which put_le32 relies on for its lower half.
void put_le16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put_le32(std::uint8_t* at, std::uint32_t value) {
    put_le16(at, value);
    put_le16(at + 2, value >> 16);
}

void put_be(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t be(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
    return value;
}

// A file of one image made a cursor with that hot spot.
void make_cursor(std::vector<std::uint8_t>& file, HotSpot hot_spot) {
    file[2] = 2; // type cursor
    put_hot_spot(file.data(), file.size(), 0, hot_spot);
}

} // namespace

// A side of 48 gives rows of 8 bytes, planes of 8 * 48 = 384, an image of 40 + 8 + 768 = 816 and a
// file of 22 + 816 = 838 bytes.
std::vector<std::uint8_t> compose_onebit_cursor(const IconImage& picture, HotSpot hot_spot) {
    const int side = picture.side;
    if ((side != 16 && side != 32 && side != 48) ||
        !std::all_of(picture.pixels.begin(), picture.pixels.end(), is_onebit_state))
        return {};
    const auto unsigned_side = static_cast<std::size_t>(side);
    // Rows are padded to a multiple of four bytes: 16 or 32 pixels take 4, and 48 take 8, of which
    // the last two stay zero.
    const std::size_t row = (unsigned_side + 31) / 32 * 4;
    const std::size_t plane = row * unsigned_side;
    const std::size_t image = info_header_size + 8 + 2 * plane;
    // The zero fill supplies the fields not set below, the black palette entry among them.
    std::vector<std::uint8_t> file(directory_header_size + directory_entry_size + image, 0);
    file[4] = 1; // one image
    std::uint8_t* entry = file.data() + directory_header_size;
    entry[0] = entry[1] = static_cast<std::uint8_t>(side);
    entry[2] = 2; // colours
    put_le32(entry + 8, static_cast<std::uint32_t>(image));
    put_le32(entry + 12, static_cast<std::uint32_t>(directory_header_size + directory_entry_size));
    std::uint8_t* header = entry + directory_entry_size;
    put_le32(header, info_header_size);
    put_le32(header + 4, static_cast<std::uint32_t>(side));
    // Twice the side, since a cursor's bitmap height counts the colour rows and the mask rows
    // together.
    put_le32(header + 8, static_cast<std::uint32_t>(2 * side));
    put_le16(header + 12, 1); // planes
    put_le16(header + 14, 1); // bits a pixel
    put_le32(header + 20, static_cast<std::uint32_t>(2 * plane));
    std::uint8_t* white = header + info_header_size + 4;
    white[0] = white[1] = white[2] = 0xFF;
    std::uint8_t* colour_rows = white + 4;
    std::uint8_t* mask_rows = colour_rows + plane;
    for (std::size_t y = 0; y < unsigned_side; ++y) // bottom row first, as the picture
        for (std::size_t x = 0; x < unsigned_side; ++x) {
            const PixelValue value = picture.pixels[y * unsigned_side + x];
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
            // Black sets no bit, the screen only the mask's, the inverse both.
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            if (colour_part(value) != 0) colour_rows[y * row + x / 8] |= bit;
            if (is_masked(value)) mask_rows[y * row + x / 8] |= bit;
        }
    make_cursor(file, hot_spot);
    return file;
}

std::vector<std::uint8_t> cursor_of_icon(const IconFileBytes& icon, HotSpot hot_spot) {
    std::vector<std::uint8_t> file(icon.begin(), icon.end());
    make_cursor(file, hot_spot);
    return file;
}

std::vector<std::uint8_t> cursor_bytes_differing(const std::vector<std::uint8_t>& file,
                                                 const std::vector<std::uint8_t>& fresh) {
    // An empty result can only mean equal files: otherwise the length is written even when no run
    // follows, as for a file that is `fresh` cut short.
    if (file == fresh) return {};
    std::vector<std::uint8_t> out;
    put_be(out, static_cast<std::uint32_t>(file.size()), 4);
    const auto differs = [&](std::size_t at) { return at >= fresh.size() || file[at] != fresh[at]; };
    std::size_t at = 0;
    while (at < file.size()) {
        if (!differs(at)) {
            ++at;
            continue;
        }
        std::size_t end = at + 1, same = 0;
        // Looks ahead until six equal bytes in a row. With differences at 100 and 104 the run has
        // offset 100 and length 5; the equal bytes after it are left out, as `end` moves only on a
        // difference. The 0xFFFF bound keeps the length within its two bytes, and a longer stretch
        // goes on as another run starting at `end`.
        for (std::size_t next = end; next < file.size() && next - at < 0xFFFF && same < joined_gap; ++next) {
            same = differs(next) ? 0 : same + 1;
            if (same == 0) end = next + 1;
        }
        put_be(out, static_cast<std::uint32_t>(at), 4);
        put_be(out, static_cast<std::uint32_t>(end - at), 2);
        out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                   file.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    return out;
}

bool apply_cursor_bytes(std::vector<std::uint8_t>& fresh, const std::uint8_t* differing, std::size_t count) {
    if (differing == nullptr || count < 4) return false;
    const std::size_t length = be(differing, 4);
    // Tested before the resize, since four stored bytes can ask for almost 4 GiB.
    if (length > icon_file_limit) return false;
    // The runs go into a copy, so that a bad one found late leaves `fresh` as it was.
    std::vector<std::uint8_t> file = fresh;
    file.resize(length, 0);
    std::size_t at = 4, written_to = 0;
    while (at < count) {
        if (count - at < run_header) return false;
        const std::size_t offset = be(differing + at, 4);
        const std::size_t run = be(differing + at + 4, 2);
        at += run_header;
        // `offset > length` is tested before `length - offset`, which would otherwise wrap. An
        // offset equal to `written_to` is allowed, because a run cut at 0xFFFF bytes may be
        // followed directly by the next.
        if (run == 0 || offset < written_to || offset > length || run > length - offset || run > count - at)
            return false;
        std::copy(differing + at, differing + at + run, file.begin() + static_cast<std::ptrdiff_t>(offset));
        at += run;
        written_to = offset + run;
    }
    fresh = std::move(file);
    return true;
}

} // namespace pixolant
