#include "engine/ui/ui_components.h"

#include "engine/reflect/component_registry.h"
#include "engine/render/render_components.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/key_panel.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/swipe_area.h"
#include "engine/ui/text.h"

namespace engine {

// A button's click binding: {"target": "<local id>", "component": "GameManager", "method": "..."}.
template <>
struct FieldCodec<Button::Binding> {
    static Status Read(Button::Binding& out, const nlohmann::json& value, LoadContext& context) {
        const auto text = [&](const char* key) {
            return value.contains(key) && value[key].is_string() ? value[key].get<std::string>()
                                                                 : std::string();
        };
        if (!value.is_object() || value.size() != 3 || text("target").empty() ||
            text("component").empty() || text("method").empty()) {
            return Fail("a binding {\"target\": id, \"component\": type, \"method\": name}");
        }
        GameObject* target = context.FindLocal(text("target"));
        if (target == nullptr) {
            return Fail("a binding whose target is the id of an object in this file");
        }
        Component* component = nullptr;
        for (const auto& c : target->Components()) {
            if (c->Type().name == text("component")) {
                component = c.get();
                break;
            }
        }
        if (component == nullptr) {
            return Fail("a binding to a component of its target (\"" + text("target") +
                        "\" has no " + text("component") + ")");
        }
        if (component->Type().FindMethod(text("method")) == nullptr) {
            return Fail("a binding to a registered method (" + text("component") +
                        " has no method \"" + text("method") + "\")");
        }
        out = {component, text("method")};
        return {};
    }
    static nlohmann::json Write(const Button::Binding& value) {
        const Component* target = value.target.Get();
        return {{"target",
                 target != nullptr ? nlohmann::json(ObjectPath(*target->gameObject())) : nullptr},
                {"component", target != nullptr ? nlohmann::json(target->Type().name) : nullptr},
                {"method", value.method}};
    }
};

void RegisterUiComponents() {
    ComponentRegistry::RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                                 {"Vertical", FillMethod::Vertical},
                                                 {"Radial360", FillMethod::Radial360}});

    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    ComponentRegistry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    ComponentRegistry::RegisterEnum<ScreenMatchMode>(
        {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
         {"Expand", ScreenMatchMode::Expand}});
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Requires({"Canvas"});
    ComponentRegistry::Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("shrinkToFit", &Text::shrinkToFit)
        .Field("raycastTarget", &Text::raycastTarget);
    ComponentRegistry::Register<Image>("Image")
        .Field("sprite", &Image::sprite, CheckPicturePath)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillCenter", &Image::fillCenter)
        .Field("raycastTarget", &Image::raycastTarget);
    ComponentRegistry::Register<RawImage>("RawImage")
        .Field("texture", &RawImage::texture)
        .Field("color", &RawImage::color)
        .Field("raycastTarget", &RawImage::raycastTarget);
    ComponentRegistry::Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("clickOnDrag", &Button::clickOnDrag)
        .Field("default", &Button::isDefault)
        .Field("cancel", &Button::isCancel)
        .Field("focusFrame", &Button::focusFrame)
        .Field("onClick", &Button::bindings);
    ComponentRegistry::Register<SwipeArea>("SwipeArea")
        .Field("share", &SwipeArea::share)
        .Requires({"RectTransform"});
    ComponentRegistry::Register<KeyPanel>("KeyPanel").Field("alsoButtons", &KeyPanel::alsoButtons);
}

}  // namespace engine
