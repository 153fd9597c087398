/*
 * Tests the window host in two layers. The first needs no display: it calls the functions that
 * scale the picture, place it in the window, build the desktop pointer and translate keys, and
 * compares their results with worked values. The second opens a real window, pushes SDL events or
 * moves the pointer, and looks at the result through the keyboard, mouse and display devices.
 * Those devices and the current host are global, so the fixture resets them before each test and
 * puts the null host back afterwards. Pushed events take effect when a device call such as
 * key_available polls the host.
 */
#include "platform/hosts/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <vector>

#include "platform/devices/display.h"
#include "platform/devices/key_codes.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/hosts/window_frame.h"
#include "platform/hosts/window_keys.h"
#include "platform/hosts/window_pointer.h"
#include "support/hosts_x_display.h"
#include "support/x_pointer_image.h"

using namespace pixolant;

namespace {

// The expected colours as 0xRRGGBB, indexed by EGA colour number. Number 6 is brown, 0xAA5500,
// with half the green that the pattern of the others would give it.
const std::uint32_t ega_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// ---- The picture, without a display ----

class WindowFrameTest : public ::testing::Test {
  protected:
    // Fills the screen so that a wrong mapping shows: the next column differs by 1 and the next
    // row by 3, modulo 16. Pixel (0, 1) has colour 3, for example, and (1, 1) has colour 4.
    void SetUp() override {
        reset_display();
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x)
                display.pixels[y][x] = EgaColour((x + 3 * y) % 16);
        ega_colours_xrgb(colours);
    }
    // Filled by SetUp from the code under test. The tests pass it to convert_frame but compare the
    // result with ega_rgb.
    std::uint32_t colours[16];
};

TEST_F(WindowFrameTest, ColoursAreTheEgaOnes) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(colours[i], ega_rgb[i]) << i;
}

TEST_F(WindowFrameTest, WholeScalesGiveEqualBlocks) {
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        int width = 640 * scale, height = 350 * scale;
        // The pitch counts pixels, not bytes. Making it differ from the width catches code that
        // steps from row to row by the width.
        std::size_t pitch = std::size_t(width) + 5; // rows may be padded
        std::vector<std::uint32_t> out(pitch * std::size_t(height), 0xDEADBEEF);
        convert_frame(display.pixels, colours, out.data(), pitch, width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(out[std::size_t(y) * pitch + std::size_t(x)],
                          ega_rgb[display.pixels[y / scale][x / scale]])
                    << x << "," << y;
            // The first padding pixel of the row must still hold the filler, which has a non-zero
            // top byte and so equals none of the EGA colours.
            ASSERT_EQ(out[std::size_t(y) * pitch + std::size_t(width)], 0xDEADBEEF);
        }
    }
}

// Scales that are not whole repeat or skip screen lines, and the choice is made by integer
// division rounding down.
TEST_F(WindowFrameTest, AspectPictureStretchesRowsNearestNeighbour) {
    std::vector<std::uint32_t> out(640 * 480);
    convert_frame(display.pixels, colours, out.data(), 640, 640, 480);
    // Window row 1 gives 350 / 480 = 0 and row 2 gives 700 / 480 = 1, so screen row 0 is shown
    // twice. The last row, 479, gives 349.
    for (int y = 0; y < 480; ++y)
        ASSERT_EQ(out[std::size_t(y) * 640 + 7], ega_rgb[display.pixels[y * 350 / 480][7]]) << y;
    // An odd window width maps columns the same way.
    std::vector<std::uint32_t> narrow(500 * 350);
    // Here columns are dropped: x = 3 gives 1920 / 500 = 3 and x = 4 gives 2560 / 500 = 5, so
    // screen column 4 is not shown.
    convert_frame(display.pixels, colours, narrow.data(), 500, 500, 350);
    for (int x = 0; x < 500; ++x)
        ASSERT_EQ(narrow[std::size_t(x)], ega_rgb[display.pixels[0][x * 640 / 500]]) << x;
}

