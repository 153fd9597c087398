// The browser both ways over 40 icons (pages of 16, 16 and 8): C pages
// forward, PgUp back, Home to the first page, the bell for PgUp on the first;
// the typed letters that share the keys' codes, and PgDn, keep their meaning.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/browser.h"
#include "app/program_state.h"
#include "document/icon.h"
#include "platform/devices/display.h"
#include "platform/devices/mouse.h"
#include "screen/screen_layout.h"
#include "support/browser_icon_dir.h"
#include "support/step_host.h"
#include "support/test_document.h"

using namespace pixolant;

namespace {

// A case gives the keys to play and what must be true when they are used up or the browser has
// returned. The page is described by its first icon and its count, so a wrong step shows in both
// the names and the pictures.
struct PagingCase {
    const char* name;
    std::vector<KeyCode> keys;
    char result;     // '?': still browsing when the keys ran out
    int first_icon;  // the icon of the first slot of the page shown at the end
    int files_shown; // on that page
    unsigned beeps;
};

// Home and PgUp have scan codes 47h and 49h, which are also the character codes of G and I. The
// case that types I, i, G and g must therefore stay on the page at icon 16.
const KeyCode page_up = function_key(page_up_scan);
const KeyCode home = function_key(home_scan);

// With C, C, PgUp the first icon goes 0, 16, 32, 16. The page at 32 holds the remaining 40 - 32 =
// 8 icons, and a third C there ends with 'S' while that page's names stay in place.
const PagingCase paging_cases[] = {
    {"Forward", {typed('C')}, '?', 16, 16, 0},
    {"ForwardToTheLast", {typed('C'), typed('C')}, '?', 32, 8, 0},
    {"BackFromTheSecond", {typed('C'), page_up}, '?', 0, 16, 0},
    {"BackFromTheLast", {typed('C'), typed('C'), page_up}, '?', 16, 16, 0},
    {"BackTwice", {typed('C'), typed('C'), page_up, page_up}, '?', 0, 16, 0},
    {"ForwardAfterBack", {typed('C'), typed('C'), page_up, typed('C')}, '?', 32, 8, 0},
    {"HomeFromTheLast", {typed('C'), typed('C'), home}, '?', 0, 16, 0},
    {"HomeOnTheFirst", {home}, '?', 0, 16, 0},
    {"BackAtTheFirstRingsTheBell", {page_up}, '?', 0, 16, 1},
    {"BackAtTheFirstAfterHome", {typed('C'), home, page_up}, '?', 0, 16, 1},
    {"TypedLettersOfTheSameCodesDoNothing",
     {typed('C'), typed('I'), typed('i'), typed('G'), typed('g')}, '?', 16, 16, 0},
    {"PgDnStillQuits", {typed('C'), function_key(page_down_scan)}, 'S', 16, 16, 0},
    {"ContinueOnTheLastStillEnds", {typed('C'), typed('C'), typed('C')}, 'S', 32, 8, 0},
};

class BrowserPaging : public ::testing::TestWithParam<std::tuple<PagingCase, bool>> {
  protected:
    StepHost script;
    IconDirectory dir;

    void SetUp() override { dir.add_numbered_icons(40); }
    void TearDown() override { set_host(null_host()); }

    char browse(bool with_mouse, const std::vector<KeyCode>& keys) {
        reset_program_state(with_mouse);
        reset_test_document();
        browser = Browser{};
        set_host(script);
        set_up_screen();
        editor.mouse_present = detect_mouse();
        for (KeyCode key : keys) script.add(key);
        const std::string typed_directory = dir.path() + "/";
        std::strncpy(editor.FileName, typed_directory.c_str(), sizeof editor.FileName - 1);
        // RunEnded is thrown out of browse_icons when it asks for input and the script has none
        // left, so '?' stands for a browser that had not returned.
        try {
            return browse_icons(test_document());
        } catch (const RunEnded&) {
            return '?';
        }
    }
};

TEST_P(BrowserPaging, ShowsThePageAsAForwardVisitWould) {
    const auto& [c, with_mouse] = GetParam();
    EXPECT_EQ(browse(with_mouse, c.keys), c.result);
    int shown = 0;
    for (int slot = 0; slot < 16; ++slot) {
        // An empty name marks a slot without an icon. It is passed over here, and the count after
        // the loop catches a slot that is wrongly empty.
        if (browser.PageNames[slot][0] == 0) continue;
        ++shown;
        // A name left over from a fuller page fails here: on the page at 32, slot 8 would have to
        // be icon 40, not 24.
        EXPECT_EQ(browser.PageNames[slot], numbered_icon_name(c.first_icon + slot)) << slot;
        for (int j = 0; j < icon_size; ++j)
            for (int i = 0; i < icon_size; ++i)
                ASSERT_EQ(display.pixels[36 + 70 * (slot / 4) + j][44 + 70 * (slot % 4) + i],
                          test_icon_pixel(c.first_icon + slot, i, j))
                    << "slot " << slot;
    }
    EXPECT_EQ(shown, c.files_shown);
    EXPECT_EQ(display.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserPaging, ::testing::Combine(::testing::ValuesIn(paging_cases), ::testing::Bool()),
    [](const auto& each) {
        // Both halves are needed, since every case runs twice and gtest requires unique names.
        return std::string(std::get<0>(each.param).name) +
               (std::get<1>(each.param) ? "WithAMouse" : "WithoutAMouse");
    });

} // namespace
