#pragma once

#include <functional>
#include <string>

namespace testing_support {

// Makes this process one that file permissions stop: root (whom they do not stop, and whom the
// tests run as on this machine) becomes the user and group nobody; anyone else already is such
// a process. False when root cannot give up its rights here, as in some containers.
bool BecomeNobody();

// What a forked child gave back.
struct ChildRun {
    // Whether the child came back from its work and ended normally.
    bool finished = false;
    std::string text;
};

// Runs `work` in a forked child (to change what the test process must keep: its rights, its
// limits) and hands back the text it returned. The child ends without running the test's
// destructors.
ChildRun RunInChild(const std::function<std::string()>& work);

// What a child run as nobody gave back.
struct NobodyRun {
    // False when the child could not become nobody; then it did nothing.
    bool becameNobody = false;
    // Whether the child came back from its work and ended normally.
    bool finished = false;
    std::string text;
};

// Runs `work` in a forked child that has become nobody and hands back the text it returned, so
// that the test process keeps its rights. The child ends without running the test's
// destructors.
NobodyRun RunAsNobody(const std::function<std::string()>& work);

}  // namespace testing_support
