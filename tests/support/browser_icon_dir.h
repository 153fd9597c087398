#pragma once
// A scratch directory of icon files under /tmp (a short path, so that the
// paths built from it fit FileName), removed with everything in it at the end.
#include <cstdint>
#include <string>
#include <vector>

#include "document/icon.h"

// The colour of pixel (x, y) of test icon number `seed`: every icon differs.
EgaColour test_icon_pixel(int seed, int x, int y);

// The 766 bytes of test icon `seed`, composed by the program's own encoder.
// icon_image and the editor state are left as they were.
std::vector<std::uint8_t> test_icon_bytes(int seed);

struct IconDirectory {
    std::string path; // no trailing slash

    IconDirectory();
    ~IconDirectory();
    IconDirectory(const IconDirectory&) = delete;
    IconDirectory& operator=(const IconDirectory&) = delete;

    void add_icon(const std::string& name, int seed);
    void add_file(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // Icons ICON0000.ICO, ICON0001.ICO, ... with seeds 0, 1, ...
    void add_numbered_icons(int count);
    std::string make_subdirectory(const std::string& name); // its path
};

std::string numbered_icon_name(int number); // "ICON0007" for 7
