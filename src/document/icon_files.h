#pragma once
// Icon files to and from the disk: name completion and the byte transfer, each
// step returning an outcome and printing nothing. The caller opens the file
// between completion and transfer, so that it can check its screen right after
// the open, as the load and save of the program do.
#include <cstdint>
#include <string>

#include "document/icon_format.h"
#include "platform/dos_files/files.h"

// The one program-wide file buffer: loading reads into it, saving composes in it.
extern std::uint8_t file_buffer[icon_read_limit];

// Appends ".ICO" to a name without extension; false when the name, or the
// completed name, would not fit (a shortened name could name another file).
// writes: editor.FileName
bool complete_file_name();

// The host file the icon was last loaded from or saved to, with the name
// FileName held then. Saving under that name again (in any case: F3, or Save
// As onto the current name) writes that very file, also when the name would
// lead to another one by now (the file was renamed, or one was added beside it).
struct IconOrigin {
    char name[file_name_size];
    std::string host_path; // empty: the icon came from no file
};
extern IconOrigin icon_origin;
// writes: icon_origin
void forget_icon_origin();

// True when saving under FileName (complete) would replace an existing file
// that is not the icon's origin: a file the user did not open.
bool save_replaces_another_file();

// The file named by FileName opened for writing, or the icon's origin when
// FileName still names it.
FileHandle open_icon_for_writing();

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
//         (the last three when a picture was decoded), icon_origin (when one was)
ReadOutcome read_icon_file(FileHandle file);

// Composes the 766 bytes into file_buffer and writes them through the open
// file's temporary file; true only when every byte was written and the file
// replaced the old one.
// writes: file_buffer, icon_origin (when the file was replaced)
bool write_icon_file(FileHandle file);
