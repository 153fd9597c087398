// The key table the edit mode acts on: no key shadowed by another or by a key
// the edit mode takes before the table, and every key told on the F11 page.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/key_table.h"
#include "platform/devices/key_codes.h"

using namespace pixolant;

namespace {

TEST(KeyTable, NoTwoKeysShareACode) {
    std::set<std::pair<KeyArrival, int>> seen;
    for (const TableKey& key : key_table())
        EXPECT_TRUE(seen.insert({key.arrival, key.code}).second) << "code " << int(key.code);
}

// F1..F10, the cursor keys, Insert and Delete (codes), and ESC, space and
// backspace (characters) have their own meaning in the edit mode; a table key
// on one of them would never be reached or would change that meaning.
TEST(KeyTable, NoKeyTakesACodeTheEditModeUsesForItsOwnKeys) {
    const std::set<int> own_codes = {f1_scan,  f2_scan,   f3_scan,     f4_scan,    f5_scan,    f6_scan,
                                     f7_scan,  f8_scan,   f9_scan,     f10_scan,   up_scan,    down_scan,
                                     left_scan, right_scan, insert_scan, delete_scan};
    const std::set<int> own_characters = {0, escape_character, space_character, backspace_character};
    for (const TableKey& key : key_table()) {
        const auto& own = key.arrival == KeyArrival::Code ? own_codes : own_characters;
        EXPECT_FALSE(own.contains(key.code)) << "code " << int(key.code);
        EXPECT_NE(key.handler, nullptr) << "code " << int(key.code);
    }
}

// A key without a line of its own shares the line of the key before it, which
// needs the same option; the keys without an option come first.
TEST(KeyTable, EveryKeyIsToldOnThePageWithTheKeysOfItsOption) {
    const auto keys = key_table();
    ASSERT_FALSE(keys.empty());
    EXPECT_NE(keys.front().page_line, nullptr);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].page_line == nullptr) {
            EXPECT_EQ(keys[i].option, keys[i - 1].option) << "code " << int(keys[i].code);
        }
        if (keys[i].option == KeyOption::None) {
            EXPECT_EQ(keys[i - 1].option, KeyOption::None) << "code " << int(keys[i].code);
        }
    }
}

} // namespace
