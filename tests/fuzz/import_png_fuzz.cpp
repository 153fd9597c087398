// The PNG import over arbitrary bytes: never a crash or a leak, and either a
// refusal with a reason or a 766-byte icon that loading accepts. The import of
// one image of a file of several gives a 32 x 32 or 16 x 16 image, or a reason.
// The import as a cursor (with the hot-spot chunk, or a hot spot given) gives
// a reason or a cursor file of one image whose entry holds that hot spot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/cursor_png.h"
#include "document/icon_directory.h"
#include "document/icon_png.h"

using namespace pixolant;

namespace {

void check_cursor_import(const std::uint8_t* data, std::size_t size, const HotSpot* given) {
    const CursorPngImport cursor = import_cursor_png(data, size, {lenient_rules, false, false}, given);
    if (!cursor.cursor || cursor.outcome == PngImportOutcome::Refused) {
        if (cursor.cursor && cursor.reason.empty()) std::abort();
        return;
    }
    const IconFileDirectory directory =
        read_icon_directory(cursor.file.data(), cursor.file.size(), DirectoryKinds::IconsAndCursors);
    if (directory.outcome != DirectoryOutcome::Read || !directory.cursor || directory.images.empty()) std::abort();
    if (given != nullptr && (hot_spot_of(directory.images[0].entry).x != given->x ||
                             hot_spot_of(directory.images[0].entry).y != given->y))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HotSpot given{static_cast<std::uint16_t>(size % 16), 3};
    check_cursor_import(data, size, nullptr);
    check_cursor_import(data, size, &given);
    const ImagePngImport image = import_image_parts_png(data, size, lenient_rules, size % 2 == 1);
    if (image.outcome == PngImportOutcome::Refused ? image.reason.empty()
                                                    : image.parts.side != 16 && image.parts.side != icon_size)
        std::abort();
    const IconPngImport imported = import_icon_png(data, size);
    if (imported.outcome == PngImportOutcome::Refused) {
        if (imported.reason.empty()) std::abort();
        return 0;
    }
    const DecodeOutcome outcome = decode_icon_bytes(imported.icon.data(), imported.icon.size()).outcome;
    if (outcome != DecodeOutcome::Loaded && outcome != DecodeOutcome::LoadedUnrecognised) std::abort();
    if (imported.outcome == PngImportOutcome::Approximated && outcome != DecodeOutcome::Loaded) std::abort();
    return 0;
}
