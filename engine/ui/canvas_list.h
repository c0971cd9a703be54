#pragma once

#include <vector>

namespace engine {

class Canvas;

// The canvases that are switched on, each listed by its own enable call and gone with its
// disable call, so that the interface's walk starts from them instead of searching the world:
// a level holds thousands of objects and a few canvases.
class CanvasList {
  public:
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);

    // In the order they were switched on, not the tree's.
    const std::vector<Canvas*>& canvases() const { return canvases_; }

  private:
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
