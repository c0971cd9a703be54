/*
 * Supplies the getters and setters through which the general tween code reads and changes a
 * graphic's alpha and an image's fill amount.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

float Alpha(const Graphic& graphic) {
    return graphic.color.a;
}

void SetAlpha(Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}

float FillAmount(const Image& image) {
    return image.fillAmount;
}

void SetFillAmount(Image& image, float amount) {
    image.fillAmount = amount;
}

}  // namespace

// The accessors are template arguments, so the tween needs no stored callbacks for them.
Tween UiTweens::Fade(Graphic* target, float alpha, float duration) {
    return Tweens::Accessor<Graphic, Alpha, SetAlpha>(target, alpha, duration);
}

Tween UiTweens::Fill(Image* target, float amount, float duration) {
    return Tweens::Accessor<Image, FillAmount, SetFillAmount>(target, amount, duration);
}

}  // namespace engine