TEST_F(WindowFrameTest, PointerIsDrawnScaledAndClippedAtTheEdges) {
    // Three distinct values tell the results apart: 7 is untouched background, 1 the outline and 2
    // the fill.
    std::vector<std::uint32_t> out(1280 * 700, 7);
    // The position is in screen pixels. The 1280 x 700 picture has scale 2, which puts the tip's
    // block at (20, 40) to (21, 41).
    draw_pointer(10, 20, 1, 2, out.data(), 1280, 1280, 700);
    auto at = [&](int x, int y) { return out[std::size_t(y) * 1280 + std::size_t(x)]; };
    EXPECT_EQ(at(20, 40), 1u); // the tip, outline
    EXPECT_EQ(at(21, 41), 1u);
    EXPECT_EQ(at(22, 44), 2u); // inside: fill
    EXPECT_EQ(at(19, 40), 7u); // left of the tip: untouched
    EXPECT_EQ(at(60, 40), 7u);
    // At the bottom right corner only the tip is on the screen.
    std::fill(out.begin(), out.end(), 7);
    // The rest of the pointer would lie outside the buffer, so clipping has to happen before a
    // pixel is written.
    draw_pointer(639, 349, 1, 2, out.data(), 1280, 1280, 700);
    std::size_t drawn = 0;
    for (std::uint32_t p : out) drawn += p != 7;
    // One screen pixel at scale 2 is a block of 2 x 2, here columns 1278 and 1279 of rows 698 and
    // 699.
    EXPECT_EQ(drawn, 4u);
    EXPECT_EQ(at(1279, 699), 1u);
}

TEST(WindowLayoutTest, FitsTheLargestWholeScale) {
    // The height decides: 1040 / 350 rounds down to 2. With 1080 lines three times 350 is 1050 and
    // fits, and three times 640 is exactly 1920.
    EXPECT_EQ(fitting_scale(1920, 1040, false), 2);
    EXPECT_EQ(fitting_scale(1920, 1080, false), 3);
    // With the aspect flag the picture is 480 lines high for each step of scale, and 1040 / 480
    // gives 2.
    EXPECT_EQ(fitting_scale(1920, 1040, true), 2);
    // The scale does not go below 1, even where the picture is larger than the space.
    EXPECT_EQ(fitting_scale(600, 300, false), 1);
    // Scale 2 leaves 1500 - 1280 = 220 columns and 800 - 700 = 100 rows, and half of each goes
    // before the picture.
    PictureRect letterbox = fit_picture(1500, 800, false);
    EXPECT_EQ(letterbox.width, 1280);
    EXPECT_EQ(letterbox.height, 700);
    EXPECT_EQ(letterbox.x, 110);
    EXPECT_EQ(letterbox.y, 50);
    PictureRect aspect = fit_picture(1920, 1080, true);
    EXPECT_EQ(aspect.width, 1280);
    EXPECT_EQ(aspect.height, 960);
    // A window narrower than 640 shrinks the picture in proportion: half the width gives half the
    // height, 175. The 225 rows left over put y at 112, rounded down.
    PictureRect small = fit_picture(320, 400, false);
    EXPECT_EQ(small.width, 320);
    EXPECT_EQ(small.height, 175);
    EXPECT_EQ(small.y, 112);
}

TEST(WindowLayoutTest, WindowPositionsMapToScreenPixelsAndBack) {
    for (PictureRect picture : {PictureRect{0, 0, 640, 350}, PictureRect{110, 50, 1280, 700},
                                PictureRect{0, 0, 640, 480}, PictureRect{3, 112, 320, 175}}) {
        int x, y;
        // A position outside the picture is held to its nearest edge, so this one, left of it and
        // below it, becomes column 0 and the last row shown.
        window_to_screen(picture, picture.x - 10, picture.y + picture.height + 10, x, y);
        EXPECT_EQ(x, 0);
        // For a height of 700 this is 699 * 350 / 700 = 349. For 175 it is 348, because a picture
        // at half size shows every second screen row.
        EXPECT_EQ(y, (picture.height - 1) * 350 / picture.height);
        if (picture.width < 640)
            continue; // a shrunk picture has no window pixel for every screen pixel
        for (int sx : {0, 1, 319, 639}) {
            for (int sy : {0, 174, 349}) {
                int wx, wy;
                screen_to_window(picture, sx, sy, wx, wy);
                // Going to the window and back must give the same screen pixel, also where 350
                // rows are stretched over 480.
                window_to_screen(picture, wx, wy, x, y);
                EXPECT_EQ(x, sx);
                EXPECT_EQ(y, sy);
            }
        }
    }
}

// ---- The picture as the desktop's pointer, without a display ----

