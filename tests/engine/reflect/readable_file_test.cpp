#include "engine/reflect/readable_file.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/temp_folder.h"

namespace engine {
namespace {

// A game out of file descriptors is in trouble of the moment, with a file that is fine: the
// message says so instead of blaming the file's permissions.
TEST(ReadableFileTest, OutOfDescriptorsIsNamedAsSuch) {
    testing_support::TempFolder folder;
    const std::string file = folder.Write("Scenes/Level.json", "{}");
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        // No descriptor from the lowest free one on: the next open is refused.
        const int lowestFree = dup(0);
        close(lowestFree);
        const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
        setrlimit(RLIMIT_NOFILE, &limit);
        const Status readable = CheckReadableFile(file);
        const std::string text = readable ? "readable" : readable.error();
        (void)!write(channel[1], text.data(), text.size());
        _exit(0);
    }
    close(channel[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(text, file + ": cannot be read (Too many open files)");
}

}  // namespace
}  // namespace engine
