// The listing names each image by its own header, as the reader took it, so
// that an entry that says otherwise shows beside it.
#include "app/check_images.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/dos_files/files.h"

namespace {

std::string image_text(const IconDirectoryImage& image) {
    if (!image.inside) return "outside the file";
    std::string text;
    if (image.format == ImageFormat::Unknown) {
        text = "unknown format";
    } else {
        text = std::to_string(image.width) + "x" + std::to_string(image.height) + " " +
               std::to_string(image.bit_count) + "-bit";
        if (image.format == ImageFormat::Png) text += " PNG";
    }
    if (image.overlaps) text += " (overlapping)";
    return text;
}

std::string disagreement_text(std::size_t number, const IconDirectoryImage& image) {
    const DirectoryEntry& entry = image.entry;
    struct Field {
        EntryField bit;
        const char* name;
        unsigned value;
    };
    const Field fields[] = {
        {EntryWidth, "width", entry.width},          {EntryHeight, "height", entry.height},
        {EntryColours, "colours", entry.colour_count}, {EntryPlanes, "planes", entry.planes},
        {EntryBitCount, "bits", entry.bit_count},    {EntryBytes, "bytes", entry.bytes},
    };
    std::string text;
    for (const Field& field : fields) {
        if ((image.disagreeing & field.bit) == 0) continue;
        text += (text.empty() ? "" : ", ") + std::string(field.name) + " " + std::to_string(field.value);
    }
    return "entry " + std::to_string(number) + " says " + text;
}

std::string bytes_text(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// `edited` is named only when the lenient rules open it.
std::string listing_of(const IconFileDirectory& directory, int edited) {
    if (directory.outcome != DirectoryOutcome::Read) return "";
    const std::size_t count = directory.images.size();
    std::string text = std::to_string(count) + (count == 1 ? " image" : " images");
    for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? ": " : ", ") + image_text(directory.images[i]);
    if (edited != no_image) text += "; edits " + image_text(directory.images[static_cast<std::size_t>(edited)]);
    for (std::size_t i = 0; i < count; ++i)
        if (directory.images[i].disagreeing != 0) text += "; " + disagreement_text(i + 1, directory.images[i]);
    if (directory.gap_bytes > 0) text += "; " + bytes_text(directory.gap_bytes) + " between images";
    const bool any_inside = std::any_of(directory.images.begin(), directory.images.end(),
                                        [](const IconDirectoryImage& image) { return image.inside; });
    if (directory.trailing_bytes > 0)
        text += "; " + bytes_text(directory.trailing_bytes) + (any_inside ? " after the last image" : " after the directory");
    return text;
}

int transparent_pixels(const WholeFileDecoded& file) {
    if (file.outcome != WholeFileOutcome::Loaded) return 0;
    int count = 0;
    for (const PixelValue pixel : file.image.parts.raw.picture.pixels) count += is_masked(pixel);
    return count;
}

} // namespace

ImagesChecked check_images(const std::string& name, const std::uint8_t* head, std::size_t count) {
    ImagesChecked checked{};
    std::vector<std::uint8_t> bytes(head, head + count);
    if (count >= icon_read_limit) {
        const WholeReadOutcome read = read_whole_file(name, icon_file_limit, bytes);
        checked.read = read == WholeReadOutcome::Read || read == WholeReadOutcome::TooLarge;
        if (read == WholeReadOutcome::TooLarge) {
            checked.file.outcome = WholeFileOutcome::TooLarge;
            return checked;
        }
        if (!checked.read) return checked;
    }
    checked.read = true;
    checked.file = decode_whole_icon_file(bytes.data(), bytes.size(), lenient_rules);
    const bool opened = checked.file.outcome == WholeFileOutcome::Loaded;
    checked.listing = listing_of(checked.file.directory, opened ? checked.file.edited : no_image);
    checked.transparent = transparent_pixels(checked.file);
    return checked;
}
