#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/prefs/log_capture.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "support/numbered_key.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using prefs_test::LogCapture;
using testing_support::TempFolder;

constexpr int kWriteCount = 200000;
constexpr long kKillAfter = 2000;
// Only a stuck helper takes this long to print a line; the test fails instead of hanging.
constexpr int kSilenceLimitMs = 30000;

// The prefs_writer helper, with its stdout read line by line. It holds the other end of our
// stdin pipe: if this process dies, the helper sees end of input and exits.
class WriterProcess {
  public:
    WriterProcess(const std::string& dbPath, int count) {
        int out[2];
        int in[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe2 failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        std::string program = std::string(CAKERUN_HELPER_DIR) + "/prefs_writer";
        std::string path = dbPath;
        std::string countText = std::to_string(count);
        char* argv[] = {program.data(), path.data(), countText.data(), nullptr};
        const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(in[0]);
        output_ = out[0];
        input_ = in[1];
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << program << ": " << strerror(rc);
            pid_ = -1;
        }
    }
    ~WriterProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(output_);
        close(input_);
    }

    // The next whole line, or false at end of output (or after a long silence).
    bool ReadLine(std::string* line) {
        for (;;) {
            const auto end = pending_.find('\n');
            if (end != std::string::npos) {
                *line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return true;
            }
            pollfd ready = {output_, POLLIN, 0};
            if (poll(&ready, 1, kSilenceLimitMs) <= 0) {
                ADD_FAILURE() << "the writer went silent";
                return false;
            }
            char buffer[4096];
            const ssize_t got = read(output_, buffer, sizeof buffer);
            if (got <= 0) {
                return false;
            }
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Kills the helper and returns its wait status.
    int Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    int input_ = -1;
    std::string pending_;
};

TEST(PrefsKillTest, EveryAcknowledgedWriteSurvivesSigkill) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    WriterProcess writer(path, kWriteCount);

    long last = -1;
    std::string line;
    auto readAcknowledgement = [&] {
        if (!writer.ReadLine(&line)) {
            return false;
        }
        const long index = std::strtol(line.c_str(), nullptr, 10);
        EXPECT_EQ(index, last + 1) << "line " << line;
        last = index;
        return true;
    };
    while (last + 1 < kKillAfter && readAcknowledgement()) {
    }
    ASSERT_EQ(last + 1, kKillAfter) << "the writer stopped early";
    const int status = writer.Kill();
    // Lines already in the pipe were acknowledged before the kill landed.
    while (readAcknowledgement()) {
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_LT(last + 1, kWriteCount) << "the writer had finished; the kill proves nothing";

    LogCapture log;
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
    for (long i = 0; i <= last; ++i) {
        const std::string key = testing_support::NumberedKey(i);
        ASSERT_EQ(store->GetInt(key, -1), i * 7 + 1)
            << key << " of " << last + 1 << " acknowledged";
    }
}

}  // namespace
}  // namespace engine
