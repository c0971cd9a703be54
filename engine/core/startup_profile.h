#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Where the wait before the first frame goes, phase by phase. A phase opened inside another
// takes its time out of the outer one, so the figures of one thread add up to its whole wait and
// a texture painted while a scene is checked counts as textures, not as content. Phases may run
// on several threads at once (the content loads while the window opens); each thread's phases
// nest only within that thread, so overlapping phases add up to more than the wait.
//
// A run that profiles its start provides one to its world (World::Service<StartupProfile>) and
// withdraws it once the first frame is shown; what times itself before the world exists, or on
// a thread that may not read the world yet (the window opening while the content loads), is
// handed the profile instead.
class StartupProfile {
  public:
    using Clock = std::function<double()>;  // seconds

    explicit StartupProfile(Clock clock);

    void Begin(const char* phase);
    void End();

    // Each phase's time in the order first begun, such as "shaders 12.0 ms, fonts 3.1 ms".
    std::string Report() const;
    double Seconds(const std::string& phase) const;

  private:
    struct Open {
        std::size_t phase;
        double started;
        double inner;
    };

    Clock clock_;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, double>> phases_;
    std::map<std::thread::id, std::vector<Open>> open_;
};

// Times its scope as `phase` of a profile, if there is one: the current world's, or the one
// given.
class ProfilePhase {
  public:
    explicit ProfilePhase(const char* phase);
    ProfilePhase(StartupProfile* profile, const char* phase);
    ~ProfilePhase();
    ProfilePhase(const ProfilePhase&) = delete;
    ProfilePhase& operator=(const ProfilePhase&) = delete;

  private:
    StartupProfile* profile_;
};

}  // namespace engine
