#pragma once
// Icon files in a scratch directory, written by the program's own encoder.
#include <string>

#include "document/icon.h"
#include "document/icon_format.h"
#include "support/scratch_directory.h"

using namespace pixolant;

// The 766 bytes encode_icon gives for `image` under `variant`; the program's
// icon and editor state are left as they were.
std::string encoded_icon(const IconImage& image, const PaletteVariant& variant = variant_a);

// The file `name` of `directory` as saving `image` under `variant` writes it.
void write_icon_file(const ScratchDirectory& directory, const std::string& name,
                     const IconImage& image, const PaletteVariant& variant = variant_a);
