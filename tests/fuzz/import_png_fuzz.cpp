// The PNG import over arbitrary bytes: never a crash or a leak, and either a
// refusal with a reason or a 766-byte icon that loading accepts. The import of
// one image of a file of several gives a 32 x 32 or 16 x 16 image, or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/icon_png.h"

using namespace pixolant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