TEST(PointerImageTest, EachValueShowsAsTheDesktopCanShowIt) {
    // Values 0 to 15 are plain colours and 16 is clear. From 17 on, value - 16 is an XOR colour,
    // which a desktop pointer cannot show, so it is worked out over a checkerboard: black where x
    // + y is even, white where it is odd. For 17 at (0, 1) that is 15 XOR 1 = 14, yellow.
    struct Case {
        std::uint8_t value;
        int x, y;
        std::uint32_t argb;
    };
    const Case cases[] = {
        {0, 0, 0, 0xFF000000},  {12, 3, 0, 0xFFFF5555}, {15, 1, 1, 0xFFFFFFFF},
        {16, 0, 0, 0x00000000}, {16, 1, 0, 0x00000000}, // the screen behind: clear
        {31, 0, 0, 0xFFFFFFFF}, {31, 1, 0, 0xFF000000}, // inverse: over black, over white
        {31, 1, 1, 0xFFFFFFFF}, {17, 0, 0, 0xFF0000AA}, // XOR blue: blue over black
        {17, 0, 1, 0xFFFFFF55},                          // and yellow over white
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.value) << " at " << c.x << "," << c.y);
        EXPECT_EQ(pointer_pixel_argb(c.value, c.x, c.y), c.argb);
    }
}

TEST(PointerImageTest, ScalesInBlocksWithTheHotSpotHeldInside) {
    // Clear everywhere except for two inverse pixels side by side and one light green pixel in the
    // last corner, which shows whether the image is filled to its end.
    std::vector<std::uint8_t> pixels(16 * 16, 16);
    pixels[0] = 31;
    pixels[1] = 31;
    pixels[15 * 16 + 15] = 10;
    PointerPicture picture{16, pixels.data(), 5, 3, 0, 0, 0, 0};
    const PointerImage once = pointer_image(picture, 1);
    EXPECT_EQ(once.width, 16);
    EXPECT_EQ(once.hot_x, 5);
    EXPECT_EQ(once.hot_y, 3);
    const PointerImage twice = pointer_image(picture, 2);
    ASSERT_EQ(twice.width, 32);
    ASSERT_EQ(twice.height, 32);
    ASSERT_EQ(twice.argb.size(), 32u * 32u);
    // The hot spot moves to the middle of its enlarged pixel: 5 * 2 + 1 = 11, and below 3 * 2 + 1
    // = 7. At scale 1 nothing is added.
    EXPECT_EQ(twice.hot_x, 11);
    EXPECT_EQ(twice.hot_y, 7);
    auto at = [&](int x, int y) { return twice.argb[std::size_t(y * 32 + x)]; };
    // The checker goes by picture pixels, not by the pixels of the image.
    EXPECT_EQ(at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(at(1, 1), 0xFFFFFFFFu);
    // Image column 2 belongs to picture pixel 1, an odd place, so inverse gives black. Counted in
    // image pixels, 2 + 0 would be even and give white.
    EXPECT_EQ(at(2, 0), 0xFF000000u);
    EXPECT_EQ(at(4, 0), 0x00000000u);
    EXPECT_EQ(at(31, 31), 0xFF55FF55u);
    EXPECT_EQ(at(30, 30), 0xFF55FF55u);
    picture.hot_x = picture.hot_y = 65535; // a cursor file's hot spot may lie outside
    const PointerImage held = pointer_image(picture, 3);
    // The hot spot is first held to the last picture pixel, 15, and then scaled to the middle of
    // its block, which gives 46 in an image 48 wide.
    EXPECT_EQ(held.hot_x, 15 * 3 + 1);
    EXPECT_EQ(held.hot_y, 15 * 3 + 1);
}

// ---- Keys and text ----

TEST(WindowKeysTest, PhysicalKeysGiveBiosScanCodes) {
    // The kind tells where the character comes from. A Fixed key has its whole code at once, a
    // Text key gets its character from the text event that follows, a Keypad key has a cursor code
    // but takes a character if text follows, and None gives no code.
    struct Case {
        SDL_Scancode sdl;
        WindowKeyKind kind;
        int scan, character;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, WindowKeyKind::Fixed, escape_scan, escape_character},
        {SDL_SCANCODE_RETURN, WindowKeyKind::Fixed, enter_scan, enter_character},
        {SDL_SCANCODE_KP_ENTER, WindowKeyKind::Fixed, enter_scan, enter_character},
        {SDL_SCANCODE_BACKSPACE, WindowKeyKind::Fixed, backspace_scan, backspace_character},
        {SDL_SCANCODE_TAB, WindowKeyKind::Fixed, tab_scan, tab_character},
        {SDL_SCANCODE_F1, WindowKeyKind::Fixed, f1_scan, 0},
        {SDL_SCANCODE_F10, WindowKeyKind::Fixed, f10_scan, 0},
        {SDL_SCANCODE_F11, WindowKeyKind::Fixed, f11_scan, 0},
        {SDL_SCANCODE_F12, WindowKeyKind::Fixed, f12_scan, 0},
        {SDL_SCANCODE_INSERT, WindowKeyKind::Fixed, insert_scan, 0},
        {SDL_SCANCODE_DELETE, WindowKeyKind::Fixed, delete_scan, 0},
        {SDL_SCANCODE_UP, WindowKeyKind::Fixed, up_scan, 0},
        {SDL_SCANCODE_LEFT, WindowKeyKind::Fixed, left_scan, 0},
        {SDL_SCANCODE_RIGHT, WindowKeyKind::Fixed, right_scan, 0},
        {SDL_SCANCODE_DOWN, WindowKeyKind::Fixed, down_scan, 0},
        {SDL_SCANCODE_HOME, WindowKeyKind::Fixed, home_scan, 0},
        {SDL_SCANCODE_PAGEDOWN, WindowKeyKind::Fixed, page_down_scan, 0},
        {SDL_SCANCODE_KP_4, WindowKeyKind::Keypad, left_scan, 0},
        {SDL_SCANCODE_KP_PERIOD, WindowKeyKind::Keypad, delete_scan, 0},
        // The US layout written out: the check of the scan code table itself.
        {SDL_SCANCODE_A, WindowKeyKind::Text, 30, 0},
        {SDL_SCANCODE_Q, WindowKeyKind::Text, 16, 0},
        {SDL_SCANCODE_M, WindowKeyKind::Text, 50, 0},
        {SDL_SCANCODE_1, WindowKeyKind::Text, 2, 0},
        {SDL_SCANCODE_0, WindowKeyKind::Text, 11, 0},
        {SDL_SCANCODE_PERIOD, WindowKeyKind::Text, 52, 0},
        {SDL_SCANCODE_BACKSLASH, WindowKeyKind::Text, 43, 0},
        {SDL_SCANCODE_SPACE, WindowKeyKind::Text, 57, 0},
        {SDL_SCANCODE_LSHIFT, WindowKeyKind::None, 0, 0},
        {SDL_SCANCODE_CAPSLOCK, WindowKeyKind::None, 0, 0},
    };
    for (const Case& c : cases) {
        WindowKey key = window_key(c.sdl);
        SCOPED_TRACE(SDL_GetScancodeName(c.sdl));
        EXPECT_EQ(key.kind, c.kind);
        EXPECT_EQ(key.code.scan, c.scan);
        EXPECT_EQ(key.code.character, c.character);
    }
}

