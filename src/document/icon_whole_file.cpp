// The images of a file of several go through the one codec of a 4-bit image
// both ways, so a palette is recognised, shown and saved exactly as a file of
// one image's is.
#include "document/icon_whole_file.h"

#include "document/image_view.h"
#include "document/onebit_image.h"

#include <algorithm>
#include <utility>

namespace pixolant {

namespace {

// Gives the refusal that fits a directory without an image to open. open_whole_icon_file also
// calls it before falling back to a view, so its FileCut answer decides whether a view may be
// opened at all.
WholeFileOutcome outcome_without_image(const IconFileDirectory& directory) {
    switch (directory.outcome) {
    case DirectoryOutcome::TooLarge: return WholeFileOutcome::TooLarge;
    case DirectoryOutcome::Os2Icon: return WholeFileOutcome::Os2Icon;
    case DirectoryOutcome::NotIcon: return WholeFileOutcome::NotIconFile;
    case DirectoryOutcome::DirectoryCut: return WholeFileOutcome::DirectoryCut;
    case DirectoryOutcome::Read: break;
    }
    // One image marked cut_short is enough to make the answer FileCut; a complete directory that
    // just has no suitable image gives NoFourBitImage.
    const bool cut = std::any_of(directory.images.begin(), directory.images.end(),
                                 [](const IconDirectoryImage& image) { return image.cut_short; });
    return cut ? WholeFileOutcome::FileCut : WholeFileOutcome::NoFourBitImage;
}

// An image whose flag is not Changed still counts while its history holds steps.
// compose_whole_icon_file writes into document.bytes in place, so going by the flag alone could
// leave the pixels of an earlier write there.
bool holds_edits(const DocumentImage& image) {
    return image.change == Changed || !image.history.steps.empty();
}

// A cursor's image carries its entry's hot spot in its picture, where the
// tools and the history move it.
void take_hot_spot(const IconFileDirectory& directory, DocumentImage& image) {
    // An image without a directory entry, or one of an icon file, keeps its picture's hot spot as
    // it is.
    if (directory.cursor && image.entry != no_image)
        image.picture.hot_spot = hot_spot_of(directory.images[static_cast<std::size_t>(image.entry)].entry);
}

// The entry's planes and bit count hold the hot spot; written only when it
// moved, so that an unmoved one keeps its bytes.
void write_hot_spot(Document& document, const DocumentImage& image) {
    DirectoryEntry& entry = document.directory.images[static_cast<std::size_t>(image.entry)].entry;
    if (!document.directory.cursor || !image.picture.hot_spot || *image.picture.hot_spot == hot_spot_of(entry)) return;
    // When the bytes refuse the hot spot, the directory keeps its old values too, so the two never
    // disagree.
    if (!put_hot_spot(document.bytes.data(), document.bytes.size(), static_cast<std::size_t>(image.entry),
                      *image.picture.hot_spot))
        return;
    // The directory in memory follows the bytes, because the next call compares the picture's hot
    // spot with this entry to tell whether it moved.
    entry.planes = image.picture.hot_spot->x;
    entry.bit_count = image.picture.hot_spot->y;
}

} // namespace

// The parts are taken out of the file first and decoded from there. On false, shown.decoded has
// not been written, so a caller must check the result before using the picture.
bool decode_file_image(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image,
                       DecodeRules rules, FileImageDecoded& shown) {
    if (!extract_image_parts(bytes, count, image, shown.parts)) return false;
    shown.decoded = decode_image_parts(shown.parts, rules);
    return true;
}

WholeFileDecoded decode_whole_icon_file(const std::uint8_t* bytes, std::size_t count, DecodeRules rules,
                                        DirectoryKinds kinds) {
    WholeFileDecoded result{};
    result.directory = read_icon_directory(bytes, count, kinds);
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

// Everything is built in local variables first: the directory, then a list of places, then the
// picture of the image to show. Editable images other than the shown one stay undecoded until
// read_file_image is called for them.
WholeFileOutcome open_whole_icon_file(Document& document, std::vector<std::uint8_t>&& bytes, DecodeRules rules,
                                      DecodeOutcome& decoded) {
    IconFileDirectory directory = read_icon_directory(bytes.data(), bytes.size(), DirectoryKinds::IconsAndCursors);
    // Every image a place, in directory order: the editable ones decoded when
    // first shown, the views now, as only decoding tells which can be shown.
    std::vector<DocumentImage> images;
    // Indexed by directory entry, unlike `images`, which skips the entries that cannot be shown;
    // best_view needs the directory's numbering.
    std::vector<bool> viewable(directory.images.size());
    for (std::size_t i = 0; i < directory.images.size(); ++i) {
        DocumentImage image{};
        image.entry = static_cast<int>(i);
        image.picture = IconImage(0); // no pixels until it is shown
        image.read = false;
        // A cursor's black and white 1-bit image is edited only where its
        // masked pixels can be: under the lenient rules with the mask kept.
        if (directory.cursor && rules.lenient && rules.keep_mask &&
            decode_onebit_image(bytes.data(), bytes.size(), directory.images[i], image.picture)) {
            // The decoding that tested the image has already filled its picture, so
            // read_file_image has nothing left to do for it.
            image.read = true;
            image.onebit = true;
            viewable[i] = true;
        } else if (!directory.images[i].editable) {
            // An image that cannot be decoded gets no place in the list, yet its entry and bytes
            // stay in the file and are written back as they were.
            if (!decode_view(bytes.data(), bytes.size(), directory.images[i], rules.keep_mask, image.picture))
                continue;
            image.read = true;
            image.view = true;
            viewable[i] = true;
        }
        take_hot_spot(directory, image);
        images.push_back(std::move(image));
    }
    // A file that ends inside a 16-colour image is refused as cut short
    // rather than opened on another.
    int opened = edited_image(directory);
    if (opened == no_image && outcome_without_image(directory) != WholeFileOutcome::FileCut)
        opened = best_view(directory, viewable);
    if (opened == no_image) return outcome_without_image(directory);
    // Turns a directory index into a position in the list. With three entries of which the second
    // cannot be shown, entry 2 stands at position 1.
    const auto shown = static_cast<int>(std::find_if(images.begin(), images.end(), [&](const DocumentImage& image) {
                                             return image.entry == opened;
                                         }) -
                                         images.begin());
    DocumentImage& first = images[static_cast<std::size_t>(shown)];
    decoded = DecodeOutcome::Loaded;
    // Views and 1-bit images were decoded in the loop above; only a 4-bit image still has to be
    // read, and only it reports how its palette was recognised.
    if (!first.view && !first.onebit) {
        FileImageDecoded edited{};
        if (!decode_file_image(bytes.data(), bytes.size(), directory.images[static_cast<std::size_t>(opened)],
                               rules, edited))
            return WholeFileOutcome::NoFourBitImage;
        first.picture = std::move(edited.decoded.image);
        first.palette = palette_of(edited.decoded);
        first.read = true;
        // The move above replaced the whole picture, hot spot included, so the hot spot is taken
        // from the entry a second time.
        take_hot_spot(directory, first);
        decoded = edited.decoded.outcome;
    }
    // All refusals lie above this line, which is what leaves the document untouched by them. The
    // bytes are moved only now because all the decoding above reads from them.
    document.bytes = std::move(bytes);
    // A document holds either one image's 766 bytes or a file of several; leaving the old ones
    // here would let compose_single_icon_file build on a file no longer open.
    document.single_file.reset();
    document.directory = std::move(directory);
    document.images = std::move(images);
    document.shown = shown;
    return WholeFileOutcome::Loaded;
}

// The guard on `read` protects edits: decoding a second time would replace the painted picture
// with the file's. The branches follow the kind settled when the file was opened, so the order of
// tests (1-bit, view, 4-bit) matches open_whole_icon_file.
void read_file_image(const Document& document, DocumentImage& image, DecodeRules rules) {
    if (image.read) return;
    FileImageDecoded shown{};
    const IconDirectoryImage* file_image =
        image.entry != no_image ? &document.directory.images[static_cast<std::size_t>(image.entry)] : nullptr;
    if (file_image != nullptr && image.onebit) {
        decode_onebit_image(document.bytes.data(), document.bytes.size(), *file_image, image.picture);
    } else if (file_image != nullptr && image.view) {
        decode_view(document.bytes.data(), document.bytes.size(), *file_image, rules.keep_mask, image.picture);
    } else if (file_image != nullptr &&
               decode_file_image(document.bytes.data(), document.bytes.size(), *file_image, rules, shown)) {
        image.picture = std::move(shown.decoded.image);
        image.palette = palette_of(shown.decoded);
    } else {
        image.picture = IconImage{}; // never a picture without pixels on the screen
    }
    take_hot_spot(document.directory, image);
    // A freshly decoded image starts without changes or history, so holds_edits is false and a
    // save passes over it unless it is the shown one.
    image.change = Unchanged;
    clear_history(image.history);
    image.read = true;
}

void compose_whole_icon_file(Document& document, DecodeRules rules) {
    if (!holds_several_images(document)) return;
    for (std::size_t i = 0; i < document.images.size(); ++i) {
        const DocumentImage& image = document.images[i];
        // An unread image has a picture without pixels and must not be encoded; one without an
        // entry has no place in the file; a view is only for looking at, so its bytes stay.
        if (!image.read || image.entry == no_image || image.view) continue;
        if (static_cast<int>(i) != document.shown && !holds_edits(image)) continue;
        write_hot_spot(document, image);
        const IconDirectoryImage& place = document.directory.images[static_cast<std::size_t>(image.entry)];
        if (image.onebit) {
            encode_onebit_image(document.bytes.data(), document.bytes.size(), place, image.picture);
            continue;
        }
        ImageParts read{}, written{};
        // The parts are read from document.bytes as they are now, so a second save compares
        // against what the first one wrote. If either step fails, `written` is not used and the
        // image is encoded afresh from its picture and palette.
        const bool kept = extract_image_parts(document.bytes.data(), document.bytes.size(), place, read) &&
                          rewrite_changed_pixels(read, image.picture, rules, written);
        splice_image_parts(document.bytes.data(), document.bytes.size(), place,
                           kept ? written : encode_image_parts(image.picture, image.palette));
    }
}

IconFileBytes compose_single_icon_file(const Document& document, DecodeRules rules) {
    const DocumentImage& image = shown_image(document);
    ImageParts written{};
    // Without the kept file, or when the rewriting refuses, the icon is encoded from the picture
    // alone.
    if (!document.single_file ||
        !rewrite_changed_pixels(parts_of_single_image_file(*document.single_file), image.picture, rules, written))
        return encode_icon(image);
    IconFileBytes file = *document.single_file; // its header as read, which the lenient rules took
    std::copy(&written.raw.palette[0][0], &written.raw.palette[0][0] + palette_bytes, file.begin() + palette_offset);
    // The rewritten picture holds indices into the file's own palette, not the editor's colour
    // numbers, so it is packed in file order.
    pack_picture(written.raw.picture, file_index_order, file);
    return file;
}

// Each image has its own history, so the step under way is ended on the image being left before
// another is shown.
ImageStep step_to_next_image(Document& document, DecodeRules rules) {
    if (document.images.size() < 2) return ImageStep::None;
    DocumentImage& left = shown_image(document);
    end_step(left.history, left.picture);
    // Wraps round at the end: with three images and the last shown, (2 + 1) % 3 gives 0.
    document.shown = (document.shown + 1) % static_cast<int>(document.images.size());
    read_file_image(document, shown_image(document), rules);
    // Images differ in size, so the old position could lie outside the new one: column 31 of a 32
    // x 32 image does not exist in a 16 x 16 one.
    editor.cursor_column = 0;
    editor.cursor_row = 0;
    return ImageStep::Stepped;
}

} // namespace pixolant
