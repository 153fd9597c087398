// The edited image travels through the 766-byte form both ways, so its
// palette is recognised, shown and saved exactly as a file of one image is.
// A 16 x 16 image rides in the top-left corner of that form.
#include "document/icon_whole_file.h"

#include <algorithm>

#include "document/file_images.h"

WholeIconFile whole_icon_file;

namespace {

WholeFileOutcome outcome_without_image(const IconFileDirectory& directory) {
    switch (directory.outcome) {
    case DirectoryOutcome::TooLarge: return WholeFileOutcome::TooLarge;
    case DirectoryOutcome::Os2Icon: return WholeFileOutcome::Os2Icon;
    case DirectoryOutcome::NotIcon: return WholeFileOutcome::NotIconFile;
    case DirectoryOutcome::DirectoryCut: return WholeFileOutcome::DirectoryCut;
    case DirectoryOutcome::Read: break;
    }
    const bool cut = std::any_of(directory.images.begin(), directory.images.end(),
                                 [](const IconDirectoryImage& image) { return image.cut_short; });
    return cut ? WholeFileOutcome::FileCut : WholeFileOutcome::NoFourBitImage;
}

// Whatever the palette made of the padding beyond a smaller picture, it is 0.
void clear_beyond(IconImage& image, int side) {
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x)
            if (x >= side || y >= side) image.pixels[pixel_index(x, y)] = 0;
}

void splice_single_file(const IconFileBytes& file, const IconDirectoryImage& image, int side) {
    const ImageParts parts = narrowed_parts(parts_of_single_image_file(file), side);
    splice_image_parts(whole_icon_file.bytes, whole_icon_file.count, image, parts);
}

int ordinal_of(const IconFileDirectory& directory, int index) {
    int ordinal = 0;
    for (int i = 0; i < index; ++i) ordinal += directory.images[static_cast<std::size_t>(i)].editable;
    return ordinal;
}

} // namespace

bool decode_file_image(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                       DecodeRules rules, FileImageDecoded& shown) {
    if (!extract_image_parts(bytes, count, image, shown.parts)) return false;
    shown.single = single_image_file(widened_parts(shown.parts));
    shown.decoded = decode_icon_bytes(shown.single.data(), shown.single.size(), rules);
    clear_beyond(shown.decoded.image, shown.parts.side);
    return true;
}

WholeFileDecoded decode_whole_icon_file(const std::uint8_t* bytes, std::size_t count, DecodeRules rules) {
    WholeFileDecoded result{};
    result.directory = read_icon_directory(bytes, count);
    result.edited = edited_image(result.directory);
    if (result.edited == no_image) {
        result.outcome = outcome_without_image(result.directory);
        return result;
    }
    decode_file_image(bytes, count, result.directory.images[static_cast<std::size_t>(result.edited)], rules,
                      result.image);
    result.outcome = WholeFileOutcome::Loaded;
    return result;
}

int editable_image_count(const IconFileDirectory& directory) {
    int count = 0;
    for (const IconDirectoryImage& image : directory.images) count += image.editable;
    return count;
}

int editable_image_at(const IconFileDirectory& directory, int ordinal) {
    for (std::size_t i = 0; i < directory.images.size(); ++i)
        if (directory.images[i].editable && ordinal-- == 0) return static_cast<int>(i);
    return no_image;
}

void forget_whole_icon_file() {
    whole_icon_file.count = 0;
    whole_icon_file.edited = {};
    whole_icon_file.images = 0;
    whole_icon_file.shown = 0;
    forget_parked_images();
}

bool show_file_image(const IconDirectoryImage& image, int ordinal, DecodeOutcome& decoded) {
    FileImageDecoded shown{};
    if (!decode_file_image(whole_icon_file.bytes, whole_icon_file.count, image, load_rules, shown)) return false;
    decoded = decode_icon(shown.single.data(), shown.single.size());
    clear_beyond(icon_image, shown.parts.side);
    picture_side = shown.parts.side;
    whole_icon_file.edited = image;
    whole_icon_file.shown = ordinal;
    return true;
}

WholeFileOutcome open_whole_icon_file(std::size_t count, DecodeOutcome& decoded) {
    forget_whole_icon_file();
    const IconFileDirectory directory = read_icon_directory(whole_icon_file.bytes, count);
    const int edited = edited_image(directory);
    if (edited == no_image) return outcome_without_image(directory);
    whole_icon_file.count = count;
    whole_icon_file.images = editable_image_count(directory);
    if (!show_file_image(directory.images[static_cast<std::size_t>(edited)], ordinal_of(directory, edited), decoded)) {
        forget_whole_icon_file();
        return WholeFileOutcome::NoFourBitImage;
    }
    return WholeFileOutcome::Loaded;
}

void compose_whole_icon_file() {
    if (whole_icon_file.count == 0) return;
    splice_single_file(encode_icon(), whole_icon_file.edited, picture_side);
    for (const ParkedImage& slot : parked_images.slots)
        if (slot.used) splice_single_file(encode_parked_image(slot), slot.image, slot.side);
}
