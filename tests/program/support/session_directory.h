#pragma once
// The scratch directory a whole session of the program runs in: made fresh
// under the system's temporary directory, the current directory while it
// lives, then left (back to where the process was) and removed.
//
// Sessions never type a path separator (see session_events.h), so they can
// never write outside it.
#include <cstdint>
#include <map>
#include <string>

#include "document/icon_format.h"
#include "support/scratch_directory.h"

using namespace pixolant;

// Under TMPDIR when set; else in memory, where the sessions' many saves cost no
// disk syncs.
struct SessionDirectory : ScratchDirectory {
    SessionDirectory();
};

// The 766 bytes of a file holding test picture `picture` (0..3) with the palette
// of `variant`. Leaves the program's icon and editor state as it found them.
std::string session_icon_bytes(int picture, const PaletteVariant& variant);

// Into the current directory: ONE.ICO, THREE.ICO and QUILT.ICO (palette A),
// TWO.ICO (palette B), ODD.ICO (a palette no variant has), SHORT.ICO (765
// bytes), HEADER.ICO (a bad header), NOTE.TXT (no icon), X.ICO (a directory).
void seed_session_files();
// QUILT.ICO again, with mask bits over much of it: for the runs with --transparency.
// With MULTI.ICO, a file of several images that --lenient opens.
void seed_masked_session_file();
// For the sessions that drop files on the window: PIC.PNG (ONE.ICO's picture
// as --export-png writes it), NEAR.PNG (colours none of the 16) and WIDE.PNG
// (40 x 32, which no import takes).
void seed_session_pictures();

// Everything under the current directory, by relative path: a regular file as
// 'f' and its bytes, a directory as 'd', anything else as 'o'.
struct TreeEntry {
    char kind;
    std::string bytes;
    bool operator==(const TreeEntry&) const = default;
};
using TreeSnapshot = std::map<std::string, TreeEntry>;
TreeSnapshot snapshot_tree();
