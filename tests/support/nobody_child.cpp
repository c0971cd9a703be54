#include "support/nobody_child.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

bool BecomeNobody() {
    constexpr uid_t kNobody = 65534;
    // Groups go before the user, since once setuid has given up root the process may no longer
    // change them.
    return geteuid() != 0 ||
           (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

ChildRun RunInChild(const std::function<std::string()>& work) {
    ChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string message = work();
        bool sent = true;
        for (std::size_t at = 0; sent && at < message.size();) {
            const ssize_t written = write(pipeEnds[1], message.data() + at, message.size() - at);
            sent = written > 0;
            at += sent ? static_cast<std::size_t>(written) : 0;
        }
        _exit(sent ? 0 : 1);
    }
    // With this end open in the parent, the read loop would never see the end of the pipe.
    close(pipeEnds[1]);
    char chunk[4096];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        run.text.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    // Waiting follows reading, as a child writing more than the pipe holds blocks until it is
    // drained. After a failed fork child is -1, which waitpid would take as any child.
    const bool waited = child > 0 && waitpid(child, &status, 0) == child;
    run.finished = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.finished) {
        run.text.clear();
    }
    return run;
}

NobodyRun RunAsNobody(const std::function<std::string()>& work) {
    // The first byte says whether the rest is the work's text.
    const ChildRun child = RunInChild([&work] {
        const bool nobody = BecomeNobody();
        // Appended, not joined by `+`: GCC 12 at -O3 takes that join for an overlapping copy
        // (GCC bug 105329, a false -Wrestrict in std::string).
        std::string text(1, nobody ? '1' : '0');
        if (nobody) {
            text += work();
        }
        return text;
    });
    NobodyRun run;
    run.finished = child.finished && !child.text.empty();
    run.becameNobody = run.finished && child.text[0] == '1';
    run.text = run.finished ? child.text.substr(1) : "";
    return run;
}

}  // namespace testing_support
