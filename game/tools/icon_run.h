#pragma once

#include <string>

#include "engine/core/result.h"

namespace game {

// The icons command, a frame at a time: the shop's items once the start-up scene has run a
// frame (`folder`/<Kind>/…), then the store's decor once the store has opened (`folder`/Store/…).
class IconRun {
  public:
    IconRun(std::string folder, int size) : folder_(std::move(folder)), size_(size) {}

    // After each frame. Fails at the first icon that cannot be made; done() then holds.
    engine::Status AfterFrame();
    bool done() const { return step_ == Step::Done; }

  private:
    enum class Step { Shop, Store, Done };

    std::string folder_;
    int size_;
    Step step_ = Step::Shop;
};

}  // namespace game
