// Builds the 8x14 code page 437 font table from PSF console fonts.
//
//   make_font FONT.psf.gz [FALLBACK.psf.gz ...] OUT.cpp
//
// The fonts map glyphs to Unicode; the program draws code page 437, so each of
// the 256 codes is looked up by its Unicode value in the fonts in the order
// given, the first font that has it winning. A code no font has stays blank and
// is named on the standard error.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/devices/cp437.h"

using namespace pixolant;

namespace {

constexpr int glyph_height = 14;
using Glyph = std::vector<std::uint8_t>;

bool read_gzip(const char* path, std::vector<std::uint8_t>& out) {
    gzFile file = gzopen(path, "rb");
    if (!file) return false;
    std::uint8_t chunk[4096];
    int n;
    while ((n = gzread(file, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + n);
    gzclose(file);
    return n == 0;
}

// Unicode value -> glyph, for PSF1 (8 pixels wide) and PSF2 fonts of height 14.
bool load_psf(const char* path, std::map<char32_t, Glyph>& glyphs) {
    std::vector<std::uint8_t> d;
    if (!read_gzip(path, d) || d.size() < 4) return false;
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 |
               std::uint32_t(d[at + 2]) << 16 | std::uint32_t(d[at + 3]) << 24;
    };
    std::size_t count, size, offset, table;
    bool psf2 = d.size() >= 32 && u32(0) == 0x864AB572;
    if (d[0] == 0x36 && d[1] == 0x04) {
        count = (d[2] & 1) ? 512 : 256;
        size = d[3];
        offset = 4;
        if (!(d[2] & 2) || size != glyph_height) return false;
    } else if (psf2) {
        offset = u32(8);
        count = u32(16);
        size = u32(20);
        if (!(u32(12) & 1) || u32(24) != glyph_height || u32(28) != 8) return false;
    } else {
        return false;
    }
    table = offset + count * size;
    if (table > d.size()) return false;
    std::size_t at = table;
    for (std::size_t g = 0; g < count && at < d.size(); ++g) {
        Glyph glyph(d.begin() + long(offset + g * size), d.begin() + long(offset + (g + 1) * size));
        bool in_sequence = false;
        while (at < d.size()) {
            char32_t code;
            if (!psf2) {
                if (at + 1 >= d.size()) return false;
                code = char32_t(d[at] | d[at + 1] << 8);
                at += 2;
                if (code == 0xFFFF) break;
                if (code == 0xFFFE) {
                    in_sequence = true;
                    continue;
                }
            } else {
                std::uint8_t b = d[at];
                if (b == 0xFF) {
                    ++at;
                    break;
                }
                if (b == 0xFE) {
                    ++at;
                    in_sequence = true;
                    continue;
                }
                int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
                code = char32_t(extra ? b & (0x3F >> extra) : b);
                ++at;
                for (int i = 0; i < extra && at < d.size(); ++i)
                    code = code << 6 | (d[at++] & 0x3F);
            }
            if (!in_sequence) glyphs.emplace(code, glyph);
        }
    }
    return true;
}

} // namespace

// The console fonts draw text one pixel row lower, and double vertical lines one
// pixel column further left, than the PC's own 8x14 font that the screen layout
// was drawn for. Moved into that place, the frame's double lines meet the grey
// boxes and the grid lines, and text rows clear the band below the grid that
// only descenders reach.
bool has_double_vertical(int code) {
    switch (code) {
    case 0xB6: case 0xB7: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD:
    case 0xC7: case 0xC8: case 0xC9: case 0xCA: case 0xCB: case 0xCC: case 0xCE:
    case 0xD0: case 0xD2: case 0xD3: case 0xD6: case 0xD7:
        return true;
    default:
        return false;
    }
}

bool is_line_or_block(int code) { return code >= 0xB0 && code <= 0xDF; }

Glyph in_pc_place(int code, Glyph glyph) {
    if (has_double_vertical(code)) {
        // One column right; a line that reaches the left edge keeps reaching it.
        for (auto& row : glyph) row = std::uint8_t((row >> 1) | (row & 0x80));
    } else if (!is_line_or_block(code) && glyph[0] == 0) {
        glyph.erase(glyph.begin());
        glyph.push_back(0);
    }
    return glyph;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_font FONT.psf.gz [FALLBACK.psf.gz ...] OUT.cpp\n");
        return 2;
    }
    const char* out_path = argv[argc - 1];
    std::vector<std::map<char32_t, Glyph>> fonts;
    for (int i = 1; i < argc - 1; ++i) {
        std::map<char32_t, Glyph> glyphs;
        if (load_psf(argv[i], glyphs))
            fonts.push_back(std::move(glyphs));
        else
            std::fprintf(stderr, "make_font: cannot use %s\n", argv[i]);
    }
    if (fonts.empty()) return 1;

    std::string out =
        "// Generated by tools/make_font from the system's console fonts. Do not edit.\n"
        "#include <cstdint>\n\nnamespace pixolant {\n\nextern const std::uint8_t font_8x14[256][14] = {\n";
    std::string missing;
    for (int c = 0; c < 256; ++c) {
        const Glyph* glyph = nullptr;
        // Code 0 and the blanks are drawn empty whatever the font holds.
        if (c != 0 && c != 0x20 && c != 0xFF) {
            for (const auto& font : fonts) {
                if (auto found = font.find(cp437_unicode[c]); found != font.end()) {
                    glyph = &found->second;
                    break;
                }
            }
            if (!glyph) {
                char code[24];
                std::snprintf(code, sizeof code, " 0x%02X (U+%04X)", c, unsigned(cp437_unicode[c]));
                missing += code;
            }
        }
        const Glyph placed = glyph ? in_pc_place(c, *glyph) : Glyph(glyph_height, 0);
        out += "    {";
        for (int row = 0; row < glyph_height; ++row) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X,", placed[std::size_t(row)]);
            out += hex;
        }
        out += "},\n";
    }
    out += "};\n\n} // namespace pixolant\n";
    if (!missing.empty()) std::fprintf(stderr, "make_font: left blank:%s\n", missing.c_str());
    FILE* f = std::fopen(out_path, "w");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "make_font: cannot write %s\n", out_path);
        return 1;
    }
    return 0;
}
