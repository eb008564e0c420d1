#include "core/saves/save_writer.h"

#include <gmock/gmock.h>

#include <future>
#include <stdexcept>
#include <thread>

namespace quobble {
namespace {

using testing::ElementsAre;

TEST(SaveWriterTest, RunsJobsOffTheCallersThreadInTheOrderPosted) {
    SaveWriter writer;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    // The first job holds the writer, as a sync on a busy disk would: the posts behind it return all the same.
    writer.post([released] { released.wait(); });
    for (int job = 1; job <= 3; ++job) {
        writer.post([&, job] {
            ran.push_back(job);
            threads.push_back(std::this_thread::get_id());
        });
    }
    release.set_value();
    writer.finish();
    EXPECT_THAT(ran, ElementsAre(1, 2, 3));
    for (const std::thread::id thread : threads)
        EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(SaveWriterTest, FinishWaitsForEveryJobPostedAndTheEndFinishesToo) {
    int ran = 0;
    {
        SaveWriter writer;
        for (int job = 0; job < 50; ++job)
            writer.post([&ran] {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                ++ran;
            });
        writer.finish();
        EXPECT_EQ(ran, 50);
        for (int job = 0; job < 50; ++job)
            writer.post([&ran] { ++ran; });
    }
    EXPECT_EQ(ran, 100);
}

// What the jobs posted before a reset would do on the loop is dropped, whether they handed it back before or after;
// what they throw, and what later jobs hand back, still comes.
TEST(SaveWriterTest, DisownedRepliesAreDroppedButNotWhatTheJobsThrow) {
    SaveWriter writer;
    std::promise<void> release;
    std::vector<std::string> replies;
    writer.post([&] { writer.handBack([&] { replies.emplace_back("handed back before"); }); });
    writer.finish();
    writer.post([released = release.get_future().share(), &writer, &replies] {
        released.wait();
        writer.handBack([&replies] { replies.emplace_back("handed back after"); });
    });
    writer.post([] { throw std::runtime_error("a job failed"); });
    writer.disownReplies();
    writer.post([&] { writer.handBack([&] { replies.emplace_back("posted after"); }); });
    release.set_value();
    writer.finish();
    EXPECT_THROW(writer.drain(), std::runtime_error);
    writer.drain();
    EXPECT_THAT(replies, ElementsAre("posted after"));
}

TEST(SaveWriterTest, WhatJobsHandBackRunsOnlyAtTheDrainAndInOrder) {
    SaveWriter writer;
    std::vector<std::string> replies;
    writer.post([&] { writer.handBack([&] { replies.emplace_back("first"); }); });
    writer.post([] { throw std::runtime_error("a job failed"); });
    writer.post([&] { writer.handBack([&] { replies.emplace_back("after"); }); });
    writer.finish();
    EXPECT_TRUE(replies.empty());
    EXPECT_THROW(writer.drain(), std::runtime_error);
    EXPECT_THAT(replies, ElementsAre("first"));
    writer.drain();
    EXPECT_THAT(replies, ElementsAre("first", "after"));
}

TEST(SaveWriterTest, ACallWaitsForItsJobAndThrowsWhatItThrew) {
    SaveWriter writer;
    int ran = 0;
    writer.post([&ran] { ++ran; });
    writer.call([&ran] { ran *= 10; });
    EXPECT_EQ(ran, 10);
    EXPECT_THROW(writer.call([] { throw std::runtime_error("unreadable"); }), std::runtime_error);
    // Within a job, a finish and a call don't wait for the job itself.
    writer.call([&] {
        writer.finish();
        writer.call([&ran] { ++ran; });
    });
    EXPECT_EQ(ran, 11);
}

} // namespace
} // namespace quobble
