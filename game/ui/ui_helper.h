#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/types.h"
#include "engine/reflect/template_ref.h"

namespace engine {
class Transform;
}

namespace game {

class PopupText;

// Notices and floating texts on the game canvas. The texts animate and destroy themselves
// (PopupText), so callers hand them over and never touch them again.
class UIHelper {
  public:
    enum class PopupMode { Normal = 0, WithSlideUp = 1, ZoomOutIn = 2, MoveUp = 3 };

    static constexpr const char* NotifyTextPath = "Prefabs/UI/NotifyText";

    // Both come from the one text asset; the game has no second one.
    inline static engine::TemplateRef notifyTextPrefab;
    inline static engine::TemplateRef popupTextPrefab;

    UIHelper() = delete;

    static void Init();
    // At the template's own place under the game canvas; outside a level, under the scene's
    // first canvas.
    static void Notify(const std::string& text, PopupMode mode);
    // At the template's own place under `canvas`, for a scene without a game manager; the text,
    // or nullptr when it could not be built.
    static game::PopupText* Notify(const std::string& text, PopupMode mode,
                                   engine::Transform& canvas);
    // At `position` in the world; without a colour the template's stays.
    static void PopupText(const std::string& text, const engine::Vector3& position,
                          std::optional<engine::Color> color, PopupMode mode);

    static std::int32_t GetCurrentTimestamp();
    // Whole seconds from the Unix epoch to `now`, truncated toward zero, wrapped to 32 bits as
    // the timestamp's type dictates.
    static std::int32_t TimestampOf(std::chrono::system_clock::time_point now);
};

}  // namespace game
