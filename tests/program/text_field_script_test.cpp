// The text field typed into by a script through the headless host, as a run
// of the program types into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/program_state.h"
#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/devices/host.h"
#include "platform/hosts/headless_host.h"
#include "screen/text_field.h"
#include "support/script_text.h"

using namespace pixolant;

namespace {

constexpr int field_row = 23;
constexpr int field_column = 42;
constexpr int field_limit = 76;
constexpr std::uint8_t field_colour = 2;

// A FileName image: the text followed by zero bytes.
std::string name_bytes(const std::string& s) {
    std::string bytes = s;
    bytes.resize(file_name_size, '\0');
    return bytes;
}

TEST(TextFieldTest, ScriptedTypingThroughTheHeadlessHost) {
    reset_program_state(false);
    set_video_mode(graphics_mode);
    HeadlessHost headless;
    std::string error;
    ASSERT_TRUE(load_script(headless, "type icons\\x*y\nkey LEFT BKSP INS\ntype z\nkey F5\n", error))
        << error;
    set_host(headless);
    char buffer[file_name_size];
    std::memcpy(buffer, name_bytes("OLD.ICO").data(), file_name_size);
    EXPECT_EQ(enter_text(buffer, field_colour, field_row, field_column, field_limit), 63);
    EXPECT_EQ(std::string(buffer, file_name_size), name_bytes("icons\\zy"));
    EXPECT_EQ(display.beeps, 1u);
    EXPECT_TRUE(script_ran_out(headless));
    set_host(null_host());
}

} // namespace
