#pragma once
// The document the tests of a test program edit, as the program's entry owns
// one for a run; each fixture starts it afresh.
#include "document/document.h"

using namespace pixolant;

Document& test_document();
// The shown image of test_document(), and its picture.
DocumentImage& test_image();
IconImage& test_picture();
// The editor's records and the test document as a fresh start has them.
void reset_test_document();
