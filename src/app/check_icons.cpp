// The check reads each file once and decodes the same bytes under both rules,
// so it is as fast as the reads: a directory of thousands of icons takes a
// fraction of a second. Names are the host's, as given on the command line;
// the load itself would also find them by their DOS names.
#include "app/check_icons.h"

#include <bit>
#include <cerrno>
#include <filesystem>
#include <map>
#include <system_error>

#include "app/check_images.h"
#include "app/outcome_texts.h"
#include "document/icon_format.h"
#include "document/icon_header.h"
#include "platform/messages/shown_name.h"

namespace pixolant {

namespace {

// What a file's line tells, and what the tallies count, in the order they count it.
using Verdict = FileOutcome;
constexpr std::size_t verdict_count = file_outcome_count;

struct FileBytes {
    Verdict failure; // Loads when the bytes were read
    std::uint8_t bytes[icon_read_limit];
    std::size_t count;
    std::uintmax_t size;
};

void read_file(const std::string& name, FileBytes& file) {
    file.failure = Verdict::Loads;
    file.count = 0;
    std::error_code error;
    const auto status = std::filesystem::status(name, error);
    if (error.value() == ELOOP) {
        file.failure = Verdict::LinkLoop;
        return;
    }
    if (!std::filesystem::exists(status)) {
        file.failure = Verdict::NotFound;
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        file.failure = Verdict::NotAFile;
        return;
    }
    std::FILE* stream = std::fopen(name.c_str(), "rb");
    if (stream == nullptr) {
        file.failure = Verdict::Unreadable;
        return;
    }
    file.count = std::fread(file.bytes, 1, sizeof file.bytes, stream);
    if (std::ferror(stream) != 0) file.failure = Verdict::Unreadable;
    std::fclose(stream);
    file.size = file.count;
    if (file.count == icon_read_limit) {
        file.size = std::filesystem::file_size(name, error);
        if (error) file.size = file.count;
    }
}

std::string palette_name(const DecodedIcon& decoded) {
    if (decoded.recognised == nullptr) return "its own order of the standard colours";
    return std::string("palette ") + decoded.recognised->letter;
}

// The fields that keep the file from loading: all that differ under the
// program's rules, those drawing needs under the lenient ones.
std::string deviating_fields(const std::uint8_t* bytes, DecodeRules rules) {
    std::string text;
    char value[32];
    for (const IconHeaderField& field : icon_header_fields) {
        if (header_field_as_written(bytes, field) || (rules.lenient && !field.drawing_needs))
            continue;
        if (field.size > 4) { // palette bytes, shown as the file holds them
            std::string hex;
            for (std::size_t i = 0; i < field.size; ++i) {
                std::snprintf(value, sizeof value, "%s%02X", i == 0 ? "" : " ",
                              bytes[field.offset + i]);
                hex += value;
            }
            text += (text.empty() ? "" : ", ") + std::string(field.name) + " " + hex;
        } else {
            std::snprintf(value, sizeof value, " %llu",
                          static_cast<unsigned long long>(header_field_value(bytes, field)));
            text += (text.empty() ? "" : ", ") + std::string(field.name) + value;
        }
    }
    return text;
}

std::string describe_decoded(const DecodedIcon& decoded, const FileBytes& file, DecodeRules rules,
                             Verdict& verdict) {
    verdict = file_outcome(decoded.outcome);
    const OutcomeTexts& texts = outcome_texts(verdict);
    switch (verdict) {
    case Verdict::WrongSize:
        return std::string(texts.check) + ": " + std::to_string(file.size);
    case Verdict::HeaderBad:
        return std::string(texts.check) + ": " + deviating_fields(file.bytes, rules);
    case Verdict::ColoursUnrecognised:
    case Verdict::ColoursApproximated:
        return texts.report;
    default:
        return std::string(texts.report) + " with " + palette_name(decoded);
    }
}

std::string describe(const FileBytes& file, DecodeRules rules, Verdict& verdict) {
    return describe_decoded(decode_icon_bytes(file.bytes, file.count, rules), file, rules, verdict);
}

// Under --lenient a file that is not 766 bytes, or a cursor, opens an image of its directory.
std::string describe_images(const ImagesChecked& images, const FileBytes& file, Verdict& verdict) {
    if (images.file.outcome == WholeFileOutcome::Loaded)
        return describe_decoded(images.file.image.decoded, file, lenient_rules, verdict);
    verdict = file_outcome(images.file.outcome);
    std::string text = outcome_texts(verdict).report;
    // The kind of OS/2 file, after the name: "OS/2 icon (BA), not a Windows icon".
    if (verdict == Verdict::Os2Icon)
        text.insert(text.find(','), std::string(" (") + images.file.directory.os2_kind + ")");
    return text;
}

int transparent_pixels(const FileBytes& file) {
    int count = 0;
    for (std::size_t i = mask_offset; i < icon_file_size; ++i)
        count += std::popcount(file.bytes[i]);
    return count;
}

// The masked pixels as --transparency loads them: over black the screen shows
// through, over white it is inverted, over any other colour exclusive-ored.
std::string kept_mask_text(const IconImage& picture) {
    int screen = 0, inverse = 0, other = 0;
    for (const PixelValue pixel : picture.pixels) {
        if (!is_masked(pixel)) continue;
        screen += pixel == screen_ink;
        inverse += pixel == inverse_ink;
        other += pixel != screen_ink && pixel != inverse_ink;
    }
    return std::to_string(screen) + " pixels transparent, " + std::to_string(inverse) + " inverse, " +
           std::to_string(other) + " XOR, kept with --transparency";
}

std::string tally_text(const std::size_t (&tally)[verdict_count]) {
    std::string text;
    for (std::size_t v = 0; v < verdict_count; ++v) {
        if (tally[v] == 0) continue;
        text += (text.empty() ? "" : ", ") + std::to_string(tally[v]) + " " + outcome_texts(static_cast<Verdict>(v)).check;
    }
    return text.empty() ? "none" : text;
}

} // namespace

int check_icons(InputNames& names, std::FILE* out, std::FILE* err, bool transparency, bool sizes) {
    static FileBytes file; // one buffer for every file
    std::size_t strict_tally[verdict_count] = {};
    std::size_t lenient_tally[verdict_count] = {};
    std::size_t with_mask = 0, total = 0;
    std::string name;
    NextName next;
    while ((next = next_input_name(names, name)) == NextName::Name) {
        ++total;
        read_file(name, file);
        if (file.failure != Verdict::Loads) {
            std::fprintf(out, "%s: %s\n", shown_name(name).c_str(),
                         outcome_texts(file.failure).check);
            ++strict_tally[static_cast<std::size_t>(file.failure)];
            ++lenient_tally[static_cast<std::size_t>(file.failure)];
            continue;
        }
        Verdict strict = Verdict::Loads;
        Verdict lenient = Verdict::Loads;
        const std::string strict_text = describe(file, DecodeRules{false, transparency}, strict);
        std::string lenient_text = describe(file, lenient_rules, lenient);
        int mask = lenient != Verdict::HeaderBad && lenient != Verdict::WrongSize ? transparent_pixels(file) : 0;
        std::string listing;
        std::string sizes_text;
        constexpr DecodeRules kept{true, true};
        IconImage masked; // of a file of several images: the image lenient loading opens
        const bool single = strict != Verdict::WrongSize;
        if (single) masked = decode_icon_bytes(file.bytes, file.count, kept).image;
        if (single && sizes)
            sizes_text = sizes_listing(file.bytes, file.count, read_icon_directory(file.bytes, file.count));
        // A cursor of any size opens under --lenient as a file of several images.
        if (strict == Verdict::WrongSize || names_cursor_file(file.bytes, file.count)) {
            const ImagesChecked images = check_images(name, file.bytes, file.count, sizes);
            if (images.read) {
                lenient_text = describe_images(images, file, lenient);
                listing = images.listing;
                mask = images.transparent;
                masked = decode_image_parts(images.file.image.parts, kept).image;
                sizes_text = images.sizes;
            }
        }
        ++strict_tally[static_cast<std::size_t>(strict)];
        ++lenient_tally[static_cast<std::size_t>(lenient)];
        std::string line = shown_name(name) + ": " + strict_text + "; --lenient: " +
                           (lenient_text == strict_text ? "the same" : lenient_text);
        if (!listing.empty()) line += "; " + listing;
        if (mask > 0) {
            line += "; mask in use: " +
                    (transparency ? kept_mask_text(masked)
                                  : std::to_string(mask) + " pixels transparent, not kept on saving without --transparency");
            ++with_mask;
        }
        if (!sizes_text.empty()) line += "; " + sizes_text;
        std::fprintf(out, "%s\n", line.c_str());
    }
    std::fprintf(out, "%zu files: %s; --lenient: %s; %zu with a mask in use\n", total,
                 tally_text(strict_tally).c_str(), tally_text(lenient_tally).c_str(), with_mask);
    if (next != NextName::End) {
        std::fprintf(err, "pixolant: %s\n", list_failure(names, next).c_str());
        return 2;
    }
    return strict_tally[static_cast<std::size_t>(Verdict::Loads)] == total ? 0 : 1;
}

} // namespace pixolant
