#pragma once
// Icon files to and from the disk: name completion and the byte transfer, each
// step returning an outcome and printing nothing. The caller opens the file
// between completion and transfer, so that it can check its screen right after
// the open, as the load and save of the program do.
// The operations that look into a directory write `directory_listings`.
#include <cstdint>
#include <string>

#include "document/icon_format.h"
#include "platform/dos_files/files.h"

// The one program-wide file buffer: loading reads into it, saving composes in it.
extern std::uint8_t file_buffer[icon_read_limit];

// Appends ".ICO" to a name without extension, unless it names the icon's
// origin (a file dropped without one); false when the name, or the completed
// name, would not fit (a shortened name could name another file).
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
// With it the file of several images the icon came from (icon_whole_file.h),
// and the side of its picture: a new icon is 32 x 32.
// writes: icon_origin, whole_icon_file, parked_images, picture_side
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
    LoadedApproximated,
    // Under the lenient rules, files that are not 766 bytes:
    TooLarge,       // over 16 MiB, refused unread
    NotIconFile,    // no icon directory
    DirectoryCut,   // the file ends inside its directory
    Os2Icon,        // an OS/2 icon or bitmap array
    NoFourBitImage, // no 4-bit image of 32 x 32 or 16 x 16
};

// Reads the open file into file_buffer, closes it and decodes it; no_file, or
// a read error, is NotFound (a file cut short by an error is never taken whole).
// Under the lenient rules the whole file is read (icon_whole_file.h), and one
// that is not 766 bytes opens the 4-bit 32 x 32 image of its directory, else
// its 4-bit 16 x 16 one.
// reads: load_rules
// writes: file_buffer, whole_icon_file, parked_images, icon_image, picture_side,
//         editor.current_variant, own_colour_order (the last four when a picture was
//         decoded), icon_origin (when one was)
ReadOutcome read_icon_file(FileHandle file);

// Composes the 766 bytes into file_buffer, or for an icon from a file of
// several images that whole file with the edited image in it, and writes them
// through the open file's temporary file; true only when every byte was
// written and the file replaced the old one.
// writes: file_buffer or whole_icon_file.bytes, icon_origin (when the file was replaced)
bool write_icon_file(FileHandle file);