TEST(WindowKeysTest, CtrlAndAltCombinationsGiveTheirBiosCodes) {
    // With control false the combination is with Alt. Ctrl with a letter gives the letter's place
    // in the alphabet, so Z is 26, while the Alt combinations here give character 0 and are told
    // apart by scan code. Letters go by the label if it is a Latin one, otherwise by the place of
    // the key.
    struct Case {
        SDL_Scancode sdl;
        SDL_Keycode label; // what the layout prints on the key
        bool control;
        bool delivered;
        std::uint8_t scan, character;
    };
    const Case cases[] = {
        {SDL_SCANCODE_Z, SDLK_z, true, true, 0x2C, 26},
        {SDL_SCANCODE_Y, SDLK_y, true, true, 0x15, 25},
        {SDL_SCANCODE_Y, SDLK_z, true, true, 0x2C, 26}, // Z where a US keyboard has Y
        {SDL_SCANCODE_A, 0x444, true, true, 0x1E, 1},   // a Cyrillic label: by place
        {SDL_SCANCODE_LEFT, SDLK_LEFT, true, true, 0x73, 0},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, true, true, 0x74, 0},
        {SDL_SCANCODE_UP, SDLK_UP, true, true, 0x8D, 0},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, true, true, 0x91, 0},
        {SDL_SCANCODE_KP_4, SDLK_KP_4, true, true, 0x73, 0},
        {SDL_SCANCODE_F, SDLK_f, false, true, 0x21, 0},
        {SDL_SCANCODE_H, SDLK_h, false, true, 0x23, 0},
        {SDL_SCANCODE_V, SDLK_v, false, true, 0x2F, 0},
        {SDL_SCANCODE_R, SDLK_r, false, true, 0x13, 0},
        {SDL_SCANCODE_M, SDLK_m, false, true, 0x32, 0},
        {SDL_SCANCODE_1, SDLK_1, false, true, 0x78, 0},
        {SDL_SCANCODE_7, SDLK_7, false, true, 0x7E, 0},
        {SDL_SCANCODE_8, SDLK_8, false, true, 0x7F, 0},
        {SDL_SCANCODE_0, SDLK_0, false, true, 0x81, 0},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, false, true, 0x0E, 0},
        {SDL_SCANCODE_2, SDLK_2, false, false, 0, 0}, // 0x79 would answer a question
        {SDL_SCANCODE_7, SDLK_7, true, false, 0, 0},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, false, false, 0, 0},
        {SDL_SCANCODE_F1, SDLK_F1, true, false, 0, 0},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control ? "Ctrl+" : "Alt+") + SDL_GetScancodeName(c.sdl));
        KeyCode key{};
        ASSERT_EQ(window_combination(c.sdl, c.label, c.control, key), c.delivered);
        // For a combination that is not delivered the contents of key are left unchecked.
        if (!c.delivered) continue;
        EXPECT_EQ(key.scan, c.scan);
        EXPECT_EQ(key.character, c.character);
    }
}

