#include "engine/reflect/readable_file.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/nobody_child.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// A game out of file descriptors is in trouble of the moment, with a file that is fine: the
// message says so instead of blaming the file's permissions.
TEST(ReadableFileTest, OutOfDescriptorsIsNamedAsSuch) {
    testing_support::TempFolder folder;
    const std::string file = folder.Write("Scenes/Level.json", "{}");
    const testing_support::ChildRun child = testing_support::RunInChild([&file] {
        // No descriptor from the lowest free one on: the next open is refused.
        const int lowestFree = dup(0);
        close(lowestFree);
        const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
        setrlimit(RLIMIT_NOFILE, &limit);
        const Status readable = CheckReadableFile(file);
        return readable ? std::string("readable") : readable.error();
    });
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.text, file + ": cannot be read (Too many open files)");
}

}  // namespace
}  // namespace engine
