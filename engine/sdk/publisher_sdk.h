#pragma once

namespace engine {

// Stand-in for the publisher's SDK, which exists only on the phone builds. Its setup takes no
// arguments and gives nothing back; the stand-in remembers how often it ran.
class PublisherSdk {
  public:
    static void Setup();
    static int SetupCount();
    static void ResetForTests();
};

}  // namespace engine