TEST(WindowKeysTest, TypedTextBecomesCodePage437) {
    std::uint8_t codes[16];
    // a, e acute, euro (none), box corner, alpha, blank, no-break space, smiley (a control code:
    // none)
    const char* text = "a\xC3\xA9\xE2\x82\xAC\xE2\x94\x8C\xCE\xB1 \xC2\xA0\xE2\x98\xBA";
    // Eight characters go in and six codes come out, because the euro sign and the smiley are left
    // out rather than replaced. The no-break space has a code of its own, 0xFF, and does not
    // become a blank.
    std::size_t count = cp437_from_utf8(text, codes, sizeof codes);
    const std::uint8_t expected[] = {'a', 0x82, 0xDA, 0xE0, ' ', 0xFF};
    ASSERT_EQ(count, std::size(expected));
    EXPECT_EQ(std::memcmp(codes, expected, count), 0);
    // The size of the buffer is the limit: the third character is dropped and the count is what
    // was stored.
    EXPECT_EQ(cp437_from_utf8("abc", codes, 2), 2u);
    EXPECT_EQ(cp437_from_utf8("\xFF\xC3", codes, 16), 0u); // malformed: nothing, no overrun
    // The way back, used for file names in the window title.
    EXPECT_EQ(utf8_from_cp437("FOO\x82.ICO"), "FOO\xC3\xA9.ICO");
    EXPECT_EQ(utf8_from_cp437("\xDA"), "\xE2\x94\x8C");
}

// ---- The host in a real window (an X display, Xvfb if need be) ----

