#pragma once
// Files and paths as the program sees them: DOS-style names (drive, backslashes,
// 8.3 names, case-insensitive) over the host's file system, binary reads and
// writes, and a directory search with wildcards among plain files.
//
// Writing never touches an existing file until every byte is safely on disk:
// the bytes go to a temporary file beside the target, which replaces the target
// by rename when the file is closed. The temporary file has no name while it is
// written where the file system allows it; leftovers of saves that died are
// removed by the next save of the same target, or by the next batch writing
// into their directory.
// The operations that look into a directory write `directory_listings`.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pixolant {

// The four parts of a path, sized as the program's path splitting gives them.
struct PathParts {
    char drive[3];       // "A:" or empty
    char directory[130]; // up to and including the last \ or /
    char name[9];        // at most 8 characters
    char extension[5];   // at most 4 characters, the dot included
};

void split_path(const char* path, PathParts& parts);
// Joins drive, directory (a backslash added when missing), name and extension
// (a dot added when missing). False, and `out` untouched, when the result does
// not fit in `capacity` bytes with its terminating zero.
bool join_path(const PathParts& parts, char* out, std::size_t capacity);
// True when the last component of the path has a dot (the split would cut a long
// name, so this looks at the whole component).
bool path_has_extension(const char* path);

using FileHandle = int;
inline constexpr FileHandle no_file = -1;

// no_file when the name does not lead to a readable plain file (a directory,
// FIFO or device is refused without blocking).
FileHandle open_for_reading(const char* path);
// The host file of exactly that path, no DOS rules: a dropped file.
FileHandle open_host_for_reading(std::string host_path);
int read_byte(FileHandle file); // 0..255, or -1 at the end or on an error
// The size of a file open for reading as the host tells it now, so that a file
// too large can be refused before it is read; 0 for no such handle.
std::uint64_t size_of_file(FileHandle file);

// What tells a host file from another one put in its place, or the same one
// changed: taken when it is read or written, and again before a save replaces
// it. Without following a link at the path, then through it.
struct HostFileIdentity {
    bool present = false;      // something stands at the path (a dangling link too)
    bool through_link = false; // a symbolic link stands there
    bool plain = false;        // the path, or the link, leads to a plain file with:
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified_seconds = 0;
    std::int64_t modified_nanoseconds = 0;
    bool operator==(const HostFileIdentity&) const = default;
};
// The file an open handle reads, or the file a write handle makes once it is
// closed (taken after its last write). Not present for no open handle.
HostFileIdentity identity_of(FileHandle file);
// What stands at the host path now.
HostFileIdentity identity_at(const std::string& host_path);

// no_file when no temporary file can be made beside the target.
FileHandle open_for_writing(const char* path);
// The host file behind an open handle, as its name resolved: the file read, or
// the file a write replaces. Empty for no open handle.
const std::string& host_path_of(FileHandle file);
// The plain file a save under `path` would replace; false when the save would
// make a new file, or could not be made at all.
bool file_a_save_replaces(const char* path, std::string& host_path);
// True when both host paths lead to one and the same file.
bool same_host_file(const std::string& a, const std::string& b);
// Writing to a host file that host_path_of gave, without resolving a DOS name
// again (which may name another file by now). A symbolic link at the path is
// followed only when `as_read` came through a link and it still leads to that
// very file; any other link there (one planted since, or pointed elsewhere) is
// replaced itself, never written through.
FileHandle open_host_for_writing(const std::string& host_path, const HostFileIdentity& as_read);
std::size_t write_block(FileHandle file, const std::uint8_t* data, std::size_t count);
// Reading: closes. Writing: flushes to disk and replaces the target, keeping the
// permissions of a file it replaces. False when any step failed; the target is
// then as it was and the temporary file is gone.
bool close_file(FileHandle file);
// Writing abandoned (a short write): the temporary file is removed, the target
// untouched. False when the temporary file could not be removed. A write handle
// that saw a short write is never made the target, even by close_file.
bool discard_file(FileHandle file);

