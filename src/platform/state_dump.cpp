/*
 * Builds the program's state as one line of JSON and writes it to a file. The registered callback
 * supplies the leading members, and the display and mouse globals supply the rest at the moment of
 * the call. Without a callback the dump is still a complete object.
 */
#include <cstdio>
#include <string>

#include "platform/display.h"
#include "platform/headless_host.h"
#include "platform/mouse.h"

/* The state dump: the editor's fields, given by whoever registered them, then
   the screen mode, the bell count and the mouse pointer. */

namespace {

StateDumpFields dump_fields = nullptr;

std::string number(long value) {
    return std::to_string(value);
}

std::string range(int low, int high) {
    return "[" + number(low) + ", " + number(high) + "]";
}

} // namespace

void set_state_dump_fields(StateDumpFields fields) {
    dump_fields = fields;
}

std::string json_string(const char* text) {
    std::string out = "\"";
    for (const char* at = text; *at; ++at) {
        unsigned char c = static_cast<unsigned char>(*at);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // Six characters and the terminating zero fit.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string state_dump_json() {
    std::string json = "{";
    if (dump_fields) {
        std::string fields = dump_fields();
        // The callback returns bare members without braces or a trailing comma; an empty string
        // must not leave a stray comma.
        if (!fields.empty()) json += fields + ", ";
    }
    json += "\"video_mode\": " + number(display.mode) + ", \"beeps\": " + number(display.beeps);
    json += ", \"pointer\": {\"visible\": ";
    json += pointer_visible() ? "true" : "false";
    json += ", \"x\": " + number(mouse.x) + ", \"y\": " + number(mouse.y);
    json += ", \"x_range\": " + range(mouse.x_min, mouse.x_max);
    json += ", \"y_range\": " + range(mouse.y_min, mouse.y_max) + "}}\n";
    return json;
}

bool write_state_dump(const char* path) {
    std::string json = state_dump_json();
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    // Buffered bytes may reach the disk only at close, so a full disk can first show here.
    if (std::fclose(file) != 0) written = false;
    if (!written) std::remove(path);
    return written;
}
