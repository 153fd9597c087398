// Hundreds of seeded random sessions through the whole program, each checked
// by the session harness. A failing seed is named in the failure message;
//     PIXOLANT_SESSION_SEED=N ./pixolant_program_tests --gtest_filter='*RandomSessions*'
// replays just that seed, exactly (*RandomTransparencySessions* with the option).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/session_harness.h"

using namespace pixolant;

namespace {

constexpr int shard_count = 12;
constexpr std::uint32_t seeds_per_shard = 16;
constexpr std::size_t bytes_per_session = 3200;
constexpr int events_per_session = 1200;

// The one seed to replay, or -1 for all.
long replayed_seed() {
    const char* text = std::getenv("PIXOLANT_SESSION_SEED");
    if (text == nullptr || *text == 0) return -1;
    return std::strtol(text, nullptr, 10);
}

void run_seed(std::uint32_t seed, bool transparency, bool with_drops) {
    const auto bytes = random_session_bytes(seed, bytes_per_session);
    const SessionPlan plan =
        plan_session(bytes.data(), bytes.size(), events_per_session, transparency, with_drops);
    const SessionResult result = run_session(plan);
    EXPECT_TRUE(result.faults.empty())
        << "seed " << seed << " (replay: PIXOLANT_SESSION_SEED=" << seed << "), "
        << describe_faults(plan, result);
}

void run_shard(int shard, bool transparency, bool with_drops = false) {
    const long only = replayed_seed();
    if (only >= 0) {
        if (only % shard_count != shard) GTEST_SKIP() << "replaying seed " << only;
        run_seed(static_cast<std::uint32_t>(only), transparency, with_drops);
        return;
    }
    for (std::uint32_t i = 0; i < seeds_per_shard; ++i) {
        run_seed(i * shard_count + static_cast<std::uint32_t>(shard), transparency, with_drops);
        if (::testing::Test::HasFailure()) return;
    }
}

class RandomSessions : public ::testing::TestWithParam<int> {};

TEST_P(RandomSessions, KeepEveryInvariantAndEveryFile) {
    run_shard(GetParam(), false);
}

// The same seeds under --lenient --transparency, the ink keys among the events.
class RandomTransparencySessions : public ::testing::TestWithParam<int> {};

TEST_P(RandomTransparencySessions, KeepEveryInvariantAndEveryFile) {
    run_shard(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSessions, ::testing::Range(0, shard_count));
INSTANTIATE_TEST_SUITE_P(Shards, RandomTransparencySessions, ::testing::Range(0, shard_count));

// The same sessions with files dropped on the window among their events
// (replayed alike, PIXOLANT_SESSION_SEED=N, --gtest_filter='*WithDrops*').
class RandomSessionsWithDrops : public ::testing::TestWithParam<int> {};

TEST_P(RandomSessionsWithDrops, KeepEveryInvariantAndEveryFile) {
    run_shard(GetParam(), false, true);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSessionsWithDrops, ::testing::Range(0, shard_count));

} // namespace