// Forgets the 8.3 names handed out so far (each keeps naming its file for the
// rest of the run), as at program start.
void forget_short_names();

// The directory the program was started in, taken once before anything
// changes directory; a relative output path the user gave is resolved against
// it (an absolute one, or any when it could not be taken, is left as it is).
void capture_start_directory();
std::string from_start_directory(const std::string& user_path);

// Every listing of a directory this layer makes, counted so that tests can
// tell a batch lists each directory a fixed number of times, not once a file.
extern long directory_listings;

// Directory search: entries matching a DOS wildcard pattern (* and ? in name and
// extension, case-insensitive) among plain files, by 8.3 name (real or alias),
// read once per search and given one at a time in name order.
struct DirectorySearch {
    std::vector<std::string> names;
    std::size_t next;
    char name[13]; // the current entry's 8.3 name
    bool ended;
};

bool find_first(const char* pattern, DirectorySearch& search); // false: nothing matched
bool find_next(DirectorySearch& search);                       // false: the search has ended
// The search begun again at its entry `index` (0 is the first), as if the
// entries before had been skipped, from the listing read at its start.
// False (the search has ended) when there is no such entry.
bool find_entry(DirectorySearch& search, std::size_t index);

// Whole files by host path, for the command-line tools, which take the
// host's names as given (no DOS rules).
enum class WholeReadOutcome { Read, NotFound, NotAFile, TooLarge, LinkLoop, Failed };
// Reads at most `limit` bytes; a longer file is TooLarge. Refuses anything but
// a plain file without blocking on a FIFO or device.
WholeReadOutcome read_whole_file(const std::string& host_path, std::size_t limit,
                                 std::vector<std::uint8_t>& bytes);
// The same, with the identity of the file read (taken before its first byte).
WholeReadOutcome read_whole_file(const std::string& host_path, std::size_t limit,
                                 std::vector<std::uint8_t>& bytes, HostFileIdentity& identity);
// The same, a block at a time into `take` (which returns false when it wants
// no more), so that a large file is never held: a file of more than `limit`
// bytes by its size is TooLarge unread, one that grows past it while read is
// TooLarge after the blocks up to the limit.
WholeReadOutcome read_file_blocks(const std::string& host_path, std::size_t limit,
                                  const std::function<bool(const std::uint8_t*, std::size_t)>& take);
bool is_host_directory(const std::string& host_path);

// Files written as a group, each the way a save writes it: into a temporary
// file beside its target, flushed to disk before it is renamed over the target.
// Staging writes the temporary file and keeps it open, unnamed where the file
// system allows it (locked from the moment it has a name); committing flushes all staged files with
// one sync of the file system and then gives each its target's name, so a
// group costs one flush rather than one a file. No directory is listed.
struct StagedFile {
    int descriptor;             // open until committed
    std::string temporary_path; // empty while unnamed
    std::string target_path;
    bool replace;
};
enum class StageOutcome { Staged, Exists, Failed };
// Exists: the target is there (a symbolic link too, even a dangling one) and
// `replace` is false. Failed: no temporary file could be made or written (it
// is then gone), or the target is no writable plain file. A symbolic link at
// the target is replaced itself, never followed.
StageOutcome stage_file(const std::string& host_path, const std::uint8_t* data, std::size_t count,
                        bool replace, StagedFile& staged);
// committed[i] tells whether files[i] replaced its target; where not, its
// temporary file is gone and the target is as it was (a target that appeared
// meanwhile is not replaced unless `replace`). Every descriptor is closed.
void commit_staged_files(const std::vector<StagedFile>& files, std::vector<bool>& committed);
// How many files a group may hold staged at once (each an open descriptor);
// raises the soft limit of open files towards the hard one the first time.
std::size_t staging_room();
// Once for a whole batch, after its commits: removes every temporary file of
// this program's naming in `directory` (one listing) whose target ends in
// `extension` (".png", in any case), that is the running user's and that no
// running save or batch holds: what killed runs and saves left.
void sweep_leftovers(const std::string& directory, std::string_view extension);

} // namespace pixolant
