#include "engine/core/derivation_memo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <latch>
#include <thread>
#include <vector>

namespace engine {
namespace {

using MemoAnswer = DerivationMemo::Answer;

// Answers at the edges of the blocks the room comes in, and at the last index, each kept apart
// from its neighbours.
TEST(DerivationMemoTest, KeepsEachAnswerApartFromItsNeighbours) {
    struct Case {
        std::size_t index;
        bool derives;
    };
    const std::vector<Case> cases = {
        {0, true},  {1, false},  {63, true},  {64, false},
        {65, true}, {127, true}, {128, true}, {DerivationMemo::Capacity - 1, false},
    };
    DerivationMemo memo;
    for (const Case& c : cases) {
        EXPECT_EQ(memo.Get(c.index), MemoAnswer::Unknown) << c.index;
    }
    for (const Case& c : cases) {
        memo.Set(c.index, c.derives);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(memo.Get(c.index), c.derives ? MemoAnswer::Derives : MemoAnswer::DoesNot)
            << c.index;
    }
    EXPECT_EQ(memo.Get(2), MemoAnswer::Unknown);
    EXPECT_EQ(memo.Get(200), MemoAnswer::Unknown);
}

MemoAnswer MemoAnswerFor(std::size_t index) {
    return index % 3 == 0 ? MemoAnswer::Derives : MemoAnswer::DoesNot;
}

// Threads that open the same block at once keep every one's answers, whichever block wins.
TEST(DerivationMemoTest, ThreadsOpeningOneBlockTogetherKeepEveryAnswer) {
    constexpr std::size_t Threads = 4;
    constexpr std::size_t Each = 16;
    DerivationMemo memo;
    std::latch start(Threads);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (std::size_t i = 0; i < Each; ++i) {
                const std::size_t index = t * Each + i;
                memo.Set(index, MemoAnswerFor(index) == MemoAnswer::Derives);
                // Another thread's answer reads as not yet known or as written, never as other.
                const std::size_t theirs = (index + Each) % (Threads * Each);
                const MemoAnswer seen = memo.Get(theirs);
                EXPECT_TRUE(seen == MemoAnswer::Unknown || seen == MemoAnswerFor(theirs)) << theirs;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t index = 0; index < Threads * Each; ++index) {
        EXPECT_EQ(memo.Get(index), MemoAnswerFor(index)) << index;
    }
}

}  // namespace
}  // namespace engine
