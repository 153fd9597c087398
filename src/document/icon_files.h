#pragma once
// Loading and saving the icon named by FileName, with the status-line messages.
#include <cstdint>

#include "document/icon_format.h"

// The one program-wide file buffer: loading reads into it, saving composes in it.
extern std::uint8_t file_buffer[icon_read_limit];

int load_icon(); // 1 when a picture was loaded into icon_image, else 0
void save_icon();
void show_icon(); // repaints the whole picture; color1 ends as the bottom-right pixel

// True when the last save_icon replaced the file with all 766 bytes.
bool last_save_succeeded();
