// The edited image travels through the 766-byte form both ways, so its
// palette is recognised, shown and saved exactly as a file of one image is.
#include "document/icon_whole_file.h"

#include "document/icon_image_parts.h"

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
    return WholeFileOutcome::NoFourBitImage;
}

} // namespace

WholeFileDecoded decode_whole_icon_file(const std::uint8_t* bytes, std::size_t count, DecodeRules rules) {
    WholeFileDecoded result{};
    result.directory = read_icon_directory(bytes, count);
    result.edited = edited_image(result.directory);
    if (result.edited == no_image) {
        result.outcome = outcome_without_image(result.directory);
        return result;
    }
    const IconDirectoryImage& image = result.directory.images[static_cast<std::size_t>(result.edited)];
    ImageParts parts{};
    extract_image_parts(bytes, count, image, parts);
    if (parts.side != icon_size) {
        result.outcome = WholeFileOutcome::SixteenOnly;
        return result;
    }
    result.single = single_image_file(parts);
    result.decoded = decode_icon_bytes(result.single.data(), result.single.size(), rules);
    result.outcome = WholeFileOutcome::Loaded;
    return result;
}

void forget_whole_icon_file() {
    whole_icon_file.count = 0;
    whole_icon_file.edited = {};
}

WholeFileOutcome open_whole_icon_file(std::size_t count, DecodeOutcome& decoded) {
    const WholeFileDecoded result = decode_whole_icon_file(whole_icon_file.bytes, count, load_rules);
    if (result.outcome != WholeFileOutcome::Loaded) {
        forget_whole_icon_file();
        return result.outcome;
    }
    decoded = decode_icon(result.single.data(), result.single.size());
    whole_icon_file.count = count;
    whole_icon_file.edited = result.directory.images[static_cast<std::size_t>(result.edited)];
    return WholeFileOutcome::Loaded;
}

void compose_whole_icon_file() {
    if (whole_icon_file.count == 0) return;
    const ImageParts parts = parts_of_single_image_file(encode_icon());
    splice_image_parts(whole_icon_file.bytes, whole_icon_file.count, whole_icon_file.edited, parts);
}