class WindowHostTest : public ::testing::Test {
  protected:
    // A skip here leaves out the test body, but TearDown still runs, so it has to cope with an
    // empty window_host.
    void SetUp() override {
        if (!have_x_display()) GTEST_SKIP() << "no X display and no Xvfb";
        reset_display();
        reset_keyboard();
        reset_mouse(true);
        detect_mouse();
        // A request to quit is global and would make a later device call throw, so it is cleared
        // both before and after each test.
        clear_quit_request();
        std::string reason;
        // These options give a window of 640 x 350. Window and screen positions are therefore the
        // same numbers, which the mouse and pointer tests rely on.
        window_host = make_window_host({1, false, false}, reason);
        if (!window_host) GTEST_SKIP() << "no window: " << reason;
        set_host(*window_host);
        window = find_window();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // The null host takes over before the window host is destroyed, so the devices are not
        // left with a host that is gone.
        set_host(null_host());
        window_host.reset();
        clear_quit_request();
    }
    // The Host interface is held without its SDL window, so the window is looked up by its ID in
    // SDL. Zero is not a valid ID, and the first window found is taken.
    static SDL_Window* find_window() {
        for (Uint32 id = 1; id < 1000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    // SDL_PushEvent copies the event, so a local one will do. It does not change SDL's own
    // keyboard state: the modifiers are found in the event alone.
    static void push_key(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    static void push_text(const char* text) {
        SDL_Event event = {};
        event.type = SDL_TEXTINPUT;
        // The event starts as zeros and the last byte is left out of the copy, so the text stays
        // terminated even when it is cut.
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    // The colour shown at a window position, as 0xRRGGBB.
    static std::uint32_t rgb_at(SDL_Surface* surface, int x, int y) {
        // The pitch is in bytes and is divided by 4 to count pixels, so the surface must have 4
        // bytes per pixel.
        Uint32 pixel = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        Uint8 r, g, b;
        // The surface's format decides the order of the channels, and SDL sorts them out here.
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        return std::uint32_t(r << 16 | g << 8 | b);
    }
    std::unique_ptr<Host> window_host;
    // Borrowed: the tests use it but do not destroy it.
    SDL_Window* window = nullptr;
};

TEST_F(WindowHostTest, OpensAWindowOfThePictureSize) {
    int width, height;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 350);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Pixolant");
    // The name is given in code page 437 and SDL expects UTF-8, so 0x82 becomes the two bytes of e
    // acute.
    window_host->set_title("FOO\x82.ICO");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Pixolant - FOO\xC3\xA9.ICO");
    window_host->set_title("");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Pixolant");
}

// The whole sequence is queued before the first poll, so each text event has to find the key that
// came before it. A keypad key without text must also be settled correctly when another key
// follows.
TEST_F(WindowHostTest, KeyEventsGiveScanAndCharacter) {
    push_key(SDL_SCANCODE_F1);
    push_key(SDL_SCANCODE_A);
    push_text("a");
    push_key(SDL_SCANCODE_APOSTROPHE);
    push_text("\xC3\xA9");
    push_key(SDL_SCANCODE_KP_4); // Num Lock off: no text
    push_key(SDL_SCANCODE_ESCAPE);
    push_key(SDL_SCANCODE_C, KMOD_LCTRL); // Ctrl+C
    push_key(SDL_SCANCODE_X, KMOD_LALT);  // Alt+X, and its text is not typed
    push_text("x");
    push_key(SDL_SCANCODE_GRAVE, KMOD_LCTRL); // no code: ignored
    push_key(SDL_SCANCODE_Q, KMOD_RALT);      // AltGr types
    push_text("@");
    push_key(SDL_SCANCODE_LSHIFT); // ignored
    push_key(SDL_SCANCODE_KP_8);   // Num Lock on
    push_text("8");
    ASSERT_TRUE(key_available());
    // In the order of the pushes. Each text is joined to the scan code of its key, as the keypad 8
    // shows: the scan code is that of the up key and the character is '8'.
    const KeyCode expected[] = {{f1_scan, 0},
                                {us_scan_code('a'), 'a'},
                                {us_scan_code('\''), 0x82},
                                {left_scan, 0},
                                key_escape,
                                {us_scan_code('c'), 3},
                                {us_scan_code('x'), 0},
                                {us_scan_code('q'), '@'},
                                {up_scan, '8'}};
    for (const KeyCode& key : expected) {
        KeyCode got = read_key_code();
        EXPECT_EQ(got.scan, key.scan);
        EXPECT_EQ(got.character, key.character);
    }
    // Nothing may be left over, such as the text of Alt+X, Ctrl with the grave key or the Shift
    // key.
    EXPECT_TRUE(keyboard_empty());
}

TEST_F(WindowHostTest, AltEnterTogglesFullScreenAndTypesNothing) {
    auto full_screen = [&] {
        // The desktop flag includes the bit of plain full screen, so this is true in either mode.
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    };
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT);
    // The call does two things: it lets the host take the event, and it shows that no key came of
    // it.
    EXPECT_FALSE(key_available());
    EXPECT_TRUE(full_screen());
    // The right Alt key toggles too, although with other keys it types as AltGr.
    push_key(SDL_SCANCODE_RETURN, KMOD_RALT);
    EXPECT_FALSE(key_available());
    EXPECT_FALSE(full_screen());
}

TEST_F(WindowHostTest, MouseFollowsTheHostPointer) {
    // A warp goes through the X server and its motion event comes back later, so the position is
    // read up to 100 times.
    auto pointer_reaches = [](int x, int y) {
        for (int i = 0; i < 100; ++i) {
            PointerState state = read_pointer();
            if (state.x == x && state.y == y) return true;
        }
        return false;
    };
    SDL_WarpMouseInWindow(window, 200, 100);
    EXPECT_TRUE(pointer_reaches(200, 100));
    set_pointer_x_range(300, 400); // the driver clamps where the host pointer goes
    // The host pointer is still at 200. The new range alone moves the driver's position to 300.
    EXPECT_TRUE(pointer_reaches(300, 100));
    SDL_WarpMouseInWindow(window, 500, 20);
    EXPECT_TRUE(pointer_reaches(400, 20));
    SDL_Event event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_RIGHT;
    // The same place as the last warp, so the click does not also move the pointer.
    event.button.x = 500;
    event.button.y = 20;
    SDL_PushEvent(&event);
    // Bit 1 stands for the right button and bit 0 for the left one.
    EXPECT_EQ(read_pointer().buttons, 2);
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    EXPECT_EQ(read_pointer().buttons, 0);
}

TEST_F(WindowHostTest, AClickBetweenTwoPollsIsStillSeen) {
    SDL_Event event = {};
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    key_available(); // takes both events
    // The button is already up again, but the press is kept until it has been read once. The
    // second read gives the real state.
    EXPECT_EQ(read_pointer().buttons, 1);
    EXPECT_EQ(read_pointer().buttons, 0);
}

TEST_F(WindowHostTest, ShowsTheScreenInEgaColoursWithThePointerOverIt) {
    set_video_mode(graphics_mode);
    // Stripes 8 pixels wide that move on by one colour in each row.
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) display.pixels[y][x] = EgaColour((x / 8 + y) % 16);
    // The pixels were written directly, so the count that marks a change is raised by hand.
    ++display.generation;
    set_pointer_position(100, 100);
    show_pointer();
    // Gets the picture into the window without waiting for a poll: the surface is read straight
    // after it.
    window_host->before_mode_restore();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->format->BytesPerPixel, 4);
    auto at = [&](int x, int y) { return rgb_at(surface, x, y); };
    // A sample is enough: steps of 5 and 7 share no factor with the stripes of 8 or the 16
    // colours, so they do not keep hitting the same part of the pattern.
    for (int y = 0; y < screen_height; y += 7)
        for (int x = 0; x < screen_width; x += 5) {
            if (x >= 100 && x < 112 && y >= 100 && y < 118) continue; // under the pointer
            ASSERT_EQ(at(x, y), ega_rgb[display.pixels[y][x]]) << x << "," << y;
        }
    EXPECT_EQ(at(100, 100), 0x000000u);
    // The picture has (12 + 103) % 16 = 3, cyan, at this place, so white can come only from the
    // pointer.
    EXPECT_EQ(at(101, 103), 0xFFFFFFu);
    // The pointer is drawn over the picture, never into the screen itself.
    EXPECT_EQ(display.pixels[103][101], EgaColour((101 / 8 + 103) % 16));
}

