#include "support/session_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// TMPDIR when set; else memory, where the sessions' many saves cost no disk syncs.
std::string scratch_base() {
    const char* base = std::getenv("TMPDIR");
    if (base != nullptr && *base != 0) return base;
    if (access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return "/tmp";
}

} // namespace

SessionDirectory::SessionDirectory() {
    previous_ = fs::current_path().string();
    std::string pattern = scratch_base() + "/pixolant-session-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    fs::current_path(path_);
}

SessionDirectory::~SessionDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

namespace {

EgaColour test_picture_pixel(int picture, int x, int y) {
    switch (picture) {
    case 0:
        return static_cast<EgaColour>((x + y) & 15);
    case 1:
        return static_cast<EgaColour>(x / 2);
    case 2:
        return static_cast<EgaColour>((x * y) & 15);
    default:
        return static_cast<EgaColour>(x == y || x == 31 - y ? 15 : 1);
    }
}

} // namespace

std::string session_icon_bytes(int picture, const PaletteVariant& variant) {
    const IconImage saved_image = icon_image;
    const EditorState saved_editor = editor;
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) mark_pixel(x, y, test_picture_pixel(picture, x, y));
    editor.current_variant = &variant;
    const auto file = encode_icon();
    icon_image = saved_image;
    editor = saved_editor;
    return {file.begin(), file.end()};
}

void seed_session_files() {
    write_whole_file("ONE.ICO", session_icon_bytes(0, variant_a));
    write_whole_file("TWO.ICO", session_icon_bytes(1, variant_b));
    write_whole_file("THREE.ICO", session_icon_bytes(2, variant_a));
    write_whole_file("QUILT.ICO", session_icon_bytes(3, variant_a));
    std::string odd = session_icon_bytes(3, variant_a);
    odd[70] = '\x55';
    write_whole_file("ODD.ICO", odd);
    write_whole_file("SHORT.ICO", session_icon_bytes(0, variant_a).substr(0, 765));
    std::string header = session_icon_bytes(1, variant_a);
    header[2] = '\x07';
    write_whole_file("HEADER.ICO", header);
    write_whole_file("NOTE.TXT", "not an icon\r\n");
    fs::create_directory("X.ICO");
}

TreeSnapshot snapshot_tree() {
    TreeSnapshot tree;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        const std::string name = entry.path().lexically_relative(".").string();
        if (entry.is_symlink())
            tree[name] = {'o', {}};
        else if (entry.is_regular_file())
            tree[name] = {'f', read_whole_file(name)};
        else if (entry.is_directory())
            tree[name] = {'d', {}};
        else
            tree[name] = {'o', {}};
    }
    return tree;
}

std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_whole_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}
