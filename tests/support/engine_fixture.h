#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace testing_support {

// Captures the engine log for the life of the object.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;

  private:
    std::vector<std::string> lines_;
    engine::Log::Sink previous_;
};

// A fresh engine with an in-memory settings store and a fixed seed, ticked at 1/60 s.
class EngineTest : public ::testing::Test {
  protected:
    static constexpr float Dt = 1.0f / 60.0f;

    EngineTest() : engine_(std::make_unique<engine::Engine>(12345)) {}

    engine::Engine& engine() { return *engine_; }
    void Tick(int frames = 1, float dt = Dt) {
        for (int i = 0; i < frames; ++i) {
            engine_->Tick(dt);
        }
    }
    // Ends the engine now, running every pending destroy call.
    void ShutDown() { engine_.reset(); }

  private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