TEST_F(WindowHostTest, AResizedWindowKeepsThePictureCentred) {
    set_video_mode(graphics_mode);
    display.pixels[0][0] = 14;
    ++display.generation;
    SDL_SetWindowSize(window, 1500, 900);
    SDL_Surface* surface = nullptr;
    // The resize is carried out by the X server in its own time. A window surface is no longer
    // valid after a resize, so it is asked for again on each turn.
    for (int i = 0; i < 100 && !(surface && surface->w == 1500); ++i) {
        key_available();
        surface = SDL_GetWindowSurface(window);
    }
    ASSERT_EQ(surface->w, 1500);
    window_host->before_mode_restore();
    surface = SDL_GetWindowSurface(window);
    auto at = [&](int x, int y) { return rgb_at(surface, x, y); };
    // 1280 x 700 (scale 2) at (110, 100), black around it.
    EXPECT_EQ(at(110, 100), 0xFFFF55u);
    EXPECT_EQ(at(111, 101), 0xFFFF55u);
    // The next screen pixel. Together with the two checks below it shows that the yellow block is
    // exactly 2 x 2 and starts at the corner of the picture.
    EXPECT_EQ(at(112, 100), 0x000000u);
    EXPECT_EQ(at(109, 100), 0x000000u);
    EXPECT_EQ(at(110, 99), 0x000000u);
}

TEST_F(WindowHostTest, ClosingTheWindowOrASignalAsksToQuit) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&event);
    // This poll takes the close event without throwing. The request comes out as an exception at
    // the next device call.
    key_available();
    EXPECT_THROW(key_available(), QuitRequested);
    // The handler has run when raise returns, so the next call can throw at once. Without a
    // handler the signal would end the test program.
    std::raise(SIGTERM);
    EXPECT_THROW(read_pointer(), QuitRequested);
    std::raise(SIGINT);
    EXPECT_THROW(read_key(), QuitRequested);
}

