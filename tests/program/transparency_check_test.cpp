// `pixolant --check --transparency`: the mask line tells screen, inverse and
// XOR pixels apart and says the mask is kept; without the option it reads as
// it always has.
#include <gtest/gtest.h>

#include <string>

#include "document/icon_format.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

using namespace pixolant;

namespace {

using namespace program_test;

TEST(TransparencyCheck, TheMaskLineCountsScreenInverseAndXorPixelsAndSaysTheyAreKept) {
    ScratchDirectory folder;
    IconImage picture{};
    for (int i = 0; i < 10; ++i) picture.pixels[i] = screen_ink;
    for (int i = 10; i < 13; ++i) picture.pixels[i] = inverse_ink;
    picture.pixels[13] = mask_bit | 4;
    picture.pixels[14] = 15; // opaque white
    const IconFileBytes file = encode_icon_bytes(picture, variant_a);
    folder.write("masked.ico", std::string(file.begin(), file.end()));

    const auto kept = run_plain(folder.path(), {"--check", "--transparency", "masked.ico"}, true);
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(kept.out,
              "masked.ico: loads with palette A; --lenient: the same; mask in use: 10 pixels transparent, "
              "3 inverse, 1 XOR, kept with --transparency\n"
              "1 files: 1 load; --lenient: 1 load; 1 with a mask in use\n");

    const auto plain = run_plain(folder.path(), {"--check", "masked.ico"}, true);
    EXPECT_EQ(plain.out,
              "masked.ico: loads with palette A; --lenient: the same; mask in use: 14 pixels transparent, "
              "not kept on saving without --transparency\n"
              "1 files: 1 load; --lenient: 1 load; 1 with a mask in use\n");
}

} // namespace
