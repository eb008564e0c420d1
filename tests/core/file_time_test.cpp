#include "core/results/table_companions.h"

#include <gtest/gtest.h>

namespace quobble {
namespace {

// A count of nanoseconds in 64 bits comes round every 2^64 ns, some 584 years: two times that far apart, of which one
// is past what such a count holds, must still tell a changed file from the one that the last use left. The file system
// sets a file's change time itself, so no file shows two such states; the times are compared as the game compares them.
TEST(FileTimeTest, TimesACountOfNanosecondsWouldTakeForOneAreTwo) {
    const std::pair<FileTime, FileTime> pairs[] = {
        {{}, {.seconds = 18'446'744'073, .nanoseconds = 709'551'616}},
        {{.seconds = -9'000'000'000, .nanoseconds = 500'000'000},
         {.seconds = 9'446'744'074, .nanoseconds = 209'551'616}},
    };
    for (const auto& [time, wrapped] : pairs) {
        SCOPED_TRACE(testing::Message() << time.seconds << " s and " << wrapped.seconds << " s");
        EXPECT_NE(time, wrapped);
        EXPECT_NE((FileState{.modified = time, .changed = time}), (FileState{.modified = wrapped, .changed = wrapped}));
    }
}

} // namespace
} // namespace quobble
