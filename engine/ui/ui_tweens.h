#pragma once

#include "engine/tween/tween.h"

namespace engine {

class Graphic;
class Image;

// Tweens of interface graphics. They time, ease, loop and die with their graphic as every tween
// does (engine/tween/tween.h), and join sequences as any other.
class UiTweens {
  public:
    // The alpha of a graphic's colour (image, text); the other channels are left alone.
    static Tween Fade(Graphic* target, float alpha, float duration);
    static Tween Fill(Image* target, float amount, float duration);
};

}  // namespace engine
