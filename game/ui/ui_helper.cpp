#include "game/ui/ui_helper.h"

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/state/game_manager.h"
#include "game/ui/popup_text.h"

namespace game {

namespace {

// A built text, or nullptr once the failure is logged and the object gone.
game::PopupText* Build(const engine::TemplateRef& prefab) {
    CAKERUN_ASSERT(!prefab.empty(), "UIHelper::Init must run before texts are shown");
    engine::GameObject* object = prefab.Instantiate();
    if (object == nullptr) {
        return nullptr;  // the content folder has logged why
    }
    auto* popup = object->GetComponent<game::PopupText>();
    if (popup == nullptr) {
        engine::Log::Error("%s: no PopupText on the template", prefab.path.c_str());
        // The object already exists by now, so it is destroyed here or it would stay in the scene
        // with nothing to remove it. `popup` is null, which tells the caller to stop.
        engine::Behaviour::Destroy(object);
    }
    return popup;
}

engine::Transform* GameCanvas() {
    CAKERUN_ASSERT(GameManager::instance, "texts go on the canvas of a published game manager");
    engine::Canvas* canvas = GameManager::instance->gameCanvas.Get();
    CAKERUN_ASSERT(canvas != nullptr, "the game manager has no game canvas");
    return canvas->transform();
}

}  // namespace

void UIHelper::Init() {
    notifyTextPrefab = {NotifyTextPath};
    popupTextPrefab = {NotifyTextPath};
}

void UIHelper::Notify(const std::string& text, PopupMode mode) {
    // The adverts outlive the levels: one asked for in the store, which has no game manager,
    // says what went wrong on the store's own canvas.
    engine::Transform* canvas = nullptr;
    if (GameManager::instance) {
        canvas = GameCanvas();
    } else if (engine::Canvas* scene =
                   engine::World::Current().FindObjectOfType<engine::Canvas>()) {
        canvas = scene->transform();
    }
    if (canvas == nullptr) {
        engine::Log::Warning("no canvas to show \"%s\" on", text.c_str());
        return;
    }
    Notify(text, mode, *canvas);
}

game::PopupText* UIHelper::Notify(const std::string& text, PopupMode mode,
                                  engine::Transform& canvas) {
    game::PopupText* popup = Build(notifyTextPrefab);
    if (popup == nullptr) {
        return nullptr;
    }
    popup->SetMode(mode);
    popup->SetText(text);
    popup->SetDelay(0.8f);
    popup->transform()->SetParent(&canvas, false);
    return popup;
}

void UIHelper::PopupText(const std::string& text, const engine::Vector3& position,
                         std::optional<engine::Color> color, PopupMode mode) {
    game::PopupText* popup = Build(popupTextPrefab);
    if (popup == nullptr) {
        return;
    }
    popup->SetMode(mode);
    popup->SetText(text);
    // Without a colour SetColor is not called at all, which leaves the template's own in place.
    if (color) {
        popup->SetColor(*color);
    }
    popup->transform()->SetParent(GameCanvas(), false);
    // The position comes after the parenting, which keeps local values and would otherwise move a
    // text already placed in the world.
    popup->transform()->SetPosition(position);
}

std::int32_t UIHelper::GetCurrentTimestamp() {
    return TimestampOf(std::chrono::system_clock::now());
}

std::int32_t UIHelper::TimestampOf(std::chrono::system_clock::time_point now) {
    // A time 1.9 seconds after the epoch gives 1.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch());
    return static_cast<std::int32_t>(seconds.count());
}

}  // namespace game
