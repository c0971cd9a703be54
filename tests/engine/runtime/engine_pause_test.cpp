#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_panel.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/provided_service.h"

namespace engine {
namespace {

// Counts the updates it gets and moves on each by the frame's time.
class PausedProbe : public Behaviour {
  public:
    int updates = 0;
    float travelled = 0.0f;
    void Update() override {
        ++updates;
        travelled += Time::deltaTime();
    }
};

class EnginePauseTest : public testing_support::EngineTest {
  protected:
    void SetUp() override { engine().SetScreenSize(800, 600); }
};

TEST_F(EnginePauseTest, APausedFrameRunsTheInterfaceAndNothingElse) {
    auto* probe = engine().CreateGameObject("Probe")->AddComponent<PausedProbe>();
    GameObject* panel = engine().CreateGameObject("Panel");
    panel->AddComponent<RectTransform>();
    panel->AddComponent<Canvas>();
    panel->AddComponent<KeyPanel>();
    GameObject* resume = engine().CreateGameObject("Resume");
    resume->transform()->SetParent(panel->transform(), false);
    resume->AddComponent<RectTransform>();
    auto* button = resume->AddComponent<Button>();
    button->isDefault = true;
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Tick(3);
    const double time = engine().time.time;
    const int updates = probe->updates;

    engine().SetPaused(true);
    Tick(30);
    EXPECT_EQ(engine().time.time, time);
    EXPECT_EQ(probe->updates, updates);
    // The keys still reach the panel: a paused game is ended from its interface.
    engine().input.Queue(KeyEvent{KeyCode::Return, true});
    Tick();
    EXPECT_EQ(clicks, 1);

    engine().SetPaused(false);
    Tick();
    EXPECT_EQ(probe->updates, updates + 1);
    EXPECT_FLOAT_EQ(probe->travelled, 4.0f * Dt) << "no time passed while paused";
}

TEST_F(EnginePauseTest, ThePauseHoldsTheSoundAndQuitIsOnlyAskedFor) {
    testing_support::ProvidedService<AudioSystem> audio(engine());
    engine().SetPaused(true);
    EXPECT_TRUE(audio->mixer().paused());
    engine().SetPaused(false);
    EXPECT_FALSE(audio->mixer().paused());
    EXPECT_FALSE(engine().quitRequested());
    engine().Quit();
    Tick();
    EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace engine
