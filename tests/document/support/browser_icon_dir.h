#pragma once
// A scratch directory of icon files for the browser tests, under /tmp so that
// the paths built from it fit FileName.
#include <string>

#include "document/icon.h"
#include "support/scratch_directory.h"

using namespace pixolant;

// The colour of pixel (x, y) of test icon number `seed`: every icon differs.
EgaColour test_icon_pixel(int seed, int x, int y);

// The 766 bytes of test icon `seed`, composed by the program's own encoder.
std::string test_icon_bytes(int seed);

struct IconDirectory : ScratchDirectory {
    IconDirectory() : ScratchDirectory(ScratchUse::Aside, "/tmp") {}

    void add_icon(const std::string& name, int seed) const;
    // Icons ICON0000.ICO, ICON0001.ICO, ... with seeds 0, 1, ...
    void add_numbered_icons(int count) const;
};

std::string numbered_icon_name(int number); // "ICON0007" for 7
