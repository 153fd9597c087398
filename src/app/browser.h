#pragma once
#include "platform/files.h"

struct Browser {
    PathParts pattern;
    DirectorySearch search;
    char PageNames[16][9];
};
extern Browser browser;

char browse_icons(); // 'E' with FileName naming the chosen icon, or 'S'
