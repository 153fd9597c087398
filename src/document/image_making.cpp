/*
 * Adds, refreshes and removes images of the open document by composing its file anew. Each change
 * gathers the images to keep with kept_images, alters that list, and hands it to recompose, which
 * replaces bytes and directory and renumbers the entries of the document's images. Byte pointers
 * in the list must stay valid until then. Pictures edited but not yet written into the bytes are
 * not lost, as they stay in document.images. A file of one image is first turned into a file of
 * several by hold_several when an image is added.
 */
#include "document/image_making.h"

#include <algorithm>
#include <utility>

#include "document/icon_file_compose.h"
#include "document/icon_whole_file.h"
#include "document/image_encoding.h"
#include "document/image_pixels.h"
#include "document/image_view.h"
#include "document/picture_reduction.h"

namespace pixolant {

namespace {

// Ascending, and lacking_sides keeps this order, so add_lacking_image makes the smallest missing
// size first.
constexpr int made_sides[] = {16, 32, 48};

// A file of one image as the file of several it is: the 766 bytes as read
// (or as a save composes them), its one entry the shown image's.
bool hold_several(Document& document) {
    if (holds_several_images(document)) return true;
    const IconFileBytes file = document.single_file ? *document.single_file : encode_icon(shown_image(document));
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    IconFileDirectory directory = read_icon_directory(bytes.data(), bytes.size());
    // The composed bytes are read back as a directory and must give exactly one editable image;
    // otherwise the document is left as it was.
    if (directory.outcome != DirectoryOutcome::Read || directory.images.size() != 1 ||
        !directory.images[0].editable)
        return false;
    document.bytes = std::move(bytes);
    document.directory = std::move(directory);
    document.single_file.reset();
    // The shown image had no directory entry while the file was kept as single; from here on,
    // saving and renumbering find its place through this index.
    shown_image(document).entry = 0;
    return true;
}

// Writes the file anew from `images`, each old entry's image moving to the
// place `place_of[entry]` (no_image: gone); the document's images follow.
void recompose(Document& document, const std::vector<ComposedImage>& images, const std::vector<int>& place_of) {
    // The list holds plain pointers, those of kept images taken over document.bytes, so the new
    // file is composed completely before the old buffer is replaced.
    std::vector<std::uint8_t> bytes = compose_icon_file(images);
    document.directory = read_icon_directory(bytes.data(), bytes.size());
    document.bytes = std::move(bytes);
    for (DocumentImage& image : document.images)
        if (image.entry != no_image) image.entry = place_of[static_cast<std::size_t>(image.entry)];
}

// Every image of the file as it stands, with the place each takes.
std::vector<ComposedImage> kept_images(const Document& document, std::vector<int>& place_of) {
    std::vector<ComposedImage> images;
    place_of.assign(document.directory.images.size(), no_image);
    for (std::size_t i = 0; i < document.directory.images.size(); ++i) {
        ComposedImage kept{};
        // An image that cannot be kept leaves no_image in place_of and the later ones move down:
        // with entry 1 of three refused, place_of becomes 0, no_image, 1.
        if (!kept_image(document.bytes.data(), document.bytes.size(), document.directory.images[i], kept))
            continue;
        place_of[i] = static_cast<int>(images.size());
        images.push_back(kept);
    }
    return images;
}

// An editable image is resized from its picture. A view is resized from the pixels decoded anew
// from the file, which spares it a detour through its picture; if they cannot be decoded or are
// not square, the picture is used after all.
IconImage made_picture(const Document& document, int side, bool keep_mask) {
    const DocumentImage& shown = shown_image(document);
    if (!shown.view) return resize_picture(shown.picture, side);
    ImagePixels pixels;
    const IconDirectoryImage& source = document.directory.images[static_cast<std::size_t>(shown.entry)];
    if (decode_directory_image(document.bytes.data(), document.bytes.size(), source, pixels) &&
        pixels.width == pixels.height)
        return resize_pixels(pixels, side, keep_mask);
    return resize_picture(shown.picture, side);
}

// Goes by size and format alone and compares no pixels, so an image just brought in step is still
// counted the next time.
bool out_of_step(const IconDirectoryImage& image, int side) {
    if (image.width != static_cast<std::uint32_t>(side) || image.height != static_cast<std::uint32_t>(side))
        return false;
    return image.format == ImageFormat::Png ||
           (image.format == ImageFormat::Bitmap && (image.bit_count == 8 || image.bit_count == 32));
}

} // namespace

std::vector<int> lacking_sides(const Document& document) {
    std::vector<int> lacking;
    for (const int side : made_sides) {
        const bool held =
            holds_several_images(document)
                ? std::any_of(document.directory.images.begin(), document.directory.images.end(),
                              [&](const IconDirectoryImage& image) {
                                  // Only editable images count as held: a file whose sole 48 x 48
                                  // image is a view still lacks that size.
                                  return image.editable && image.width == static_cast<std::uint32_t>(side);
                              })
                : side == shown_image(document).picture.side;
        if (!held) lacking.push_back(side);
    }
    return lacking;
}

bool making_drops_bytes(const Document& document) {
    return holds_several_images(document) && composing_drops_bytes(document.directory);
}

int add_lacking_image(Document& document, DecodeRules rules) {
    const std::vector<int> lacking = lacking_sides(document);
    // Zero means nothing was added, which no made side can be confused with.
    if (lacking.empty()) return 0;
    return add_image_of_side(document, lacking.front(), rules) ? lacking.front() : 0;
}

bool add_image_of_side(Document& document, int side, DecodeRules rules) {
    const std::vector<int> lacking = lacking_sides(document);
    // Refuses a size already held as well as any that is not among made_sides.
    if (std::find(lacking.begin(), lacking.end(), side) == lacking.end()) return false;
    IconImage picture = made_picture(document, side, rules.keep_mask);
    if (!hold_several(document)) return false;
    // Must outlive recompose, as the list entry below only points at these bytes.
    const std::vector<std::uint8_t> made = encode_four_bit_image(picture, palette_a);
    std::vector<int> place_of;
    std::vector<ComposedImage> images = kept_images(document, place_of);
    images.push_back({new_image_entry(static_cast<std::uint32_t>(side), 4), made.data(), made.size()});
    const int entry = static_cast<int>(images.size()) - 1;
    recompose(document, images, place_of);
    // Joins the document's images only after recompose, because its entry already is a place in
    // the new file and must not be renumbered through place_of.
    DocumentImage image{};
    image.picture = std::move(picture);
    image.change = Changed;
    image.entry = entry;
    document.images.push_back(std::move(image));
    document.shown = static_cast<int>(document.images.size()) - 1;
    return true;
}

int images_out_of_step(const Document& document) {
    const DocumentImage& shown = shown_image(document);
    // A shown view has no 16-colour picture of its own to bring the others in step with.
    if (shown.view || !holds_several_images(document)) return 0;
    return static_cast<int>(std::count_if(document.images.begin(), document.images.end(), [&](const DocumentImage& image) {
        return image.view && out_of_step(document.directory.images[static_cast<std::size_t>(image.entry)],
                                         shown.picture.side);
    }));
}

int bring_images_in_step(Document& document, DecodeRules rules) {
    const int count = images_out_of_step(document);
    if (count == 0) return 0;
    // Stays valid and unchanged throughout: a count above zero means the shown image is not a
    // view, and only views are decoded again below.
    const IconImage& picture = shown_image(document).picture;
    std::vector<int> place_of;
    std::vector<ComposedImage> images = kept_images(document, place_of);
    std::vector<std::vector<std::uint8_t>> written; // alive until composed
    written.reserve(static_cast<std::size_t>(count));
    for (const DocumentImage& image : document.images) {
        const IconDirectoryImage& file_image = document.directory.images[static_cast<std::size_t>(image.entry)];
        if (!image.view || !out_of_step(file_image, picture.side)) continue;
        std::vector<std::uint8_t> bytes;
        if (file_image.format == ImageFormat::Png) {
            // When the PNG cannot be written, the image keeps its old bytes and is left out of the
            // returned number, which can therefore be lower than images_out_of_step gave.
            if (!encode_png_image(picture, bytes)) continue;
        } else {
            bytes = file_image.bit_count == 8 ? encode_eight_bit_image(picture) : encode_true_colour_image(picture);
        }
        written.push_back(std::move(bytes));
        // The new bytes take the image's existing place in the list, so the order of the file does
        // not change.
        ComposedImage& place = images[static_cast<std::size_t>(place_of[static_cast<std::size_t>(image.entry)])];
        place.bytes = written.back().data();
        place.count = written.back().size();
    }
    recompose(document, images, place_of);
    // These views still show the old bytes. They are decoded after recompose, when their entries,
    // the directory and the bytes agree again.
    for (DocumentImage& image : document.images)
        if (image.view && out_of_step(document.directory.images[static_cast<std::size_t>(image.entry)], picture.side))
            decode_view(document.bytes.data(), document.bytes.size(),
                        document.directory.images[static_cast<std::size_t>(image.entry)], rules.keep_mask,
                        image.picture);
    return static_cast<int>(written.size());
}

bool remove_shown_image(Document& document, DecodeRules rules) {
    if (document.images.size() < 2 || !holds_several_images(document)) return false;
    const int removed = shown_image(document).entry;
    std::vector<int> place_of;
    std::vector<ComposedImage> images = kept_images(document, place_of);
    const int place = place_of[static_cast<std::size_t>(removed)];
    images.erase(images.begin() + place);
    // Closes the gap the removed image leaves. Removing entry 1 of three turns 0, 1, 2 into 0, 1,
    // 1, and the line after the loop then marks the removed one as gone.
    for (int& later : place_of)
        if (later > place) --later;
    place_of[static_cast<std::size_t>(removed)] = no_image;
    recompose(document, images, place_of);
    document.images.erase(document.images.begin() + document.shown);
    // The following image moves into the shown position; after removing the last of three, min(2,
    // 1) shows the one before it.
    document.shown = std::min(document.shown, static_cast<int>(document.images.size()) - 1);
    // The neighbour may not have been shown yet, so it is decoded now, from the new bytes and by
    // its new entry.
    read_file_image(document, shown_image(document), rules);
    return true;
}

} // namespace pixolant
