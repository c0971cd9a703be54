#pragma once

#include <functional>

#include "app/game_session.h"
#include "engine/core/input.h"

namespace testing_support {

// A desktop player's hands on the keys of a headless session ticked at 1/60 s: a key struck goes
// down and up within one frame, as a quick press does.
class Keyboard {
  public:
    explicit Keyboard(app::GameSession& session) : session_(session) {}

    // Strikes `key` in the next frame and plays it and one more: a panel the key opened takes
    // the keys, and shows its focus, from the frame after.
    void Strike(engine::KeyCode key) {
        session_.engine().input.Queue(engine::KeyEvent{key, true});
        session_.engine().input.Queue(engine::KeyEvent{key, false});
        Play(2);
    }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            session_.Tick(++frame_, 1.0f / 60.0f);
        }
    }
    // Plays until `done` holds, at most `frames` frames; whether it came to hold.
    bool PlayUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            Play(1);
        }
        return done();
    }
    long long frame() const { return frame_; }

  private:
    app::GameSession& session_;
    long long frame_ = 0;
};

}  // namespace testing_support
