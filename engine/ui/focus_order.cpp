#include "engine/ui/focus_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Less than this much of a pixel ahead is beside, not ahead.
constexpr float Ahead = 0.5f;
constexpr float AsideWeight = 2.0f;

Vector2 DirectionOf(FocusMove move) {
    switch (move) {
        case FocusMove::Up:
            return {0.0f, 1.0f};
        case FocusMove::Down:
            return {0.0f, -1.0f};
        case FocusMove::Left:
            return {-1.0f, 0.0f};
        case FocusMove::Right:
        case FocusMove::Next:
        case FocusMove::Previous:
            break;
    }
    return {1.0f, 0.0f};
}

std::size_t Nearest(const std::vector<Rect>& rects, std::size_t from, const Vector2& direction) {
    const Vector2 origin = rects[from].center();
    std::size_t best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Vector2 offset = rects[i].center() - origin;
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        const float aside = std::fabs(offset.x * direction.y - offset.y * direction.x);
        const float score = ahead + AsideWeight * aside;
        if (i != from && ahead > Ahead && score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<std::size_t> byHeight(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        byHeight[i] = i;
    }
    // Top first; the index keeps equal heights in a stable order.
    std::stable_sort(byHeight.begin(), byHeight.end(), [&](std::size_t a, std::size_t b) {
        return rects[a].center().y > rects[b].center().y;
    });
    std::vector<std::size_t> order;
    order.reserve(rects.size());
    std::size_t rowStart = 0;
    while (rowStart < byHeight.size()) {
        const Rect& first = rects[byHeight[rowStart]];
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < byHeight.size()) {
            const Rect& next = rects[byHeight[rowEnd]];
            const float shorter = std::min(first.height, next.height);
            if (first.center().y - next.center().y >= shorter * 0.5f) {
                break;
            }
            ++rowEnd;
        }
        std::vector<std::size_t> row(byHeight.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                     byHeight.begin() + static_cast<std::ptrdiff_t>(rowEnd));
        std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) {
            return rects[a].center().x < rects[b].center().x;
        });
        order.insert(order.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    return order;
}

std::size_t MoveFocus(const std::vector<Rect>& rects, std::size_t from, FocusMove move) {
    if (move != FocusMove::Next && move != FocusMove::Previous) {
        return Nearest(rects, from, DirectionOf(move));
    }
    const std::vector<std::size_t> order = ReadingOrder(rects);
    const auto at =
        static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
    const std::size_t step = move == FocusMove::Next ? 1 : order.size() - 1;
    return order[(at + step) % order.size()];
}

}  // namespace engine
