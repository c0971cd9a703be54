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
class StartupProfile {
  public:
    using Clock = std::function<double()>;  // seconds

    explicit StartupProfile(Clock clock);

    // The profile that phases report to; none unless start-up is being profiled.
    static StartupProfile* Current();
    static void SetCurrent(StartupProfile* profile);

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

// Times its scope as `phase` of the current profile, if there is one.
class ProfilePhase {
  public:
    explicit ProfilePhase(const char* phase);
    ~ProfilePhase();
    ProfilePhase(const ProfilePhase&) = delete;
    ProfilePhase& operator=(const ProfilePhase&) = delete;

  private:
    StartupProfile* profile_;
};

}  // namespace engine
