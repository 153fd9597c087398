/*
 * Builds one JSON object as text and writes it to a file. The registered callback supplies the
 * leading members as ready JSON, the display and mouse globals supply the rest, and
 * write_state_dump passes the result on in one piece. Fields must be registered before the dump to
 * appear in it.
 */
#include <cstdio>
#include <string>

#include "platform/devices/display.h"
#include "platform/hosts/headless_host.h"
#include "platform/hosts/output_file.h"
#include "platform/devices/mouse.h"

namespace pixolant {

/* The state dump: the editor's fields, given by whoever registered them, then
   the screen mode, the bell count and the mouse pointer. */

namespace {

StateDumpFields dump_fields = nullptr;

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
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

std::string state_dump_json() {
    std::string json = "{";
    if (dump_fields) {
        std::string fields = dump_fields();
        // The callback's text must have no outer braces and no trailing comma; empty text adds
        // nothing, which avoids a stray comma.
        if (!fields.empty()) json.append(fields).append(", ");
    }
    char platform[256];
    std::snprintf(platform, sizeof platform,
                  "\"video_mode\": %d, \"beeps\": %lu, \"pointer\": {\"visible\": %s, "
                  "\"x\": %d, \"y\": %d, \"x_range\": [%d, %d], \"y_range\": [%d, %d]}}\n",
                  display.mode, static_cast<unsigned long>(display.beeps),
                  pointer_visible() ? "true" : "false", mouse.x, mouse.y, mouse.x_min, mouse.x_max,
                  mouse.y_min, mouse.y_max);
    return json.append(platform);
}

bool write_state_dump(const char* path, std::string* why) {
    const std::string json = state_dump_json();
    std::string reason;
    const bool written = write_output_file(path, json.data(), json.size(), reason);
    // The reason is stored only on failure, and the caller may pass null to ignore it.
    if (!written && why != nullptr) *why = reason;
    return written;
}

} // namespace pixolant
