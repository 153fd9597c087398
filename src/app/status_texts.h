#pragma once
// Every message of the status line but what the program says of a file it
// tried to read (outcome_texts.*): the fixed ones, and the composed ones made
// here. Each fits the status line whole (status_line_width) by its wording:
// a composed one that would not takes a shorter wording, never a cut.
#include <cstddef>
#include <cstdint>
#include <string>

namespace pixolant {

inline constexpr char file_saved_text[] = " file saved";
inline constexpr char not_saved_text[] = " ERROR: not saved";
inline constexpr char path_too_long_text[] = " path too long";
inline constexpr char new_cursor_text[] = " new cursor; F3 saves it";
// By mirror mode: off, left-right, top-bottom, both; padded to one width so
// that each covers the one before.
inline constexpr const char* mirror_texts[] = {" mirror: off       ", " mirror: left-right",
                                               " mirror: top-bottom", " mirror: both      "};
// Alt+P: the picture is the live pointer, its end, and a host without a pointer of its own.
inline constexpr char live_pointer_text[] = " pointer: the cursor; any key ends";
inline constexpr char live_pointer_ended_text[] = " pointer: back to the arrow";
inline constexpr char no_live_pointer_text[] = " no live pointer here";

// All the fixed texts above, for whoever checks them.
inline constexpr const char* fixed_status_texts[] = {file_saved_text, not_saved_text, path_too_long_text, new_cursor_text,
                                                     mirror_texts[0], mirror_texts[1], mirror_texts[2],
                                                     mirror_texts[3], live_pointer_text,
                                                     live_pointer_ended_text, no_live_pointer_text};

// Alt+N: " image 2 of 3: 16x16" (`shown` counts from 1).
std::string image_step_text(int shown, int images, int side);
// The same for a view, its own size and depth: " image 5 of 9: 32x32 32-bit,
// view", " image 2 of 4: 48x48 32-bit PNG, view" where that fits, shorter
// wordings where not.
std::string view_step_text(int shown, int images, std::uint32_t width, std::uint32_t height, unsigned bits,
                           bool png);
// The image message of a cursor's image with its hot spot: `image_text`
// (either of the above) + ", hot spot 5,3" where that fits, else
// " image 1 of 2: view, hot spot 5,3" (of a view), " image 1 of 2: hot spot
// 5,3", " hot spot 65535,65535".
std::string hot_spot_step_text(const std::string& image_text, int shown, int images, bool view, unsigned x,
                               unsigned y);
// Alt+T: " hot spot 5,3".
std::string hot_spot_text(unsigned x, unsigned y);
// A dropped PNG matched to the standard colours: " 1024 px approximated,
// max 441.7", the command line's "N of M pixels approximated, largest
// distance D" in the status line's room.
std::string approximation_status_text(int approximated, double largest_distance);
// A dropped PNG refused: the import's reason ("damaged PNG (...)"), without
// its detail in parentheses when the whole would not fit.
std::string png_refusal_status_text(const std::string& reason);

} // namespace pixolant
