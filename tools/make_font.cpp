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

namespace {

// Code page 437 with the graphic characters at 0x01..0x1F and 0x7F.
const char32_t cp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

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
        return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
               std::uint32_t(d[at + 3]) << 24;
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
                if (code == 0xFFFE) { in_sequence = true; continue; }
            } else {
                std::uint8_t b = d[at];
                if (b == 0xFF) { ++at; break; }
                if (b == 0xFE) { ++at; in_sequence = true; continue; }
                int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
                code = char32_t(extra ? b & (0x3F >> extra) : b);
                ++at;
                for (int i = 0; i < extra && at < d.size(); ++i) code = code << 6 | (d[at++] & 0x3F);
            }
            if (!in_sequence) glyphs.emplace(code, glyph);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_font FONT.psf.gz [FALLBACK.psf.gz ...] OUT.cpp\n");
        return 2;
    }
    const char* out_path = argv[argc - 1];
    std::vector<std::map<char32_t, Glyph>> fonts;
    for (int i = 1; i < argc - 1; ++i) {
        std::map<char32_t, Glyph> glyphs;
        if (load_psf(argv[i], glyphs)) fonts.push_back(std::move(glyphs));
        else std::fprintf(stderr, "make_font: cannot use %s\n", argv[i]);
    }
    if (fonts.empty()) return 1;

    std::string out = "// Generated by tools/make_font from the system's console fonts. Do not edit.\n"
                      "#include <cstdint>\n\nextern const std::uint8_t font_8x14[256][14] = {\n";
    std::string missing;
    for (int c = 0; c < 256; ++c) {
        const Glyph* glyph = nullptr;
        // Code 0 and the blanks are drawn empty whatever the font holds.
        if (c != 0 && c != 0x20 && c != 0xFF) {
            for (const auto& font : fonts) {
                if (auto found = font.find(cp437[c]); found != font.end()) {
                    glyph = &found->second;
                    break;
                }
            }
            if (!glyph) {
                char code[24];
                std::snprintf(code, sizeof code, " 0x%02X (U+%04X)", c, unsigned(cp437[c]));
                missing += code;
            }
        }
        out += "    {";
        for (int row = 0; row < glyph_height; ++row) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X,", glyph ? (*glyph)[std::size_t(row)] : 0);
            out += hex;
        }
        out += "},\n";
    }
    out += "};\n";
    if (!missing.empty()) std::fprintf(stderr, "make_font: left blank:%s\n", missing.c_str());
    FILE* f = std::fopen(out_path, "w");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "make_font: cannot write %s\n", out_path);
        return 1;
    }
    return 0;
}
