#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

// A finger over a headless session ticked at 1/60 s: a tap on a button's middle, pressed in one
// frame and lifted in the next, or a drag.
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
        Touch(engine::PointerAction::Press, at);
        Touch(engine::PointerAction::Release, at);
    }

    // Pressed at `from`, moved a frame at a time in `steps` even steps to `to`, lifted there.
    void Drag(const engine::Vector2& from, const engine::Vector2& to, int steps) {
        Touch(engine::PointerAction::Press, from);
        for (int i = 1; i <= steps; ++i) {
            Touch(engine::PointerAction::Move,
                  from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Touch(engine::PointerAction::Release, to);
    }

    // One pointer event, then its frame.
    void Touch(engine::PointerAction action, const engine::Vector2& at) {
        session_.engine().input.Queue({action, at});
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
