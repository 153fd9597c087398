// The listing names each image by its own header, as the reader took it, so
// that an entry that says otherwise shows beside it; past the first few, the
// images are counted by kind and the entries that disagree only counted.
#include "app/check_images.h"

#include <algorithm>
#include <bit>
#include <map>
#include <utility>
#include <vector>

#include "document/icon_image_parts.h"
#include "document/image_sizes.h"
#include "document/onebit_image.h"
#include "platform/dos_files/files.h"

namespace pixolant {

namespace {

// A directory of thousands of entries is summarised beyond these, so that a
// line stays some hundred characters whatever the file holds.
constexpr std::size_t images_listed = 8;
// Kinds named in the count of the remaining images; rarer ones go into a single total.
constexpr std::size_t kinds_counted = 3;
// Entries spelled out field by field; those past this number still count towards a closing total.
constexpr std::size_t disagreements_listed = 8;
constexpr std::size_t stale_listed = 8;

// Of an image inside the file.
std::string kind_text(const IconDirectoryImage& image) {
    // Leaves before the sides and the bit count are put in, so an image of unknown format shows no
    // numbers.
    if (image.format == ImageFormat::Unknown) return "unknown format";
    std::string text = std::to_string(image.width) + "x" + std::to_string(image.height) + " " +
                       std::to_string(image.bit_count) + "-bit";
    if (image.format == ImageFormat::Png) text += " PNG";
    return text;
}

// Also the key by which rest_text groups images, so an overlapping 32x32 4-bit image is counted
// apart from a plain one. For an image not inside the file the header is left unread, as there may
// be none to trust for a kind.
std::string image_text(const IconDirectoryImage& image) {
    if (!image.inside) return image.cut_short ? "16-colour, cut short" : "outside the file";
    std::string text = kind_text(image);
    if (image.overlaps) text += " (overlapping)";
    return text;
}

// The states a cursor's image uses, as " states black/white/screen": of a
// 1-bit black and white one its four; of a 16-colour one the opaque colours
// counted, then the masked pixels over black (screen), white (inverse) and
// any other entry (XOR). Empty for any other image.
std::string states_text(const std::uint8_t* bytes, std::size_t count, const IconDirectoryImage& image) {
    // Filled in the fixed order of the name tables below, so the same set of states reads the same
    // whatever order the pixels come in.
    std::vector<std::string> states;
    bool used[4] = {}; // 1-bit: black, white, screen, inverse; 16 colours: -, screen, inverse, XOR
    IconImage picture(static_cast<int>(image.width));
    ImageParts parts{};
    // The 1-bit reading is tried first, and only when it refuses the image is the 16-colour one
    // tried. Both fill their own target, so a refused first attempt leaves nothing in the second.
    if (decode_onebit_image(bytes, count, image, picture)) {
        // The colour adds 1 and the mask adds 2: masked black is 0 + 2 = 2 (screen), masked white
        // is 1 + 2 = 3 (inverse). The names below must keep this order.
        for (const PixelValue value : picture.pixels)
            used[(colour_part(value) != 0 ? 1 : 0) + (is_masked(value) ? 2 : 0)] = true;
        const char* const names[4] = {"black", "white", "screen", "inverse"};
        for (int state = 0; state < 4; ++state)
            if (used[state]) states.emplace_back(names[state]);
    } else if (extract_image_parts(bytes, count, image, parts)) {
        bool opaque[16] = {};
        for (const PixelValue value : parts.raw.picture.pixels) {
            // The colour in the palette decides, not the index: a masked pixel counts as screen
            // wherever in the palette its black entry stands. The three bytes are compared with
            // one same value, so their order does not matter.
            const std::uint8_t* entry = parts.raw.palette[colour_part(value)];
            const bool black = entry[0] == 0 && entry[1] == 0 && entry[2] == 0;
            const bool white = entry[0] == 0xFF && entry[1] == 0xFF && entry[2] == 0xFF;
            if (!is_masked(value)) opaque[colour_part(value)] = true;
            else used[black ? 1 : white ? 2 : 3] = true;
        }
        // Counts palette entries in use, not pixels or distinct colours: two entries of the same
        // colour count as two.
        const auto colours = std::count(std::begin(opaque), std::end(opaque), true);
        if (colours > 0) states.push_back(std::to_string(colours) + (colours == 1 ? " colour" : " colours"));
        const char* const names[4] = {"", "screen", "inverse", "XOR"};
        // Starts at 1 because slot 0 has no meaning for a 16-colour image.
        for (int state = 1; state < 4; ++state)
            if (used[state]) states.emplace_back(names[state]);
    } else {
        return "";
    }
    std::string text = " states";
    for (std::size_t i = 0; i < states.size(); ++i) text += (i == 0 ? " " : "/") + states[i];
    return text;
}

// A cursor's image with its hot spot, which the entry holds even when the
// image is not there, and with `bytes` its states.
std::string listed_image_text(const IconFileDirectory& directory, const IconDirectoryImage& image,
                              const std::uint8_t* bytes, std::size_t count) {
    // In an icon's directory entry the fields of the hot spot hold planes and bit count instead,
    // so none is shown.
    if (!directory.cursor) return image_text(image);
    const HotSpot hot_spot = hot_spot_of(image.entry);
    return image_text(image) + " hot spot " + std::to_string(hot_spot.x) + "," + std::to_string(hot_spot.y) +
           (bytes != nullptr ? states_text(bytes, count, image) : "");
}

// `number` counts from 1, while the images are indexed from 0; the caller adds the one. With width
// and bits disagreeing, the result is like "entry 2 says width 16, bits 8".
std::string disagreement_text(std::size_t number, const IconDirectoryImage& image) {
    const DirectoryEntry& entry = image.entry;
    struct Field {
        EntryField bit;
        const char* name;
        unsigned value;
    };
    // Pairs each bit of `disagreeing` with a label and with the value from the entry, not from the
    // image. A new kind of disagreement needs a row here, or the text names no field for it.
    const Field fields[] = {
        {EntryWidth, "width", entry.width},          {EntryHeight, "height", entry.height},
        {EntryColours, "colours", entry.colour_count}, {EntryPlanes, "planes", entry.planes},
        {EntryBitCount, "bits", entry.bit_count},    {EntryBytes, "bytes", entry.bytes},
    };
    std::string text;
    for (const Field& field : fields) {
        if ((image.disagreeing & field.bit) == 0) continue;
        // The comma depends on the text so far, not on the position in the table, since fields
        // that agree are skipped.
        text += (text.empty() ? "" : ", ") + std::string(field.name) + " " + std::to_string(field.value);
    }
    return "entry " + std::to_string(number) + " says " + text;
}

std::string bytes_text(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// The images after the first images_listed, counted by kind, the most
// frequent first.
std::string rest_text(const std::vector<IconDirectoryImage>& images) {
    // The map joins images whose texts are equal and hands the kinds on in alphabetical order.
    std::map<std::string, std::size_t> kinds;
    for (std::size_t i = images_listed; i < images.size(); ++i) ++kinds[image_text(images[i])];
    std::vector<std::pair<std::size_t, std::string>> by_count;
    for (const auto& [kind, count] : kinds) by_count.emplace_back(count, kind);
    // Stable, so kinds of equal count stay alphabetical and the line is the same on each run.
    std::stable_sort(by_count.begin(), by_count.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Needs more than images_listed images, or the unsigned difference would wrap; listing_of
    // tests this before the call. Of 20 images, 8 are listed and 12 are left.
    std::string text = std::to_string(images.size() - images_listed) + " more (";
    std::size_t others = 0;
    for (std::size_t k = 0; k < by_count.size(); ++k) {
        // Kinds counted 5, 4, 2 and 1 times give three named kinds and "1 of other kinds".
        if (k < kinds_counted) text += (k == 0 ? "" : ", ") + std::to_string(by_count[k].first) + " " + by_count[k].second;
        else others += by_count[k].first;
    }
    if (others > 0) text += ", " + std::to_string(others) + " of other kinds";
    return text + ")";
}

// `edited` is named only when the lenient rules open it; a cursor's states
// only given the file's `bytes`.
std::string listing_of(const IconFileDirectory& directory, int edited, const std::uint8_t* bytes, std::size_t size) {
    if (directory.outcome != DirectoryOutcome::Read) return "";
    const std::size_t count = directory.images.size();
    std::string text = std::string(directory.cursor ? "cursor of " : "") + std::to_string(count) +
                       (count == 1 ? " image" : " images");
    for (std::size_t i = 0; i < count && i < images_listed; ++i)
        text += (i == 0 ? ": " : ", ") + listed_image_text(directory, directory.images[i], bytes, size);
    if (count > images_listed) text += ", " + rest_text(directory.images);
    // no_image is not an index, so it has to be ruled out before the cast.
    if (edited != no_image) text += "; edits " + image_text(directory.images[static_cast<std::size_t>(edited)]);
    std::size_t disagreeing = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (directory.images[i].disagreeing == 0) continue;
        // The count goes up before the test, so it covers the entries not spelled out too: 10
        // disagreeing entries give 8 texts and then "2 more entries disagree".
        if (++disagreeing <= disagreements_listed) text += "; " + disagreement_text(i + 1, directory.images[i]);
    }
    if (disagreeing > disagreements_listed) {
        const std::size_t more = disagreeing - disagreements_listed;
        text += "; " + std::to_string(more) +
                (more == 1 ? " more entry disagrees with its image" : " more entries disagree with their images");
    }
    if (directory.gap_bytes > 0) text += "; " + bytes_text(directory.gap_bytes) + " between images";
    // When no image lies inside the file there is no last image to measure from, so the trailing
    // bytes are told as following the directory.
    const bool any_inside = std::any_of(directory.images.begin(), directory.images.end(),
                                        [](const IconDirectoryImage& image) { return image.inside; });
    if (directory.trailing_bytes > 0)
        text += "; " + bytes_text(directory.trailing_bytes) + (any_inside ? " after the last image" : " after the directory");
    return text;
}

// "image 3 (32x32 8-bit", the bracket left for the caller to close after its own words.
std::string image_named(const IconFileDirectory& directory, int index) {
    // `index` must be that of a real image; picks_text handles no_image before it calls.
    return "image " + std::to_string(index + 1) + " (" +
           kind_text(directory.images[static_cast<std::size_t>(index)]);
}

// The sides are of square images, so each number is written twice: 48 becomes "48x48".
std::string lacking_text(const IconFileDirectory& directory) {
    const std::vector<int> lacking = sixteen_colour_sides_lacking(directory);
    if (lacking.empty()) return "lacks no 16-colour size";
    std::string text = "lacks 16-colour ";
    for (std::size_t i = 0; i < lacking.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(lacking[i]) + "x" + std::to_string(lacking[i]);
    return text;
}

std::string stale_text(const std::uint8_t* bytes, std::size_t count, const IconFileDirectory& directory) {
    const std::vector<StaleImage> stale = stale_images(bytes, count, directory);
    if (stale.empty()) return "no stale image";
    std::string text = "stale: ";
    for (std::size_t i = 0; i < stale.size() && i < stale_listed; ++i) {
        const int differing = stale[i].differing;
        // Closes the bracket that image_named left open, after the number of differing pixels.
        text += (i == 0 ? "" : ", ") + image_named(directory, stale[i].image) + ", " + std::to_string(differing) +
                (differing == 1 ? " pixel)" : " pixels)");
    }
    if (stale.size() > stale_listed) text += " and " + std::to_string(stale.size() - stale_listed) + " more";
    return text;
}

std::string picks_text(const IconFileDirectory& directory) {
    std::string text = "desktop picks ";
    // The first side is recognised by its value to leave out the comma, as the loop keeps no
    // index.
    for (const int side : desktop_sides) {
        const DesktopPick pick = desktop_pick(directory, side);
        text += (side == desktop_sides[0] ? "" : ", ") + std::to_string(side) + ": ";
        // Has to come before image_named, which would use no_image as an index.
        if (pick.image == no_image) {
            text += "none";
            continue;
        }
        text += image_named(directory, pick.image);
        // Each outcome closes the bracket of image_named; a pick that is not scaled adds no words.
        text += pick.fit == PickFit::ScaledDown ? ", scaled down)" : pick.fit == PickFit::ScaledUp ? ", scaled up)" : ")";
    }
    return text;
}

// Returns 0 both for a file that did not load and for one whose mask is clear, so the outcome must
// tell them apart. The image is looked at only after a successful load.
int transparent_pixels(const WholeFileDecoded& file) {
    if (file.outcome != WholeFileOutcome::Loaded) return 0;
    int count = 0;
    // Each masked pixel adds 1, whatever its colour, so screen, inverse and XOR pixels count
    // alike.
    for (const PixelValue pixel : file.image.parts.raw.picture.pixels) count += is_masked(pixel);
    return count;
}

} // namespace

std::string sizes_listing(const std::uint8_t* bytes, std::size_t count, const IconFileDirectory& directory) {
    if (directory.outcome != DirectoryOutcome::Read) return "";
    return lacking_text(directory) + "; " + stale_text(bytes, count, directory) + "; " + picks_text(directory);
}

// Settles first which bytes make up the whole file, then decodes them under the lenient rules and
// derives the texts from that one result. A caller must look at `read` first: when it is false the
// other members hold only their initial values.
ImagesChecked check_images(const std::string& name, const std::uint8_t* head, std::size_t count, bool with_sizes) {
    ImagesChecked checked{};
    // Starts as a copy of the head, which is enough for a short file; for a longer one
    // read_whole_file gets this buffer to fill.
    std::vector<std::uint8_t> bytes(head, head + count);
    // A head that reaches the limit may be only the beginning of the file, so the file is read
    // again from its start.
    if (count >= icon_read_limit) {
        const WholeReadOutcome read = read_whole_file(name, icon_file_limit, bytes);
        // A file that is too large counts as read, so that it is told apart from one that could
        // not be read; its outcome carries the reason.
        checked.read = read == WholeReadOutcome::Read || read == WholeReadOutcome::TooLarge;
        if (read == WholeReadOutcome::TooLarge) {
            checked.file.outcome = WholeFileOutcome::TooLarge;
            return checked;
        }
        if (!checked.read) return checked;
    }
    checked.read = true;
    checked.file = decode_whole_icon_file(bytes.data(), bytes.size(), lenient_rules, DirectoryKinds::IconsAndCursors);
    const bool opened = checked.file.outcome == WholeFileOutcome::Loaded;
    // `edited` is passed on only after a successful load; otherwise no_image keeps listing_of from
    // using it as an index. The bytes go along only with sizes, which is what makes the cursor
    // states appear.
    checked.listing = listing_of(checked.file.directory, opened ? checked.file.edited : no_image,
                                 with_sizes ? bytes.data() : nullptr, bytes.size());
    checked.transparent = transparent_pixels(checked.file);
    if (with_sizes) checked.sizes = sizes_listing(bytes.data(), bytes.size(), checked.file.directory);
    return checked;
}

} // namespace pixolant
