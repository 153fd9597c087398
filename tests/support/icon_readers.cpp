/*
 * Decodes icon files with three outside tools and gathers the pictures as strings of RGBA bytes.
 * The tool writes into a numbered folder of its own for each icon, and images_in reads the files
 * back, storing them under the number in their names. That number is the entry index for icotool,
 * the picture number for convert and the entry's offset in the icon file for Pillow. Results keep
 * the order of the icons passed in, with an empty set for an icon that gave no pictures.
 */
#include "support/icon_readers.h"

#include <cstdlib>

#include "support/document_png.h"
#include "support/document_tools.h"
#include "support/scratch_directory.h"

namespace icon_test {

namespace fs = std::filesystem;

namespace {

// A fresh folder for each icon, its files read by a number in their names.
std::vector<fs::path> fresh_folders(std::size_t count, const fs::path& scratch) {
    std::vector<fs::path> folders;
    for (std::size_t i = 0; i < count; ++i) {
        folders.push_back(scratch / std::to_string(i));
        // Files left by an earlier run in the same scratch directory would otherwise be taken for
        // this tool's output.
        fs::remove_all(folders.back());
        fs::create_directories(folders.back());
    }
    return folders;
}

// What `read` makes of each file of `folder`, by the number its name starts with.
DecodedImages images_in(const fs::path& folder, std::size_t (*number)(const std::string& name),
                        std::string (*read)(const fs::path& file)) {
    DecodedImages images;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string rgba = read(entry.path());
        // An empty string stands for a file that gave no pixels; it is left out, so a failed
        // picture shows as a missing number.
        if (!rgba.empty()) images[number(entry.path().filename().string())] = std::move(rgba);
    }
    return images;
}

// strtoul stops at the first character that is no digit, so "12.rgba" gives 12.
std::size_t leading_number(const std::string& name) { return std::strtoul(name.c_str(), nullptr, 10); }

// "NAME_3_32x32x4.png" is the third entry, index 2.
std::size_t icotool_index(const std::string& name) {
    // The search runs from the right because the icon's own name may contain underscores: in
    // "my_icon_3_32x32x4.png" the last one precedes the size and the one before it precedes the 3.
    // Position 0 is ruled out since size - 1 would wrap round and search the whole name again.
    const auto size = name.rfind('_');
    const auto index = size == 0 || size == std::string::npos ? std::string::npos : name.rfind('_', size - 1);
    if (index == std::string::npos) return std::string::npos;
    return std::strtoul(name.c_str() + index + 1, nullptr, 10) - 1;
}

std::string raw_rgba(const fs::path& raw) { return read_host_file(raw.string()); }

std::string png_rgba(const fs::path& png) {
    const RgbaPicture picture = read_png(png.string());
    return std::string(picture.rgba.begin(), picture.rgba.end());
}

} // namespace

std::vector<DecodedImages> icotool_images(const std::vector<fs::path>& icons, const fs::path& scratch) {
    const auto folders = fresh_folders(icons.size(), scratch);
    std::vector<DecodedImages> decoded;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // The status is not looked at; the pictures found in the folder are the result.
        run_command("icotool -x -o " + quoted(folders[i]) + " " + quoted(icons[i]));
        decoded.push_back(images_in(folders[i], icotool_index, png_rgba));
    }
    return decoded;
}

std::vector<DecodedImages> imagemagick_images(const std::vector<fs::path>& icons, const fs::path& scratch) {
    const auto folders = fresh_folders(icons.size(), scratch);
    std::vector<DecodedImages> decoded;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // convert puts the picture's number, from 0, in place of %d. The depth of 8 makes one byte
        // a sample, so a 32 by 32 picture is 4096 bytes.
        const auto result = run_command("convert " + quoted(icons[i]) + " -depth 8 rgba:" +
                                        quoted(folders[i] / "%d.rgba"));
        // Files written before convert failed are not used.
        decoded.push_back(result.status != 0 ? DecodedImages{} : images_in(folders[i], leading_number, raw_rgba));
    }
    return decoded;
}

std::vector<DecodedImages> pillow_images(const std::vector<fs::path>& icons, const fs::path& scratch) {
    // One Python process handles the whole list, so Pillow is loaded once. The script stands in
    // single quotes for the shell and so must contain none itself. pillow_python must have found
    // an interpreter, as its name begins the command.
    const auto folders = fresh_folders(icons.size(), scratch);
    // Arguments in pairs, icon and folder; an entry is a dict in older Pillows, a named tuple in newer.
    std::string command = pillow_python() + " -c '\n"
                                            "import sys\n"
                                            "from PIL import Image\n"
                                            "for icon, folder in zip(sys.argv[1::2], sys.argv[2::2]):\n"
                                            "    try:\n"
                                            "        ico = Image.open(icon).ico\n"
                                            "    except Exception:\n"
                                            "        continue\n"
                                            "    for j, entry in enumerate(ico.entry):\n"
                                            "        offset = entry[\"offset\"] if isinstance(entry, dict) else entry.offset\n"
                                            "        try:\n"
                                            "            rgba = ico.frame(j).convert(\"RGBA\").tobytes()\n"
                                            "        except Exception:\n"
                                            "            continue\n"
                                            "        open(\"%s/%d.rgba\" % (folder, offset), \"wb\").write(rgba)\n"
                                            "'";
    // With -c, sys.argv[0] is "-c" itself, so icons fall on the odd indexes and folders on the
    // even ones, as the script's slices expect.
    for (std::size_t i = 0; i < icons.size(); ++i) command += " " + quoted(icons[i]) + " " + quoted(folders[i]);
    run_command(command);
    std::vector<DecodedImages> decoded;
    for (const fs::path& folder : folders) decoded.push_back(images_in(folder, leading_number, raw_rgba));
    return decoded;
}

} // namespace icon_test
