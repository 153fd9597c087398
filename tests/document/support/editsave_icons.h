#pragma once
// Icon pictures for the edit and file tests.
#include "document/icon.h"

using namespace pixolant;

IconImage patterned_image(); // every colour, in no simple order
bool same_image(const IconImage& a, const IconImage& b);
