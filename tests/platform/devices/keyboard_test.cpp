/*
 * Checks the key buffer and the calls that read it, with a recording host standing in for the
 * source of keys. Keys are pushed directly or delivered by the host while a read blocks, then come
 * out in order, as single codes from `read_key` or as pairs from `read_key_code`. Buffer, quit
 * request and host are global, so the fixture resets them for each test.
 */
#include "platform/devices/keyboard.h"

#include <gtest/gtest.h>

#include "platform/devices/key_codes.h"
#include "support/hosts_recording_host.h"

using namespace pixolant;

namespace {

// The recorder belongs to the fixture, so TearDown takes it out of use before it is destroyed.
class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_keyboard();
        clear_quit_request();
        set_host(recorder);
    }
    void TearDown() override { set_host(null_host()); }
    RecordingHost recorder;
};

// A key without a character takes two reads, 0 and then its scan code; Escape and 'a' take one
// each.
TEST_F(KeyboardTest, ReadKeyGivesZeroThenScanCodeForKeysWithoutCharacter) {
    keyboard_push({f1_scan, 0});
    keyboard_push(key_escape);
    keyboard_push({us_scan_code('a'), 'a'});
    EXPECT_EQ(read_key(), 0);
    EXPECT_TRUE(key_available()); // the scan code still waits
    EXPECT_EQ(read_key(), f1_scan);
    EXPECT_EQ(read_key(), escape_character);
    EXPECT_EQ(read_key(), 'a');
    EXPECT_FALSE(key_available());
}

// The 0 already read belongs to the up key, so the next call must finish that key and not skip
// ahead to Enter.
TEST_F(KeyboardTest, ReadKeyCodeGivesBothCodesAndSettlesAPendingScanCode) {
    keyboard_push({up_scan, 0});
    keyboard_push(key_enter);
    EXPECT_EQ(read_key(), 0);
    KeyCode pending = read_key_code();
    EXPECT_EQ(pending.scan, up_scan);
    EXPECT_EQ(pending.character, 0);
    KeyCode enter = read_key_code();
    EXPECT_EQ(enter.scan, enter_scan);
    EXPECT_EQ(enter.character, 13);
    EXPECT_TRUE(keyboard_empty());
}

// A full buffer refuses the new key and keeps the old ones, so 'X' never appears among the keys
// read back.
TEST_F(KeyboardTest, BufferHoldsSixteenKeysAndDropsTheNext) {
    for (int i = 0; i < keyboard_buffer_size; ++i)
        EXPECT_TRUE(keyboard_push({0, std::uint8_t('A' + i)}));
    EXPECT_FALSE(keyboard_push({0, 'X'}));
    for (int i = 0; i < keyboard_buffer_size; ++i) EXPECT_EQ(read_key(), 'A' + i);
    EXPECT_TRUE(keyboard_empty());
    // The ring wraps: room again after reading.
    EXPECT_TRUE(keyboard_push({0, 'Y'}));
    EXPECT_EQ(read_key(), 'Y');
}

// Two calls make two polls and the key is still there to read. The size is asserted because the
// lines after it index the list.
TEST_F(KeyboardTest, KeyAvailablePollsWithoutBlockingAndTakesNothing) {
    keyboard_push({30, 'a'});
    EXPECT_TRUE(key_available());
    EXPECT_TRUE(key_available());
    ASSERT_EQ(recorder.polls.size(), 2u);
    EXPECT_EQ(recorder.polls[0].call, InputCall::KeyAvailable);
    EXPECT_FALSE(recorder.polls[0].blocking);
    EXPECT_EQ(read_key(), 'a');
}

// With the buffer empty, each read needs just one blocking poll, and the poll names the call that
// is waiting.
TEST_F(KeyboardTest, ReadsPollBlockingUntilAKeyArrives) {
    recorder.keys_on_blocking_poll = {{48, 'b'}, {0x4B, 0}};
    EXPECT_EQ(read_key(), 'b');
    KeyCode left = read_key_code();
    EXPECT_EQ(left.scan, 0x4B);
    ASSERT_EQ(recorder.polls.size(), 2u);
    EXPECT_EQ(recorder.polls[0].call, InputCall::ReadKey);
    EXPECT_TRUE(recorder.polls[0].blocking);
    EXPECT_EQ(recorder.polls[1].call, InputCall::ReadKeyCode);
}

// The null host can deliver no key, so the blocking poll has to throw; otherwise the read would
// wait forever.
TEST_F(KeyboardTest, BlockingReadWithNothingToDeliverEndsTheRun) {
    set_host(null_host());
    EXPECT_THROW(read_key(), RunEnded);
    EXPECT_THROW(read_key_code(), RunEnded);
}

// Even a call that does not block reports the quit. Throwing uses up the request, so later reads
// work normally again.
TEST_F(KeyboardTest, QuitRequestIsSeenAtTheNextInputCallAndCleared) {
    request_quit();
    EXPECT_THROW(key_available(), QuitRequested);
    EXPECT_FALSE(quit_requested());
    // A quit asked for while a read waits ends the wait.
    recorder.quit_on_poll = 0;
    EXPECT_THROW(read_key(), QuitRequested);
    keyboard_push({30, 'a'});
    EXPECT_EQ(read_key(), 'a');
}

} // namespace
