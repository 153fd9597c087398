#pragma once
// The picture of an icon image and the editor's own records, with the small
// edit operations on them. Drawing is elsewhere; this knows nothing of the screen.
#include <cstddef>
#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

namespace pixolant {

using EgaColour = std::uint8_t; // colour number 0..15 (same alias as the display's)

inline constexpr int icon_size = 32;
inline constexpr int icon_pixels = icon_size * icon_size;
inline constexpr int file_name_size = 36; // 35 characters and the terminating zero


// One pixel of the picture, and a drawing colour: its colour number in the low
// four bits and its mask bit above them, as the exported PNG numbers its
// palette. 0..15 is an opaque colour. 16 + colour is a masked pixel, which a
// desktop draws as the screen behind the icon exclusive-or the colour: 16
// (over black) shows the screen, 31 (over white) inverts it. Only a run with
// --transparency ever holds a masked value; without it every pixel is 0..15.
using PixelValue = std::uint8_t;
inline constexpr PixelValue mask_bit = 16;
inline constexpr PixelValue screen_ink = mask_bit;        // the screen behind the icon
inline constexpr PixelValue inverse_ink = mask_bit + 15;  // the screen inverted
inline constexpr PixelValue highest_pixel_value = inverse_ink;

constexpr bool is_masked(PixelValue value) {
    return (value & mask_bit) != 0;
}
constexpr EgaColour colour_part(PixelValue value) {
    return static_cast<EgaColour>(value & 0x0Fu);
}
// What a desktop shows of the pixel over `backdrop`.
constexpr EgaColour shown_over(PixelValue value, EgaColour backdrop) {
    return is_masked(value) ? static_cast<EgaColour>((backdrop ^ value) & 0x0Fu) : colour_part(value);
}

// The pixels of a picture, indexed by any integer type: the index is the
// caller's to keep inside (pixel_index, or a loop over size()).
class PixelArray {
public:
    PixelArray() = default;
    explicit PixelArray(std::size_t count) : values_(count) {}
    template <std::integral Index> PixelValue& operator[](Index i) { return values_[static_cast<std::size_t>(i)]; }
    template <std::integral Index> const PixelValue& operator[](Index i) const {
        return values_[static_cast<std::size_t>(i)];
    }
    std::size_t size() const { return values_.size(); }
    PixelValue* data() { return values_.data(); }
    const PixelValue* data() const { return values_.data(); }
    auto begin() { return values_.begin(); }
    auto end() { return values_.end(); }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }
    friend bool operator==(const PixelArray&, const PixelArray&) = default;

private:
    std::vector<PixelValue> values_;
};

// A cursor's hot spot: the pixel that points, counted from the top left as a
// cursor file holds it (so it may lie outside the picture).
struct HotSpot {
    std::uint16_t x;
    std::uint16_t y;
    friend bool operator==(const HotSpot&, const HotSpot&) = default;
};

// A picture of `side` x `side` pixels, stored bottom row first as in the icon
// file: pixel (x, y) is element (side - 1 - y) * side + x. A new one is black,
// 32 x 32 unless told its side; nothing here caps the side. The hot spot
// belongs to the picture, so that the tools move it with the pixels and the
// undo history takes it back with them: a cursor's image has one, an icon's
// has one only once the user sets it.
struct IconImage {
    int side = icon_size;
    PixelArray pixels = PixelArray(icon_pixels);
    std::optional<HotSpot> hot_spot;

    IconImage() = default;
    explicit IconImage(int side_of_picture)
        : side(side_of_picture), pixels(static_cast<std::size_t>(side_of_picture) * static_cast<std::size_t>(side_of_picture)) {}
    friend bool operator==(const IconImage&, const IconImage&) = default;
};

// The editor's records that belong to no one picture: the drawing colours and
// the cursor (which count the shown picture's pixels), the mouse flag and the
// name of the document.
struct EditorState {
    std::int16_t color1;
    std::int16_t color2;
    std::int16_t cursor_column;
    std::int16_t cursor_row;
    std::uint8_t mouse_present; // 0xFF when a mouse driver answered, else 0
    char FileName[file_name_size];
};

extern EditorState editor;

// Whether an image holds changes that no save has written. The first change
// makes it Changed; a save that replaced the file, or the user letting the
// changes go, makes it Unchanged again.
enum ChangeState : std::int8_t { Changed = 0, Unchanged = 1 };

// The mouse-present flag as every mode tests it.
inline bool mouse_installed() {
    return editor.mouse_present == 0xFF;
}

// Program start values of the editor: both colours 0, cursor (0, 0), no mouse,
// no file name.
// writes: editor
void reset_editor_state();

// Element of (x, y) in a 32 x 32 picture, and in one of `side`.
int pixel_index(int x, int y);
int pixel_index(int x, int y, int side);
// Outside the picture nothing is written, and 0 read.
void mark_pixel(IconImage& picture, int x, int y, PixelValue value);
PixelValue pixel_at(const IconImage& picture, int x, int y);
bool inside_picture(const IconImage& picture, int x, int y);
EgaColour advance_colour(PixelValue colour);

} // namespace pixolant
