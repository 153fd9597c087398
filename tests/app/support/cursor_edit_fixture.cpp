/*
 * Takes a cursor file's bytes through the scratch folder into the edit mode and back. open must
 * come first, and saved needs the same name, since it reads that file after saving the document.
 */
#include "support/cursor_edit_fixture.h"

#include <cstring>

#include "app/load_save.h"
#include "app/mode_loop.h"
#include "screen/grid.h"
#include "support/test_document.h"

void CursorEditTest::open(const icon_test::Bytes& file, const char* name) {
    scratch.write(name, std::string(file.begin(), file.end()));
    std::strcpy(editor.FileName, name);
    ASSERT_EQ(load_icon(test_document()), 1);
    show_icon(test_picture());
    editor.cursor_column = 0;
    editor.cursor_row = 0;
    main_flow.mode = 'E';
}

icon_test::Bytes CursorEditTest::saved(const char* name) {
    save_icon(test_document());
    const std::string text = scratch.read(name);
    return icon_test::Bytes(text.begin(), text.end());
}
