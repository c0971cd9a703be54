#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/engine_fixture.h"

// Work posted from other threads runs on the frame loop, in posting order, at the next frame;
// what that work posts waits one frame more.
namespace {

class FrameExecutorTest : public testing_support::EngineTest {};

TEST_F(FrameExecutorTest, RunsPostsFromAnotherThreadInOrderAtTheNextFrame) {
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    std::thread poster([&] {
        for (const char* name : {"first", "second", "third"}) {
            engine().executor.Post([&, name] {
                ran.push_back(name);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    poster.join();
    EXPECT_TRUE(ran.empty());
    Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));

    engine().executor.Post([&] { engine().executor.Post([&] { ran.push_back("chained"); }); });
    Tick();
    EXPECT_EQ(ran.size(), 3u);
    Tick();
    EXPECT_EQ(ran.back(), "chained");
}

}  // namespace
