#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

// A finger on a button's middle, pressed in one frame and lifted in the next, over a headless
// session ticked at 1/60 s.
class Finger {
  public:
    explicit Finger(app::GameSession& session) : session_(session) {}

    // Ticks `frames` frames, then taps what `find` names then (a failure when it names nothing).
    void TapAfter(int frames, const std::function<const engine::Button*()>& find) {
        Play(frames);
        const engine::Button* button = find();
        ASSERT_NE(button, nullptr) << "at frame " << frame_;
        const engine::Vector2 at =
            button->GetComponent<engine::RectTransform>()->ScreenRect().center();
        session_.engine().input.Queue({engine::PointerAction::Press, at});
        Play(1);
        session_.engine().input.Queue({engine::PointerAction::Release, at});
        Play(1);
    }

    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            session_.Tick(++frame_, 1.0f / 60.0f);
        }
    }

  private:
    app::GameSession& session_;
    long long frame_ = 0;
};

}  // namespace testing_support
