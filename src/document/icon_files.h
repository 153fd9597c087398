#pragma once
// Icon files to and from the disk: name completion and the byte transfer, each
// step returning an outcome and printing nothing. The caller opens the file
// between completion and transfer, so that it can check its screen right after
// the open, as the load and save of the program do.
#include <cstdint>

#include "document/icon_format.h"
#include "platform/dos_files/files.h"

// The one program-wide file buffer: loading reads into it, saving composes in it.
extern std::uint8_t file_buffer[icon_read_limit];

// Appends ".ICO" to a name without extension; false when the name, or the
// completed name, would not fit (a shortened name could name another file).
// writes: editor.FileName
bool complete_file_name();

enum class ReadOutcome {
    NotFound,
    WrongSize,
    HeaderBad,
    Loaded,
    LoadedUnrecognised,
    LoadedApproximated
};

// Reads the open file into file_buffer, closes it and decodes it; no_file, or
// a read error, is NotFound (a file cut short by an error is never taken whole).
// reads: load_rules
// writes: file_buffer, icon_image, editor.current_variant, own_colour_order
//         (the last three when a picture was decoded)
ReadOutcome read_icon_file(FileHandle file);

// Composes the 766 bytes into file_buffer and writes them through the open
// file's temporary file; true only when every byte was written and the file
// replaced the old one.
// writes: file_buffer
bool write_icon_file(FileHandle file);
