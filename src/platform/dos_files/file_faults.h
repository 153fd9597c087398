#pragma once

namespace pixolant {
// The file layer's test hooks: make it fail at a chosen point (an open
// refused, reads or writes that stop after so many bytes, a flush, rename or
// removal that fails). The program never sets them. They sit at the layer's
// own decisions rather than at the system calls (the removal of an unnamed
// temporary file, which makes no call; a limit counted over all writes), so
// a double of the system calls could not put them in the same places.
struct FileFaults {
    bool open_read;
    bool open_write;
    long read_limit;  // bytes readable before reads fail; -1 = no limit
    long write_limit; // bytes writable in all before writes fall short (a full disk); -1 = no limit
    bool flush;
    bool rename;
    bool remove;
    bool no_unnamed_temporary = false; // as on a file system without unnamed temporary files
};
extern FileFaults file_faults;
// writes: file_faults
void reset_file_faults();

} // namespace pixolant
