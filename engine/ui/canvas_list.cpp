#include "engine/ui/canvas_list.h"

#include <algorithm>

namespace engine {

void CanvasList::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) {
        canvases_.push_back(canvas);
    }
}

void CanvasList::Remove(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

}  // namespace engine
