/*
 * Makes names and system errors fit to print on one line. shown_name walks the bytes, asking
 * sequence_length at each position for one whole character; what is valid and printable is copied,
 * the rest goes out as escapes.
 */
#include "platform/messages/shown_name.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace pixolant {

namespace {

// The length of the valid UTF-8 sequence at `at`, 0 when there is none: no
// overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t sequence_length(std::string_view text, std::size_t at, std::uint32_t& code) {
    // `code` is meaningful only when the returned length is not 0.
    const auto lead = static_cast<unsigned char>(text[at]);
    code = lead;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t smallest = 0;
    // C0 and C1 are left out, as they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3Fu);
    }
    // Catches the overlong forms the lead cannot reveal: E0 80 AF decodes to 0x2F, below the
    // smallest value of 0x800 for three bytes.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void append_escaped(std::string& out, std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        out += "\\x";
        out += digits[value >> 4];
        out += digits[value & 0x0F];
    }
}

} // namespace

std::string shown_name(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        std::uint32_t code = 0;
        const std::size_t length = sequence_length(name, at, code);
        if (length == 0) {
            // One byte is escaped and the next tried afresh, so a good character after a bad byte
            // still shows.
            append_escaped(out, name.substr(at, 1));
            ++at;
            continue;
        }
        // Doubling the backslash keeps a real newline apart from a name that holds a backslash and
        // an n. U+0085 is two bytes and shows as \xc2\x85.
        if (code == '\t') out += "\\t";
        else if (code == '\n') out += "\\n";
        else if (code == '\r') out += "\\r";
        else if (code == '\\') out += "\\\\";
        else if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) append_escaped(out, name.substr(at, length));
        else out.append(name.substr(at, length));
        at += length;
    }
    return out;
}

std::string shown_error(int error) {
    // The text is returned as a string of its own, since a later strerror call may overwrite the
    // system's buffer.
    return error == ELOOP ? link_loop_text : std::strerror(error);
}

} // namespace pixolant
