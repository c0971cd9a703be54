#pragma once

#include <string>

namespace engine {

// Small values the game remembers between runs: volume, best score, tutorial flags. A key holds
// either an int or a float; the last write decides which. Read as the other type it gives the
// number it holds, so a count that reached the file as 4242.0 is still 4242: a float read as an
// int is rounded to the nearest (halves away from zero), and one that is not a number or lies
// outside int's range gives the default. Keys are plain bytes of any kind, including the empty
// string.
class SettingsStore {
  public:
    virtual ~SettingsStore();

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;

    // Makes every write so far durable. The game calls it when it goes to the background or
    // quits, since the operating system may end it without warning after that.
    virtual void Sync() = 0;

    // Told the frame's time once a frame. A store whose writes failed (a full disk) tries them
    // again about once a second, so that a value waits in memory no longer than the trouble
    // lasts, not until the next Sync: a game killed after the disk has room again keeps it.
    virtual void Advance(float seconds) = 0;
};

}  // namespace engine