// The picture pointer read back from the X server: the desktop shows it over
// its area at the picture's size and hot spot, and the window's own pointer
// again elsewhere and once it has ended.
TEST_F(WindowHostTest, ThePicturePointerIsTheDesktopsOverItsArea) {
    if (!x_pointer_image()) GTEST_SKIP() << "no pointer to read back (libXfixes or XFIXES missing)";
    auto pointer_goes_to = [&](int wx, int wy) {
        SDL_WarpMouseInWindow(window, wx, wy);
        // The position the mouse device reports shows that the warp has arrived. The extra poll
        // after the loop lets the host choose the pointer for the new place.
        for (int i = 0; i < 100 && !(mouse.x == wx && mouse.y == wy); ++i) key_available();
        key_available();
    };
    std::vector<std::uint8_t> pixels(32 * 32, 16);
    pixels[0] = 12; // light red
    pixels[2] = 31; // inverse, at an even place: white
    pixels[3] = 31; // and at an odd one: black
    pixels[31 * 32 + 31] = 9;
    // A 32 x 32 picture with its hot spot at (5, 3). The last four numbers mark its area, in which
    // (100, 100) and (200, 200) lie and (500, 200) does not.
    const PointerPicture picture{32, pixels.data(), 5, 3, 24, 16, 312, 304};
    pointer_goes_to(100, 100);
    ASSERT_TRUE(window_host->show_picture_pointer(picture));
    key_available();
    // Kept to compare with later: the same pixels must come back over the area and be gone outside
    // it.
    const auto over = x_pointer_image();
    ASSERT_TRUE(over);
    ASSERT_EQ(over->width, 32);
    ASSERT_EQ(over->height, 32);
    EXPECT_EQ(over->hot_x, 5);
    EXPECT_EQ(over->hot_y, 3);
    EXPECT_EQ(over->argb[0], 0xFFFF5555u);
    EXPECT_EQ(over->argb[1], 0x00000000u) << "the screen behind shows through";
    EXPECT_EQ(over->argb[2], 0xFFFFFFFFu);
    EXPECT_EQ(over->argb[3], 0xFF000000u);
    EXPECT_EQ(over->argb[31 * 32 + 31], 0xFF5555FFu);
    // Beside the grid the pointer is the window's own again, and back over it the picture.
    pointer_goes_to(500, 200);
    EXPECT_NE(x_pointer_image()->argb, over->argb);
    pointer_goes_to(200, 200);
    EXPECT_EQ(x_pointer_image()->argb, over->argb);
    // The mouse is still over the area, so the change that follows comes from the end of the
    // picture and not from a move.
    window_host->end_picture_pointer();
    key_available();
    EXPECT_NE(x_pointer_image()->argb, over->argb) << "the picture outlived its end";
}

// Sound cannot be checked here. The test passes when both calls return without an exception or a
// crash.
TEST_F(WindowHostTest, TheBellNeverFails) {
    window_host->beep();
    window_host->beep();
    SUCCEED();
}

} // namespace

namespace {

void push_drop(Uint32 type, const char* path = nullptr) {
    SDL_Event event = {};
    event.type = type;
    // The receiver of a drop event frees the name with SDL_free, so it needs a copy from SDL's own
    // allocator. The begin and complete events carry no name.
    event.drop.file = path ? SDL_strdup(path) : nullptr;
    SDL_PushEvent(&event);
}

TEST_F(WindowHostTest, TitleTellsUnsavedChanges) {
    // The star stands before the program's name, so it is there even when no file name is given.
    window_host->set_title("FOO.ICO", true);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "*Pixolant - FOO.ICO");
    window_host->set_title("", true);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "*Pixolant");
    window_host->set_title("FOO.ICO", false);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Pixolant - FOO.ICO");
}

// A file dropped from a file manager reaches the program as a drop request;
// of several at once only the first, the bell for the others.
TEST_F(WindowHostTest, DroppedFilesBecomeOneDropRequest) {
    clear_drop_request();
    // The test needs drops to be welcome for them to reach it as FileDropped.
    welcome_drops(true);
    const std::uint32_t beeps = display.beeps;
    push_drop(SDL_DROPBEGIN);
    push_drop(SDL_DROPFILE, "/tmp/a folder/first icon.ico");
    push_drop(SDL_DROPFILE, "/tmp/second.ico");
    push_drop(SDL_DROPCOMPLETE);
    bool dropped = false;
    try {
        // The exception leaves the loop from inside key_available, so dropped is set in the
        // handler. The limit of 50 makes a missing drop fail the test instead of hanging it.
        for (int i = 0; i < 50 && !dropped; ++i) key_available();
    } catch (const FileDropped&) {
        dropped = true;
    }
    EXPECT_TRUE(dropped);
    EXPECT_STREQ(dropped_file(), "/tmp/a folder/first icon.ico");
    // Compared with the count from before the drop: one bell for the second file and none for the
    // first.
    EXPECT_EQ(display.beeps, beeps + 1);
    // The next drop, a drag of its own, is taken again.
    push_drop(SDL_DROPFILE, "/tmp/third.ico");
    dropped = false;
    try {
        for (int i = 0; i < 50 && !dropped; ++i) key_available();
    } catch (const FileDropped&) {
        dropped = true;
    }
    EXPECT_TRUE(dropped);
    EXPECT_STREQ(dropped_file(), "/tmp/third.ico");
    // The request is global and would otherwise still be there for a later test.
    clear_drop_request();
}

} // namespace
