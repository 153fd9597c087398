#pragma once
// The files a headless run writes on request (screenshot, state dump), written
// as saves are, through the saves' own temporary files: into a temporary file
// beside the target (unnamed where the file system allows it, else hidden as
// .NAME.tmpXXXXXX), flushed, then renamed over the target; the leftovers of
// writes that were killed are then swept from beside it. The target is never
// opened, so a device or a FIFO of that name can neither be harmed nor block
// the run, and on any failure only the temporary file goes: the target stays
// as it was.
//
// A target that exists and is no regular file (a directory, device, FIFO or
// socket) is refused, and so is a read-only file, for root too; a symbolic
// link there is replaced by the file, its own target untouched. A file that
// is replaced keeps its permission bits.
#include <cstddef>
#include <string>

namespace pixolant {

// False with the reason in `why` ("not a regular file", "read-only", or the
// system's text).
// writes: directory_listings (the sweep beside the target)
bool write_output_file(const char* path, const void* data, std::size_t size, std::string& why);

// Test hooks: make the next writes fail at a chosen point, as on a full disk.
struct OutputFaults {
    bool fall_short; // every write of the bytes falls short
    bool rename;     // the rename over the target fails
};
extern OutputFaults output_faults;

} // namespace pixolant
