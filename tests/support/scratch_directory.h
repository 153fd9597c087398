#pragma once
// A scratch directory for tests, made fresh and removed with everything in it
// (whatever the permissions left in it) when the object goes, and the few host
// file operations the tests need around it. It knows nothing of icons, so
// that the tests of every layer can use it (icon files: support/icon_scratch.h).
#include <string>
#include <vector>

std::string default_scratch_base(); // TMPDIR when set, else /tmp

enum class ScratchUse { Aside, AsCurrentDirectory };

// "<base>/pxXXXXXX": under /tmp a path of 13 characters, so that the names built
// on it fit FileName. AsCurrentDirectory makes it the current directory while it
// lives, and then goes back to where the process was.
class ScratchDirectory {
  public:
    explicit ScratchDirectory(ScratchUse use = ScratchUse::Aside,
                              const std::string& base = default_scratch_base());
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; } // no trailing slash
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;              // empty when it cannot be read
    std::vector<std::string> entries() const;                     // sorted, "." and ".." left out
    std::string make_subdirectory(const std::string& name) const; // its path

  private:
    std::string path_;
    std::string previous_; // the current directory before, when it was entered
};

void write_host_file(const std::string& path, const std::string& bytes);
std::string read_host_file(const std::string& path);                 // empty when it cannot be read
std::vector<std::string> host_entries(const std::string& directory); // sorted, no "." or ".."
unsigned host_mode(const std::string& path);                         // permission bits
std::string to_backslashes(std::string path);
