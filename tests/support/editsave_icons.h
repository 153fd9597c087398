#pragma once
// Icon pictures and files for the edit and file tests, and a scratch directory
// that is the current directory while it lives (file names stay short).
#include <string>

#include "document/icon.h"
#include "document/icon_format.h"

IconImage patterned_image(); // every colour, in no simple order
// The 766 bytes that saving the picture under the variant (A or B) writes.
std::string icon_file_bytes(const IconImage& image, const PaletteVariant& variant);
bool same_image(const IconImage& a, const IconImage& b);

class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
    std::string previous_;
};
