/*
 * Keeps one document for the whole test program, made at first use. Edits stay in it until
 * reset_test_document() is called.
 */
#include "support/test_document.h"

#include "document/edit_tools.h"

using namespace pixolant;

Document& test_document() {
    static Document document;
    return document;
}

DocumentImage& test_image() {
    return shown_image(test_document());
}

IconImage& test_picture() {
    return test_image().picture;
}

void reset_test_document() {
    reset_editor_state();
    mirror_mode = MirrorOff;
    reset_document(test_document());
}
