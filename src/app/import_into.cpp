// The PNGs are taken one at a time into a copy of the file; nothing is
// written until the last, so a refused PNG or a failed write leaves the file
// as it was and a run costs one save whatever the number of PNGs.
#include "app/import_into.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/convert_png.h"
#include "app/outcome_texts.h"
#include "document/icon_files.h"
#include "document/icon_png.h"
#include "document/icon_whole_file.h"
#include "platform/dos_files/files.h"
#include "platform/messages/shown_name.h"

namespace pixolant {

namespace {

// The digits N of a base name that ends in "-SIDE-N" (N from 2, as
// --all-images writes them, without leading zeros) and not in "-SIDE"; empty
// for any other name, which stands for the first image.
std::string number_in_name(const std::string& path, int side) {
    std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (const std::size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.erase(dot);
    const std::string marker = "-" + std::to_string(side);
    const std::size_t dash = base.rfind('-');
    if (base.ends_with(marker) || dash == std::string::npos || !base.substr(0, dash).ends_with(marker)) return {};
    const std::string digits = base.substr(dash + 1);
    if (digits.empty() || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos)
        return {};
    return digits;
}

// The image N stands for, 1 for none; 0 when it lies beyond the `count`
// images (N read only as far as that, so that no length of digits wraps).
std::size_t image_number(const std::string& digits, std::size_t count) {
    if (digits.empty()) return count >= 1 ? 1 : 0;
    if (digits.size() > std::to_string(count).size()) return 0;
    const std::size_t number = std::stoul(digits);
    return number <= count ? number : 0;
}

} // namespace

int import_pngs_into(const IntoRequest& request, InputNames& names, std::FILE* out, std::FILE* err) {
    const std::string icon = shown_name(request.icon_named);
    std::vector<std::uint8_t> file;
    HostFileIdentity as_read;
    const WholeReadOutcome read = read_whole_file(request.icon, icon_file_limit, file, as_read);
    if (read != WholeReadOutcome::Read) {
        std::fprintf(err, "pixolant: %s: %s\n", icon.c_str(),
                     read == WholeReadOutcome::TooLarge ? outcome_texts(FileOutcome::TooLarge).report
                                                        : outcome_texts(file_outcome(read)).read);
        return 1;
    }
    // Under --lenient ICON may be a cursor: its entries, and so its hot spots, stay as they are.
    const DirectoryKinds kinds = request.rules.lenient ? DirectoryKinds::IconsAndCursors : DirectoryKinds::Icons;
    const IconFileDirectory directory = read_icon_directory(file.data(), file.size(), kinds);
    std::map<int, std::vector<std::size_t>> images; // the editable ones of each side, in directory order
    for (std::size_t i = 0; i < directory.images.size(); ++i)
        if (directory.images[i].editable) images[static_cast<int>(directory.images[i].width)].push_back(i);
    if (images.empty()) {
        std::fprintf(err, "pixolant: %s: %s\n", icon.c_str(),
                     outcome_texts(file_outcome(decode_whole_icon_file(file.data(), file.size(), request.rules, kinds).outcome))
                         .report);
        return 1;
    }
    const std::vector<std::uint8_t> file_as_read = file;
    std::vector<std::string> taken_by(directory.images.size()); // the PNG each image comes from
    std::size_t total = 0, imported = 0;
    std::vector<std::uint8_t> input;
    std::string name;
    NextName next;
    while ((next = next_input_name(names, name)) == NextName::Name) {
        ++total;
        std::string error;
        const WholeReadOutcome png_read = read_whole_file(name, png_read_limit, input);
        ImagePngImport taken{};
        if (png_read != WholeReadOutcome::Read) error = outcome_texts(file_outcome(png_read)).read;
        else taken = import_image_parts_png(input.data(), input.size(), request.rules, request.dither);
        if (error.empty() && taken.outcome == PngImportOutcome::Refused) error = taken.reason;
        if (error.empty()) {
            const int side = taken.parts.side;
            const std::vector<std::size_t>& of_side = images[side];
            const std::string digits = number_in_name(name, side);
            const std::size_t number = image_number(digits, of_side.size());
            const std::string size = std::to_string(side) + " x " + std::to_string(side);
            if (number == 0) {
                error = of_side.empty() ? icon + " holds no 16-colour image of " + size
                                        : icon + " holds " + std::to_string(of_side.size()) +
                                              " 16-colour images of " + size + ", not " + (digits.empty() ? "1" : digits);
            } else if (std::string& earlier = taken_by[of_side[number - 1]]; !earlier.empty()) {
                error = "its image of " + icon + " comes from " + shown_name(earlier) + " already";
            } else {
                earlier = name;
                splice_image_parts(file.data(), file.size(), directory.images[of_side[number - 1]], taken.parts);
            }
        }
        if (!error.empty()) {
            std::fprintf(err, "pixolant: %s: %s\n", shown_name(name).c_str(), error.c_str());
            continue;
        }
        ++imported;
        if (taken.outcome == PngImportOutcome::Approximated)
            std::fprintf(out, "%s: %s\n", shown_name(name).c_str(),
                         approximation_text(taken.approximated, taken.parts.side * taken.parts.side,
                                            taken.largest_distance)
                             .c_str());
    }
    if (imported > 0 && !host_file_as_read(request.icon, as_read, file_as_read)) {
        // No one to ask: what another program wrote while the PNGs were read stays.
        std::fprintf(err, "pixolant: %s changed while the PNGs were read; not written\n", icon.c_str());
        imported = 0;
    } else if (imported > 0) {
        // As a save: through the link it was read through, kept permissions.
        const FileHandle handle = open_host_for_writing(request.icon, as_read);
        bool written = handle != no_file;
        if (written && write_block(handle, file.data(), file.size()) != file.size()) {
            discard_file(handle);
            written = false;
        } else if (written) {
            written = close_file(handle);
        }
        if (!written) {
            std::fprintf(err, "pixolant: %s cannot be written\n", icon.c_str());
            imported = 0;
        }
    }
    std::fprintf(out, "imported %zu of %zu files into %s\n", imported, total, icon.c_str());
    if (next != NextName::End) {
        std::fprintf(err, "pixolant: %s\n", list_failure(names, next).c_str());
        return 2;
    }
    return imported == total ? 0 : 1;
}

} // namespace pixolant
