#pragma once
// The edit mode over a cursor file in a scratch folder: opened as a load
// opens it, and saved back, for the tests of cursors' images and hot spots.
#include <string>

#include "support/editsave_edit_fixture.h"
#include "support/multi_icon_bytes.h"
#include "support/scratch_directory.h"

class CursorEditTest : public EditModeTest {
  protected:
    ScratchDirectory scratch{ScratchUse::AsCurrentDirectory};

    // Writes `file` as `name`, loads it and shows it with the cursor at (0, 0).
    void open(const icon_test::Bytes& file, const char* name = "M.CUR");
    // F3's save of the document, and the file's bytes after it.
    icon_test::Bytes saved(const char* name = "M.CUR");
};
